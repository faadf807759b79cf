/*
 * Plays the controller's side of the serial line. onBytes() records each byte and passes it to
 * onByte(), which collects text in pending_ until it ends in a line end or a known request.
 * Complete lines go to moveLine(), which updates position, spindle and speed, while requests are
 * answered at once without waiting for a line end. The setters and getters lock mutex_; the byte
 * handlers take no lock themselves.
 */
#include "tests/machine/kuhlmann_simulator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace pelo::test {
namespace {

bool EndsWith(const std::string& s, const char* token) {
  const std::string t(token);
  // The length is tested first because the unsigned subtraction would wrap for a shorter text.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Stops at the first text that is no number. Callers check the count, so an incomplete command is
// ignored.
std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> out;
  double v;
  while (in >> v) out.push_back(v);
  return out;
}

}  // namespace

void KuhlmannSimulator::setStatusReady(bool ready) {
  std::lock_guard lock(mutex_);
  ready_ = ready;
}
// Each " OS" request uses up one scripted line, oldest first, before the ready flag decides the
// answer again.
void KuhlmannSimulator::scriptStatusLine(std::string line) {
  std::lock_guard lock(mutex_);
  statusLines_.push_back(std::move(line));
}
void KuhlmannSimulator::setOxNumber(int n) {
  std::lock_guard lock(mutex_);
  oxNumber_ = n;
}
void KuhlmannSimulator::setProbeSurface(double z) {
  std::lock_guard lock(mutex_);
  surface_ = true;
  surfaceZ_ = z;
}
void KuhlmannSimulator::setLimits(Position low, Position high) {
  std::lock_guard lock(mutex_);
  low_ = low;
  high_ = high;
}
int KuhlmannSimulator::movesBeyondLimits() const {
  std::lock_guard lock(mutex_);
  return beyond_;
}
void KuhlmannSimulator::setSilent(bool on) {
  std::lock_guard lock(mutex_);
  silent_ = on;
}
std::string KuhlmannSimulator::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}
// Empties only the records; position, spindle state and unfinished input stay.
void KuhlmannSimulator::clearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
  track_.clear();
  spindleTrack_.clear();
  speeds_.clear();
}

std::vector<bool> KuhlmannSimulator::spindleTrack() const {
  std::lock_guard lock(mutex_);
  return spindleTrack_;
}
KuhlmannSimulator::Position KuhlmannSimulator::position() const {
  std::lock_guard lock(mutex_);
  return pos_;
}
void KuhlmannSimulator::setPosition(Position p) {
  std::lock_guard lock(mutex_);
  pos_ = p;
}
std::vector<KuhlmannSimulator::Position> KuhlmannSimulator::track() const {
  std::lock_guard lock(mutex_);
  return track_;
}
std::vector<double> KuhlmannSimulator::speeds() const {
  std::lock_guard lock(mutex_);
  return speeds_;
}

bool KuhlmannSimulator::waitForBytes(std::size_t n, int milliseconds) const {
  return pump_.waitUntil([&] { return received_.size() >= n; },
                         std::chrono::milliseconds(milliseconds));
}

void KuhlmannSimulator::moved() {
  track_.push_back(pos_);
  spindleTrack_.push_back(spindle_);
  // Tests only the end point of a move, and counts it once even if several axes are outside.
  for (std::size_t a = 0; a < 3; ++a) {
    if (pos_[a] < low_[a] || pos_[a] > high_[a]) {
      ++beyond_;
      break;
    }
  }
}

void KuhlmannSimulator::moveLine(const std::string& line) {
  if (line.find("FKSE") != std::string::npos) spindle_ = true;
  if (line.find("FKSA") != std::string::npos) spindle_ = false;
  if (line.rfind("Z ", 0) == 0) {
    const auto v = Numbers(line.substr(2));
    if (v.size() != 3) return;
    pos_ = {v[0], v[1], v[2]};
    moved();
  } else if (line.rfind("AB ", 0) == 0) {
    const auto v = Numbers(line.substr(3));
    if (v.size() != 3) return;
    const double start = v[0] * std::numbers::pi / 180.0;
    const double end = start + v[1] * std::numbers::pi / 180.0;
    // The centre lies one radius back from the current position. From (59.848, 51.736) with start
    // 10, sweep 90 and radius 10 it is (50, 50), and the end is (48.264, 59.848). Z stays the
    // same.
    const double cx = pos_[0] - v[2] * std::cos(start), cy = pos_[1] - v[2] * std::sin(start);
    pos_[0] = cx + v[2] * std::cos(end);
    pos_[1] = cy + v[2] * std::sin(end);
    moved();
  } else if (line.rfind("V ", 0) == 0) {
    const auto v = Numbers(line.substr(2));
    if (v.size() == 1) speeds_.push_back(v[0]);
  }
}

std::string KuhlmannSimulator::onByte(char c) {
  pending_.push_back(c);
  std::string answer;
  if (c == '\n') {
    std::string line = pending_;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Set-up bytes (4 and 3) may stand before a line.
    line.erase(0, line.find_first_not_of("\x03\x04"));
    // A line of set-up bytes alone is empty by now and moves nothing.
    moveLine(line);
    pending_.clear();
    return answer;
  }
  if (EndsWith(pending_, " OS")) {
    if (!statusLines_.empty()) {
      answer = statusLines_.front();
      statusLines_.erase(statusLines_.begin());
    } else {
      answer = ready_ ? "S 0 B\r\n" : "S 0 A\r\n";
    }
  } else if (EndsWith(pending_, "OX ")) {
    answer = "OX " + std::to_string(oxNumber_) + "\r\n";
  } else if (EndsWith(pending_, "OE")) {
    answer = "OE 0\r\n";
  } else if (EndsWith(pending_, "LI 5 ")) {
    // Answers a single character without a line end: "0" for contact, "1" for none.
    answer = surface_ && pos_[2] <= surfaceZ_ ? "0" : "1";
  } else if (EndsWith(pending_, "OT")) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "OT %.3f %.3f %.3f\n", pos_[0], pos_[1], pos_[2]);
    answer = buf;
  } else {
    return answer;
  }
  // The next command must begin at the start of pending_, since moveLine() looks for "Z " there,
  // for example after "LI 5 ".
  pending_.clear();
  // Silence drops only the answer; the request is still consumed.
  return silent_ ? std::string() : answer;
}

std::string KuhlmannSimulator::onBytes(std::string_view bytes) {
  std::string reply;
  // Going byte by byte lets a request be split over several calls.
  for (const char c : bytes) {
    received_.push_back(c);
    reply += onByte(c);
  }
  return reply;
}

}  // namespace pelo::test
