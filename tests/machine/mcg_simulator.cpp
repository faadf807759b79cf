/*
 * Plays the controller's end of the serial line. Incoming bytes gather in pending_ until they form
 * a whole command, which handle() applies to the simulated position, spindle and counters and
 * answers where a reply is due. Tests steer it beforehand through scripted answers, a surface to
 * touch, axis limits, periods of silence or a position change tied to a command, and afterwards
 * read back the transcript, track and counters. Scripted answers are used up in order and take
 * precedence over those worked out from the surface. The setters and plain getters take mutex_,
 * and the getters return copies.
 */
#include "tests/machine/mcg_simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pelo::test {
namespace {

// The length of a command, known from its first byte.
std::size_t CommandLength(std::uint8_t first) {
  // The length depends on the first byte alone, and a byte not listed counts as a complete
  // one-byte command. A wrong length here shifts the start of each command that follows, because
  // nothing in the stream marks a boundary.
  if (first == 48) return 10;                    // rapid: three 24-bit values
  if (first >= 0x18 && first <= 0x1F) return 4;  // short segment
  if (first >= 0x28 && first <= 0x2F) return 7;  // long segment
  if (first == 128) return 3;                    // spindle speed
  switch (first) {
    case 65:   // reference run, followed by 48
    case 96:   // speed code
    case 97:   // init
    case 98:   // drive value
    case 102:  // potentiometer
    case 103:  // output off
    case 104:  // output on
    case 116:  // dwell
    case 123:  // output command
      return 2;
    default:
      return 1;
  }
}

// Writes the low 24 bits in two's complement, high byte first, so -2 goes out as FF FF FE. Get24
// is the inverse.
void Put24(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  out.push_back(static_cast<char>(u >> 16 & 0xFF));
  out.push_back(static_cast<char>(u >> 8 & 0xFF));
  out.push_back(static_cast<char>(u & 0xFF));
}

std::int32_t Get24(const std::uint8_t* b) {
  // Bit 23 is the sign. FF FF FE reads as 16777214, and taking off 0x1000000 wraps to the 32-bit
  // pattern of -2.
  std::uint32_t u = static_cast<std::uint32_t>(b[0]) << 16 | b[1] << 8 | b[2];
  return static_cast<std::int32_t>(u & 0x800000 ? u - 0x1000000 : u);
}

}  // namespace

void McgSimulator::scriptReady(int busy, char ready) {
  std::lock_guard lock(mutex_);
  // Answers are appended to those still queued. scriptReady(2, ' ') makes the next two ready
  // queries return 'b' and the third a space.
  for (int i = 0; i < busy; ++i) readyScript_.push_back('b');
  readyScript_.push_back(static_cast<std::uint8_t>(ready));
}

void McgSimulator::setAlwaysBusy(bool on) {
  std::lock_guard lock(mutex_);
  alwaysBusy_ = on;
}

void McgSimulator::scriptMeasureCount(std::uint16_t count) {
  std::lock_guard lock(mutex_);
  counts_.push_back(count);
}

void McgSimulator::setSurfaceDepth(SurfaceDepth depth) {
  std::lock_guard lock(mutex_);
  surfaceDepth_ = std::move(depth);
}

int McgSimulator::pushesIntoMaterial() const {
  std::lock_guard lock(mutex_);
  return pushesIntoMaterial_;
}

int McgSimulator::rapidsIntoMaterial() const {
  std::lock_guard lock(mutex_);
  return rapidsIntoMaterial_;
}

std::int32_t McgSimulator::deepestRapidIntoMaterial() const {
  std::lock_guard lock(mutex_);
  return deepestRapid_;
}

void McgSimulator::scriptInputs(std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  inputs_.insert(inputs_.end(), bytes.begin(), bytes.end());
}

void McgSimulator::setProbeSurface(int axis, std::int32_t at, int direction) {
  std::lock_guard lock(mutex_);
  surfaceAxis_ = axis;
  surfaceAt_ = at;
  surfaceDirection_ = direction;
}

void McgSimulator::setLimits(Position low, Position high) {
  std::lock_guard lock(mutex_);
  low_ = low;
  high_ = high;
}

int McgSimulator::movesBeyondLimits() const {
  std::lock_guard lock(mutex_);
  return beyondLimits_;
}

// Sets up a single silence in three stages: arm must be seen first, the next answered command
// still gets its reply, and then nothing is sent until wake arrives. Commands received meanwhile
// still take effect. An arm of 0 turns the mechanism off.
void McgSimulator::silenceBetween(std::uint8_t arm, std::uint8_t answered, std::uint8_t wake) {
  std::lock_guard lock(mutex_);
  silenceArm_ = arm;
  silenceAfter_ = answered;
  silenceWake_ = wake;
  silenceArmed_ = false;
}

void McgSimulator::setSilent(bool on) {
  std::lock_guard lock(mutex_);
  silent_ = on;
}

// Counts only commands that start with this byte, so nth = 1 fires on the next one and 0 never
// fires.
void McgSimulator::queueEscOn(std::uint8_t command, int nth) {
  std::lock_guard lock(mutex_);
  escCommand_ = command;
  escCountdown_ = nth;
}

