#pragma once
// A LANG MCG controller at the far end of a pseudo-terminal, written from
// the controller's byte protocol: it splits what it receives into commands
// by their lengths, keeps its position in motor steps (absolute rapids,
// relative segments, the reference run), records every byte with the time
// it came, and answers the ready poll, the position query, the measuring
// move and the input read from small scripts.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/pty_pump.h"

namespace pelo::test {

class McgSimulator {
 public:
  using Position = std::array<std::int32_t, 3>;
  struct Byte {
    std::chrono::milliseconds at;
    std::uint8_t value;
  };

  McgSimulator() = default;
  McgSimulator(const McgSimulator&) = delete;
  McgSimulator& operator=(const McgSimulator&) = delete;

  bool ok() const { return pump_.ok(); }
  const std::string& devicePath() const { return pump_.devicePath(); }
  // The program's end of the line as a device opener, counting what the
  // program writes; settle returns once the machine has taken all of it.
  auto opener(PtyPump::PathOf pathOf = nullptr) { return pump_.opener(std::move(pathOf)); }
  void settle() const { pump_.settle(); }
  const PtyPump& pump() const { return pump_; }
  // The line's faults are set on the pump.
  PtyPump& pump() { return pump_; }

  // The next ready polls answer `busy` busy bytes, then `ready`; polls
  // beyond the script answer ' '. With alwaysBusy every poll answers busy.
  void scriptReady(int busy, char ready);
  void setAlwaysBusy(bool on);
  // The counts that answer the next measuring moves (then 0).
  void scriptMeasureCount(std::uint16_t count);
  // A workpiece under the probe: its surface Z in steps at a machine X, Y
  // (Z grows downwards; the material lies below it). Measuring moves beyond
  // the scripted counts answer the travel from the probe's Z down to it, 0
  // when the probe already touches, at most 65535, and the travel to the
  // end of Z when the surface lies beyond it; the probe goes back to where
  // it started. Input reads sense it too, and rapids through it are
  // counted.
  using SurfaceDepth = std::function<std::int32_t(std::int32_t x, std::int32_t y)>;
  void setSurfaceDepth(SurfaceDepth depth);
  // Rapids that went into the material of the workpiece, and the deepest
  // point one of them reached below the surface (in steps).
  int rapidsIntoMaterial() const;
  // Feed moves that began in the material (a stylus that gave way) and
  // went no way out of it.
  int pushesIntoMaterial() const;
  std::int32_t deepestRapidIntoMaterial() const;
  // Input bytes that answer the next input reads; beyond them the probe
  // decides: bit 5 clear at rest (the probe's switch is closed), 255 while
  // its stylus is deflected by a surface.
  void scriptInputs(std::vector<std::uint8_t> bytes);
  // A surface across one axis (0 X, 1 Y, 2 Z) at a step position; the probe
  // touches it when it stands at or beyond it in the given direction.
  void setProbeSurface(int axis, std::int32_t at, int direction = 1);
  // The travel of the axes in steps; moves that leave it are counted (and
  // made all the same, as a machine without limit switches would).
  void setLimits(Position low, Position high);
  int movesBeyondLimits() const;
  // Receives and records, but answers nothing.
  void setSilent(bool on);
  // After the command `arm`, the next `answered` is still answered and
  // then the controller falls silent, until `wake` arrives: a lost
  // connection in the middle of a dialogue, at a point fixed by the
  // protocol rather than by time.
  void silenceBetween(std::uint8_t arm, std::uint8_t answered, std::uint8_t wake);
  // When the nth command with this first byte (counted from now) arrives,
  // an Esc is queued for the test's Esc check, before any answer goes back.
  void queueEscOn(std::uint8_t command, int nth = 1);
  void queueEsc() { esc_ = true; }
  // The test's Esc check: true once per queued Esc.
  bool takeEsc() { return esc_.exchange(false); }
  // An Esc waits for its command (queueEscOn).
  bool escArmed() const;
  // Forgets an Esc that waits for its command or for the test's check.
  void disarmEsc();

  std::vector<std::uint8_t> received() const;
  std::vector<Byte> transcript() const;
  std::vector<std::vector<std::uint8_t>> commands() const;
  // Forgets what was received so far (not the position).
  void clearReceived();
  Position position() const;
  // Moves the machine as its hand control would, without a command.
  void setPosition(Position p);
  // Moves it so once a command with this first byte arrives, before any
  // answer goes back (the hand wheel turned as soon as hand control is on).
  void moveOn(std::uint8_t command, Position p);
  // The position after every move command, in order.
  std::vector<Position> track() const;
  // Where the probe stood when each measuring move began.
  std::vector<Position> measuringStarts() const;
  // Whether the spindle ran when each move of the track was made.
  std::vector<bool> spindleTrack() const;

  // Measuring moves that were ended with 51, and 51s without one open.
  int measuringMovesEnded() const;
  int strayMeasuringEnds() const;
  // Waits (really) until at least n bytes are recorded; false on time-out.
  bool waitForBytes(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

 private:
  std::string onBytes(std::string_view bytes, std::chrono::milliseconds at);
  // Handles one whole command; returns the answer to send.
  std::string handle(const std::vector<std::uint8_t>& cmd);
  bool touching() const;
  // Counts a rapid from `from` to pos_ that passes through the material.
  void checkRapid(const Position& from);

  std::atomic<bool> esc_{false};
  mutable std::mutex mutex_;
  std::vector<Byte> transcript_;
  std::vector<std::vector<std::uint8_t>> commands_;
  std::vector<std::uint8_t> pending_;  // bytes of a command not yet whole
  Position pos_{0, 0, 0};
  std::vector<Position> track_;
  std::vector<bool> spindleTrack_;
  std::vector<Position> measuringStarts_;
  bool spindle_ = false;  // outputs 12 and 13
  std::deque<std::uint8_t> readyScript_;
  bool alwaysBusy_ = false;
  std::deque<std::uint16_t> counts_;
  SurfaceDepth surfaceDepth_;
  int rapidsIntoMaterial_ = 0;
  int pushesIntoMaterial_ = 0;
  std::int32_t deepestRapid_ = 0;
  std::deque<std::uint8_t> inputs_;
  int surfaceAxis_ = -1;
  std::int32_t surfaceAt_ = 0;
  int surfaceDirection_ = 1;
  Position low_{-8388608, -8388608, -8388608}, high_{8388607, 8388607, 8388607};
  int beyondLimits_ = 0;
  bool silent_ = false;
  std::uint8_t silenceArm_ = 0, silenceAfter_ = 0, silenceWake_ = 0;
  bool silenceArmed_ = false;
  bool measuring_ = false;
  int measuredEnds_ = 0, strayEnds_ = 0;
  std::uint8_t escCommand_ = 0;
  int escCountdown_ = 0;
  std::uint8_t moveCommand_ = 0;
  bool movePending_ = false;
  Position moveTo_{0, 0, 0};
  PtyPump pump_{
      mutex_, [this](std::string_view b, std::chrono::milliseconds at) { return onBytes(b, at); }};
};

}  // namespace pelo::test
