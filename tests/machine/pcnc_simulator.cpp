/*
 * Interprets the controller's commands one at a time: homing moves to zero and replies, while axis
 * words are applied to a copy of the current position, which becomes a move only when all the
 * words parse.
 */
#include "tests/machine/pcnc_simulator.h"

#include <cctype>
#include <cstdlib>

namespace pelo::test {
namespace {

// Applies "X10000y500..." to p; false on a word it does not know.
bool AxisWords(const std::string& words, TextMachineSimulator::Position& p) {
  std::size_t at = 0;
  while (at < words.size()) {
    const char letter = words[at++];
    const char* start = words.c_str() + at;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start) return false;
    at += static_cast<std::size_t>(end - start);
    const int axis = std::tolower(letter) - 'x';
    if (axis < 0 || axis > 2) return false;
    // From x 10000, X12000 sets 12000 and x2000 adds 2000, ending at the same place.
    p[axis] = std::isupper(static_cast<unsigned char>(letter)) ? v : p[axis] + v;
  }
  return true;
}

}  // namespace

TextMachineSimulator::Interpreter PcNcInterpreter(std::string answer) {
  return [answer](TextMachineSimulator& sim, const std::string& command) {
    if (command == "$Hzxy") {
      sim.moveTo({0, 0, 0});
      sim.reply(answer + "\r");
      return;
    }
    std::string words = command;
    if (command.rfind("V0,", 0) == 0 || command.rfind("V9,", 0) == 0)
      words = command.substr(3);
    else if (command.empty() || std::string("XYZxyz").find(command[0]) == std::string::npos)
      return;  // speeds and set-up commands
    // A line such as X100q5 fails at the q and is dropped whole.
    auto p = sim.at();
    if (AxisWords(words, p)) sim.moveTo(p);
  };
}

}  // namespace pelo::test