void McgSimulator::disarmEsc() {
  std::lock_guard lock(mutex_);
  escCountdown_ = 0;
  esc_ = false;
}

bool McgSimulator::escArmed() const {
  std::lock_guard lock(mutex_);
  return escCountdown_ > 0;
}

void McgSimulator::moveOn(std::uint8_t command, Position p) {
  std::lock_guard lock(mutex_);
  moveCommand_ = command;
  moveTo_ = p;
  movePending_ = true;
}

std::vector<std::uint8_t> McgSimulator::received() const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint8_t> out;
  for (const Byte& b : transcript_) out.push_back(b.value);
  return out;
}

std::vector<McgSimulator::Byte> McgSimulator::transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

std::vector<std::vector<std::uint8_t>> McgSimulator::commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

// Clears the recorded traffic and tracks only. Position, counters, measuring starts, scripts and a
// partly received command stay as they are.
void McgSimulator::clearReceived() {
  std::lock_guard lock(mutex_);
  transcript_.clear();
  commands_.clear();
  track_.clear();
  spindleTrack_.clear();
}

std::vector<bool> McgSimulator::spindleTrack() const {
  std::lock_guard lock(mutex_);
  return spindleTrack_;
}

std::vector<McgSimulator::Position> McgSimulator::measuringStarts() const {
  std::lock_guard lock(mutex_);
  return measuringStarts_;
}

McgSimulator::Position McgSimulator::position() const {
  std::lock_guard lock(mutex_);
  return pos_;
}

void McgSimulator::setPosition(Position p) {
  std::lock_guard lock(mutex_);
  pos_ = p;
}

std::vector<McgSimulator::Position> McgSimulator::track() const {
  std::lock_guard lock(mutex_);
  return track_;
}

int McgSimulator::measuringMovesEnded() const {
  std::lock_guard lock(mutex_);
  return measuredEnds_;
}

int McgSimulator::strayMeasuringEnds() const {
  std::lock_guard lock(mutex_);
  return strayEnds_;
}

bool McgSimulator::waitForBytes(std::size_t n, std::chrono::milliseconds limit) const {
  return pump_.waitUntil([&] { return transcript_.size() >= n; }, limit);
}

void McgSimulator::checkRapid(const Position& from) {
  if (!surfaceDepth_) return;
  std::int64_t span = 0;
  for (std::size_t a = 0; a < 3; ++a)
    span = std::max<std::int64_t>(span, std::abs(pos_[a] - from[a]));
  // Every ten steps to the end. The start is left out: a rapid that backs
  // away from a contact begins where the probe touched.
  const std::int64_t n = std::clamp<std::int64_t>(span / 10, 1, 20000);
  // Z grows with depth, so z minus the surface is positive inside the material: 120 over a surface
  // at 100 is 20 deep. Starting from 0 means that a rapid which just reaches the surface is not
  // counted.
  std::int32_t deepest = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    const double t = static_cast<double>(k) / static_cast<double>(n);
    const auto along = [&](std::size_t a) {
      return static_cast<std::int32_t>(std::lround(from[a] + t * (pos_[a] - from[a])));
    };
    const std::int32_t z = along(2);
    deepest = std::max(deepest, z - surfaceDepth_(along(0), along(1)));
  }
  if (deepest > 0) {
    ++rapidsIntoMaterial_;
    deepestRapid_ = std::max(deepestRapid_, deepest);
  }
}

bool McgSimulator::touching() const {
  // A surface set on one axis takes precedence over the depth map. Being exactly on either surface
  // counts as contact.
  if (surfaceAxis_ < 0 && surfaceDepth_) return pos_[2] >= surfaceDepth_(pos_[0], pos_[1]);
  if (surfaceAxis_ < 0) return false;
  const std::int32_t p = pos_[static_cast<std::size_t>(surfaceAxis_)];
  return surfaceDirection_ >= 0 ? p >= surfaceAt_ : p <= surfaceAt_;
}

