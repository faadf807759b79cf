/*
 * Turns a byte stream into text commands and records what they make the machine do. Bytes gather
 * in a pending buffer until a terminator or a starting byte completes a command, which is logged
 * and passed to the interpreter, whose moves feed the position and track. One mutex guards this
 * state and is held while the interpreter runs, so an interpreter must use the calls that take no
 * lock; the locking ones would deadlock.
 */
#include "tests/machine/text_machine_simulator.h"

#include <cstdlib>

namespace pelo::test {

// Empty fields are skipped, so "1,,2" gives two numbers, not three; a field that is no number
// gives 0.
std::vector<double> SimulatorNumbers(const std::string& text, char separator) {
  std::vector<double> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(std::strtod(text.substr(at, end - at).c_str(), nullptr));
    at = end + 1;
  }
  return out;
}

TextMachineSimulator::TextMachineSimulator(std::string terminators, std::string dropped,
                                           Interpreter interpreter, std::string starts)
    : terminators_(std::move(terminators)),
      dropped_(std::move(dropped)),
      starts_(std::move(starts)),
      interpreter_(std::move(interpreter)) {}

std::string TextMachineSimulator::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}
// A half-received command stays pending, and the count of outside moves is kept too.
void TextMachineSimulator::clearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
  commands_.clear();
  track_.clear();
  spindleTrack_.clear();
}
std::vector<bool> TextMachineSimulator::spindleTrack() const {
  std::lock_guard lock(mutex_);
  return spindleTrack_;
}
void TextMachineSimulator::replay(const std::string& text) {
  std::lock_guard lock(mutex_);
  onBytes(text);
}
std::vector<std::string> TextMachineSimulator::commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}
TextMachineSimulator::Position TextMachineSimulator::position() const {
  std::lock_guard lock(mutex_);
  return pos_;
}
std::vector<TextMachineSimulator::Position> TextMachineSimulator::track() const {
  std::lock_guard lock(mutex_);
  return track_;
}
int TextMachineSimulator::outsideMoves() const {
  std::lock_guard lock(mutex_);
  return outside_;
}
void TextMachineSimulator::setLimits(const Position& low, const Position& high) {
  std::lock_guard lock(mutex_);
  low_ = low;
  high_ = high;
}

void TextMachineSimulator::limitTo(const Position& low, const Position& high) {
  low_ = low;
  high_ = high;
}

void TextMachineSimulator::moveTo(const Position& p) {
  pos_ = p;
  track_.push_back(p);
  // Pushed with each position so both tracks share their indices.
  spindleTrack_.push_back(spindle_);
  for (int i = 0; i < 3; ++i)
    if (p[i] < low_[i] || p[i] > high_[i]) {
      // A move counts once however many axes are out; a position on the limit is inside.
      ++outside_;
      break;
    }
}

std::string TextMachineSimulator::onBytes(std::string_view bytes) {
  for (const char b : bytes) {
    received_.push_back(b);
    if (dropped_.find(b) != std::string::npos) continue;
    const bool starts = starts_.find(b) != std::string::npos;
    const bool ends = terminators_.find(b) != std::string::npos;
    // With 'B' as a starting byte and ';' as terminator, "A1B2;" gives "A1" and "B2". The empty
    // check keeps repeated terminators from making empty commands.
    if ((starts || ends) && !pending_.empty()) {
      commands_.push_back(pending_);
      const std::string command = std::move(pending_);
      pending_.clear();
      interpreter_(*this, command);
    }
    if (!ends) pending_.push_back(b);
  }
  return {};
}

}  // namespace pelo::test
