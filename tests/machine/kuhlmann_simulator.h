#pragma once
// A Kuhlmann controller at the far end of a pseudo-terminal, written from
// the controller's text protocol. Many commands have no terminator, so the
// queries are found as tokens in the byte stream: " OS" (status line ending
// in LF, with or without 'B' before CR LF), "OX " (a line holding a number,
// sent at once), "OE" (any line), "LI 5 " ('0' while the probe touches, else
// '1') and "OT" ("OT x y z" LF). The lines ended by LF move the controller:
// "Z x y z" (absolute, mm), "AB start sweep radius" (an arc from the
// current position, degrees) and "V speed". It keeps its position and
// counts the moves that leave its travel.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/pty_pump.h"

namespace pelo::test {

class KuhlmannSimulator {
 public:
  using Position = std::array<double, 3>;  // the controller's X, Y, Z in mm

  KuhlmannSimulator() = default;
  KuhlmannSimulator(const KuhlmannSimulator&) = delete;
  KuhlmannSimulator& operator=(const KuhlmannSimulator&) = delete;

  bool ok() const { return pump_.ok(); }
  const std::string& devicePath() const { return pump_.devicePath(); }
  // The program's end of the line as a device opener, counting what the
  // program writes; settle returns once the machine has taken all of it.
  auto opener(PtyPump::PathOf pathOf = nullptr) { return pump_.opener(std::move(pathOf)); }
  void settle() const { pump_.settle(); }
  // The line's faults are set on the pump.
  PtyPump& pump() { return pump_; }
  const PtyPump& pump() const { return pump_; }

  // The status line answers 'B' (ready, no parameters wanted) or not.
  void setStatusReady(bool ready);
  // The next status answers, as they stand; beyond them setStatusReady
  // decides.
  void scriptStatusLine(std::string line);
  // The number in the answer to "OX ".
  void setOxNumber(int n);
  // The probe touches once the controller's Z is at or below this height;
  // without a surface it never touches.
  void setProbeSurface(double z);
  void setLimits(Position low, Position high);
  int movesBeyondLimits() const;
  // Receives and records, but answers nothing.
  void setSilent(bool on);

  std::string received() const;
  void clearReceived();
  Position position() const;
  void setPosition(Position p);
  // The position after every "Z" and "AB" line, in order.
  std::vector<Position> track() const;
  // Whether the spindle ran when each move of the track was made.
  std::vector<bool> spindleTrack() const;

  // The "V" speeds received, in order.
  std::vector<double> speeds() const;
  bool waitForBytes(std::size_t n, int milliseconds = 5000) const;

 private:
  std::string onBytes(std::string_view bytes);
  std::string onByte(char c);
  void moveLine(const std::string& line);
  void moved();

  mutable std::mutex mutex_;
  std::string received_;
  std::string pending_;  // bytes since the last token or line end
  bool ready_ = false;
  std::vector<std::string> statusLines_;
  int oxNumber_ = 300;
  bool surface_ = false;
  double surfaceZ_ = 0.0;
  bool silent_ = false;
  Position pos_{0, 0, 0};
  Position low_{-1e9, -1e9, -1e9}, high_{1e9, 1e9, 1e9};
  int beyond_ = 0;
  std::vector<Position> track_;
  std::vector<bool> spindleTrack_;
  bool spindle_ = false;  // "FKSE" on, "FKSA" off
  std::vector<double> speeds_;
  PtyPump pump_{mutex_,
                [this](std::string_view b, std::chrono::milliseconds) { return onBytes(b); }};
};

}  // namespace pelo::test