std::string McgSimulator::handle(const std::vector<std::uint8_t>& c) {
  std::string answer;
  const std::uint8_t first = c[0];
  // The spindle runs on outputs 12 and 13 ('0' + 12 is '<').
  if ((first == 104 || first == 103) && c.size() > 1 && c[1] == '<') spindle_ = first == 104;
  if (first == 48) {
    const Position from = pos_;
    // A rapid carries absolute targets, whereas the segments below add to the current position.
    pos_ = {Get24(&c[1]), Get24(&c[4]), Get24(&c[7])};
    checkRapid(from);
    track_.push_back(pos_);
    spindleTrack_.push_back(spindle_);
  } else if ((first >= 0x18 && first <= 0x1F) || (first >= 0x28 && first <= 0x2F)) {
    const bool longSegment = first >= 0x28;
    const std::uint8_t d = first & 0x0F;
    std::int32_t v[3];
    // Segments carry unsigned distances, one byte per axis in the short form and two, high byte
    // first, in the long form. The low three bits of the first byte hold the signs for X, Y and Z:
    // 0x1D with 10, 20, 30 moves by -10, +20, -30.
    for (int i = 0; i < 3; ++i) v[i] = longSegment ? (c[1 + 2 * i] << 8 | c[2 + 2 * i]) : c[1 + i];
    const Position from = pos_;
    pos_[0] += d & 4 ? -v[0] : v[0];
    pos_[1] += d & 2 ? -v[1] : v[1];
    pos_[2] += d & 1 ? -v[2] : v[2];
    // A feed that starts in the material and does not come out of it at
    // least a little pushes the stylus on after it gave way.
    if (surfaceDepth_) {
      const std::int32_t before = from[2] - surfaceDepth_(from[0], from[1]);
      const std::int32_t after = pos_[2] - surfaceDepth_(pos_[0], pos_[1]);
      // Sliding along at the same depth counts as a push too: from 5 deep to 5 deep is counted,
      // from 5 to 4 is not.
      if (before >= 0 && after >= before) ++pushesIntoMaterial_;
    }
    track_.push_back(pos_);
    spindleTrack_.push_back(spindle_);
  }
  if (first == 48 || (first >= 0x18 && first <= 0x1F) || (first >= 0x28 && first <= 0x2F)) {
    for (std::size_t a = 0; a < 3; ++a) {
      // The position is not clamped, and the break counts a move once even if several axes are
      // outside.
      if (pos_[a] < low_[a] || pos_[a] > high_[a]) {
        ++beyondLimits_;
        break;
      }
    }
  } else if (first == 65 && c[1] == 48) {
    pos_ = {0, 0, 0};
  } else if (first == 108) {
    std::uint8_t b = ' ';
    // While always busy, the script is left untouched and resumes once the flag is cleared. With
    // neither in force the answer is a space.
    if (alwaysBusy_) {
      b = 'b';
    } else if (!readyScript_.empty()) {
      b = readyScript_.front();
      readyScript_.pop_front();
    }
    answer.push_back(static_cast<char>(b));
  } else if (first == 53) {
    for (std::int32_t v : pos_) Put24(answer, v);
  } else if (first == 55) {
    measuringStarts_.push_back(pos_);
    std::uint16_t n = 0;
    if (!counts_.empty()) {
      n = counts_.front();
      counts_.pop_front();
    } else if (surfaceDepth_) {
      // Without a surface the move stops at the end of Z.
      const std::int64_t depth = std::min<std::int64_t>(surfaceDepth_(pos_[0], pos_[1]), high_[2]);
      const std::int64_t travel = depth - pos_[2];
      // A start at or below the surface gives 0 rather than wrapping to a large count. From Z 100
      // to a surface at 300 the answer is 200, sent as bytes 0 and 200. The position itself stays
      // at the start.
      n = static_cast<std::uint16_t>(std::clamp<std::int64_t>(travel, 0, 65535));
    }
    answer.push_back(static_cast<char>(n >> 8));
    answer.push_back(static_cast<char>(n & 0xFF));
    measuring_ = true;
  } else if (first == 51) {
    // An end command with no measuring move open is tallied separately, so a second one in a row
    // shows up as stray.
    if (measuring_)
      ++measuredEnds_;
    else
      ++strayEnds_;
    measuring_ = false;
  } else if (first == 142) {
    // Bit 0x20 carries the contact: cleared (223) means no touch, set (255) means touch.
    std::uint8_t b = 255 & ~0x20;
    if (!inputs_.empty()) {
      b = inputs_.front();
      inputs_.pop_front();
    } else if (touching()) {
      b = 255;
    }
    answer.push_back(static_cast<char>(b));
  }
  // The order of the tests matters, as the countdown must drop only on a matching command.
  if (escCountdown_ > 0 && first == escCommand_ && --escCountdown_ == 0) esc_ = true;
  // Runs after the answer is built, so a position query that triggers the move still reports the
  // old position. It happens once, and track_ does not record it.
  if (movePending_ && first == moveCommand_) {
    movePending_ = false;
    pos_ = moveTo_;
  }
  if (silenceArm_ != 0) {
    if (silent_ && first == silenceWake_) {
      silent_ = false;
      silenceArm_ = 0;
    } else if (silenceArmed_ && first == silenceAfter_) {
      silenceArmed_ = false;
      // The answer is taken before silence begins, so this command is still answered unless the
      // line was already silent.
      const std::string last = silent_ ? std::string() : answer;
      silent_ = true;
      return last;
    } else if (first == silenceArm_) {
      silenceArmed_ = true;
    }
  }
  return silent_ ? std::string() : answer;
}

std::string McgSimulator::onBytes(std::string_view bytes, std::chrono::milliseconds at) {
  std::string reply;
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    transcript_.push_back({at, b});
    pending_.push_back(b);
    // pending_ outlives the call, so a command may arrive split over several reads: 128 and one
    // more byte wait here until the third comes. One read may also complete several commands,
    // whose answers are joined in order.
    if (pending_.size() == CommandLength(pending_[0])) {
      commands_.push_back(pending_);
      reply += handle(pending_);
      pending_.clear();
    }
  }
  return reply;
}

}  // namespace pelo::test
