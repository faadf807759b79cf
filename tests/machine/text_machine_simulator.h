#pragma once
// A machine at the far end of a pseudo-terminal that takes text commands:
// the bytes are recorded and cut into commands at the terminator bytes
// (which are not kept; bytes in `dropped` are thrown away) and before the
// bytes in `starts`, which begin a command of their own, and each
// command goes to the machine's interpreter. The interpreter moves the
// machine with moveTo, which keeps the track and counts the moves that end
// outside the work area, and may answer with reply.
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/pty_pump.h"

namespace pelo::test {

class TextMachineSimulator {
 public:
  using Position = std::array<double, 3>;
  using Interpreter = std::function<void(TextMachineSimulator&, const std::string& command)>;

  TextMachineSimulator(std::string terminators, std::string dropped, Interpreter interpreter,
                       std::string starts = {});
  TextMachineSimulator(const TextMachineSimulator&) = delete;
  TextMachineSimulator& operator=(const TextMachineSimulator&) = delete;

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
  // Forgets the bytes, commands and track; the position stays.
  void clearReceived();
  std::vector<std::string> commands() const;
  Position position() const;
  std::vector<Position> track() const;
  // Whether the spindle ran when each move of the track was made.
  std::vector<bool> spindleTrack() const;
  // Takes a command file's text as if it came over the line.
  void replay(const std::string& text);

  // Moves that ended outside the work area.
  int outsideMoves() const;
  // The work area, in the machine's units; unbounded until set.
  void setLimits(const Position& low, const Position& high);

  // For the interpreters, called with the simulator's lock held.
  void moveTo(const Position& p);
  void limitTo(const Position& low, const Position& high);
  const Position& at() const { return pos_; }
  void reply(const std::string& bytes) { pump_.send(bytes); }
  void setSpindle(bool on) { spindle_ = on; }

 private:
  std::string onBytes(std::string_view bytes);

  std::string terminators_, dropped_, starts_;
  Interpreter interpreter_;
  mutable std::mutex mutex_;
  std::string received_;
  std::string pending_;
  std::vector<std::string> commands_;
  Position pos_{0, 0, 0};
  Position low_{-1e18, -1e18, -1e18}, high_{1e18, 1e18, 1e18};
  int outside_ = 0;
  std::vector<Position> track_;
  std::vector<bool> spindleTrack_;
  bool spindle_ = false;
  PtyPump pump_{mutex_,
                [this](std::string_view b, std::chrono::milliseconds) { return onBytes(b); }};
};

// Splits "a,b,c" (or blank-separated words) into numbers.
std::vector<double> SimulatorNumbers(const std::string& text, char separator);

}  // namespace pelo::test
