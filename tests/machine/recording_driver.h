#pragma once
// A machine driver behind the dispatcher that keeps every call as a line of
// text ("rapid 10 20 0", "feed 10 20 3", "speedXY 16.667", "spindleOn",
// "tool 13", ...), so that a test states a whole sequence. Like the real
// drivers it sends (records) nothing while MachineJobState is not 0; the
// release and the end of a job are recorded always.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "machine/machine_dispatcher.h"
#include "machine/machine_state.h"

namespace pelo::test {

// A number with up to three decimals, trailing zeros dropped.
inline std::string Num(double v) {
  if (std::fabs(v) < 0.0005) v = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline std::string Move(bool rapid, double x, double y, double z) {
  return std::string(rapid ? "rapid " : "feed ") + Num(x) + " " + Num(y) + " " + Num(z);
}

class RecordingDriver {
 public:
  // Registers the recorder for a machine type; the types' drivers are
  // unregistered again when it goes.
  explicit RecordingDriver(std::uint8_t type) {
    current() = this;
    MachineDriver d;
    d.beginJob = [](const ParMachine&, const MachineJob*) { add("begin"); };
    d.repeatPause = [](const ParMachine&) { add("repeatPause"); };
    d.setOutput = [](const ParMachine&, float x, float y) {
      add("output " + Num(x) + " " + Num(y));
    };
    d.pause = [](const ParMachine&) { add("pause"); };
    d.measuringRun = [](const ParMachine&) {
      add("measure");
      return current()->measured;
    };
    d.resume = [](const ParMachine&) { add("resume"); };
    d.move = [](const ParMachine&, bool rapid, float x, float y, float z) {
      add(Move(rapid, x, y, z));
    };
    d.setSpindleSpeed = [](const ParMachine&, float s) { add("spindle " + Num(s)); };
    d.toolChange = [](std::int16_t tool, const ParMachine&) {
      add("tool " + std::to_string(tool));
    };
    d.auxOn = [](const ParMachine&) { add("auxOn"); };
    d.auxOff = [](const ParMachine&) { add("auxOff"); };
    d.spindleOn = [](const ParMachine&) { add("spindleOn"); };
    d.spindleOff = [](const ParMachine&) { add("spindleOff"); };
    d.contourStart = [](const ParMachine&) { add("contour"); };
    d.setSpeedXY = [](const ParMachine&, float v) { add("speedXY " + Num(v)); };
    d.setSpeedZ = [](const ParMachine&, float v) { add("speedZ " + Num(v)); };
    d.finishJob = [](const ParMachine&, bool normal) {
      current()->calls.push_back(normal ? "finish" : "finish 0");
    };
    d.release = [](const ParMachine&) { current()->calls.push_back("release"); };
    MachineRegisterDriver(type, d);
  }
  ~RecordingDriver() {
    MachineUnregisterDrivers();
    current() = nullptr;
  }
  RecordingDriver(const RecordingDriver&) = delete;
  RecordingDriver& operator=(const RecordingDriver&) = delete;

  // The calls that were moves, in order.
  std::vector<std::string> moves() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("rapid ", 0) == 0 || c.rfind("feed ", 0) == 0) out.push_back(c);
    return out;
  }
  std::vector<std::string> feeds() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("feed ", 0) == 0) out.push_back(c);
    return out;
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  std::vector<std::string> calls;
  float measured = -1;  // the answer of a measuring run
  // Runs after every recorded call, with the call's text.
  std::function<void(const std::string&)> onCall;

 private:
  static RecordingDriver*& current() {
    static RecordingDriver* c = nullptr;
    return c;
  }
  static void add(const std::string& call) {
    RecordingDriver* self = current();
    if (MachineJobState != 0) return;
    self->calls.push_back(call);
    if (self->onCall) self->onCall(call);
  }
};

}  // namespace pelo::test
