/*
 * Cuts the incoming bytes into commands at each ';' and moves a position by them. Bytes come from
 * the pump or from replay into onBytes, which passes a finished command to command. Neither of
 * those two takes the lock: replay holds it around the call, and the pump is given the same mutex.
 * The readers lock it and return copies.
 */
#include "tests/machine/vhf_simulator.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace pelo::test {
namespace {

// An empty text gives no arguments; an empty place between two commas counts as 0.
std::vector<double> Arguments(const std::string& text) {
  std::vector<double> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    out.push_back(std::strtod(text.substr(at, comma - at).c_str(), nullptr));
    at = comma + 1;
  }
  return out;
}

}  // namespace

std::string VhfSimulator::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}
// Position, spindle state and an unfinished command stay, so the machine goes on from where it
// stands.
void VhfSimulator::clearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
  commands_.clear();
  track_.clear();
  spindleTrack_.clear();
}

std::vector<bool> VhfSimulator::spindleTrack() const {
  std::lock_guard lock(mutex_);
  return spindleTrack_;
}

void VhfSimulator::replay(const std::string& text) {
  std::string bytes;
  // The command file puts a line end after each command, which would otherwise become part of the
  // next name.
  for (const char c : text)
    if (c != '\r' && c != '\n') bytes.push_back(c);
  std::lock_guard lock(mutex_);
  onBytes(bytes);
}
std::vector<std::string> VhfSimulator::commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}
VhfSimulator::Position VhfSimulator::position() const {
  std::lock_guard lock(mutex_);
  return pos_;
}
std::vector<VhfSimulator::Position> VhfSimulator::track() const {
  std::lock_guard lock(mutex_);
  return track_;
}

bool VhfSimulator::waitForBytes(std::size_t n, int milliseconds) const {
  return pump_.waitUntil([&] { return received_.size() >= n; },
                         std::chrono::milliseconds(milliseconds));
}

void VhfSimulator::command(const std::string& text) {
  commands_.push_back(text);
  // Too short for a name; at this length substr(2) would throw.
  if (text.size() < 2) return;
  const std::string name = text.substr(0, 2);
  const auto v = Arguments(text.substr(2));
  bool moved = true;
  if (name == "PA" && v.size() == 2) {
    pos_[0] = v[0];
    pos_[1] = v[1];
  } else if (name == "A3" && v.size() == 3) {
    pos_ = {v[0], v[1], v[2]};
  } else if (name == "XA" && v.size() == 1) {
    pos_[0] = v[0];
  } else if (name == "YA" && v.size() == 1) {
    pos_[1] = v[0];
  } else if (name == "ZA" && v.size() == 1) {
    pos_[2] = v[0];
  } else if (name == "AA" && v.size() == 3) {
    const double a = -v[2] * std::numbers::pi / 180.0;
    // Both offsets are taken before the position changes. From (60000, 50000) about (50000, 50000)
    // the angle -90 leads to (50000, 60000).
    const double dx = pos_[0] - v[0], dy = pos_[1] - v[1];
    pos_[0] = v[0] + dx * std::cos(a) - dy * std::sin(a);
    pos_[1] = v[1] + dx * std::sin(a) + dy * std::cos(a);
  } else {
    moved = false;
  }
  if (name == "RM" && v.size() == 1) spindle_ = v[0] != 0;
  if (moved) {
    // Added together, so both lists share their indices.
    track_.push_back(pos_);
    spindleTrack_.push_back(spindle_);
  }
}

std::string VhfSimulator::onBytes(std::string_view bytes) {
  for (const char c : bytes) {
    received_.push_back(c);
    if (c == ';') {
      command(pending_);
      pending_.clear();
    } else {
      pending_.push_back(c);
    }
  }
  return {};
}

}  // namespace pelo::test
