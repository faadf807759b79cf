#pragma once
// A vhf controller at the far end of a pseudo-terminal, written from its
// command text: commands end with ';' and carry integer motor steps. It
// sends nothing back; it records the bytes, splits them into commands and
// keeps its position: "PA x,y", "A3 x,y,z", "XA", "YA", "ZA" move
// absolutely, "AA cx,cy,angle" turns the position about the centre by the
// angle in degrees, measured clockwise (the driver writes the negated
// counter-clockwise sweep).
#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/pty_pump.h"

namespace pelo::test {

class VhfSimulator {
 public:
  using Position = std::array<double, 3>;  // motor steps

  VhfSimulator() = default;
  VhfSimulator(const VhfSimulator&) = delete;
  VhfSimulator& operator=(const VhfSimulator&) = delete;

  bool ok() const { return pump_.ok(); }
  const std::string& devicePath() const { return pump_.devicePath(); }
  // The program's end of the line as a device opener, counting what the
  // program writes; settle returns once the machine has taken all of it.
  auto opener(PtyPump::PathOf pathOf = nullptr) { return pump_.opener(std::move(pathOf)); }
  void settle() const { pump_.settle(); }
  // The line's faults are set on the pump.
  PtyPump& pump() { return pump_; }
  const PtyPump& pump() const { return pump_; }

  std::string received() const;
  void clearReceived();
  std::vector<std::string> commands() const;
  Position position() const;
  std::vector<Position> track() const;
  // Whether the spindle ran when each move of the track was made.
  std::vector<bool> spindleTrack() const;
  // Takes a command file's text as if it came over the line.
  void replay(const std::string& text);

  bool waitForBytes(std::size_t n, int milliseconds = 5000) const;

 private:
  std::string onBytes(std::string_view bytes);
  void command(const std::string& text);

  mutable std::mutex mutex_;
  std::string received_;
  std::string pending_;
  std::vector<std::string> commands_;
  Position pos_{0, 0, 0};
  std::vector<Position> track_;
  std::vector<bool> spindleTrack_;
  bool spindle_ = false;  // "RM1" on, "RM0" off
  PtyPump pump_{mutex_,
                [this](std::string_view b, std::chrono::milliseconds) { return onBytes(b); }};
};

}  // namespace pelo::test
