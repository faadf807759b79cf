/*
 * Turns command text into a spindle switch or a move; a ZM command without exactly three numbers
 * leaves the position alone.
 */
#include "tests/machine/mimaki_simulator.h"

namespace pelo::test {

TextMachineSimulator::Interpreter MimakiInterpreter() {
  return [](TextMachineSimulator& sim, const std::string& command) {
    if (command == "!MC1" || command == "!MC0") sim.setSpindle(command == "!MC1");
    if (command.rfind("ZM", 0) != 0) return;
    const auto v = SimulatorNumbers(command.substr(2), ',');
    if (v.size() == 3) sim.moveTo({v[0], v[1], v[2]});
  };
}

}  // namespace pelo::test
