/*
 * Translates plotter command text into moves and spindle switching on the simulator. The
 * line-based interpreter keeps nothing between commands, whereas the Roland 2D one carries the two
 * pen heights set by !PZ into later pen moves.
 */
#include "tests/machine/plotter_simulators.h"

namespace pelo::test {

TextMachineSimulator::Interpreter ZLineInterpreter() {
  return [](TextMachineSimulator& sim, const std::string& command) {
    // "!MC 1" (Roland 3D) and "! 1" (Gravograph) run the spindle.
    if (command == "!MC 1" || command == "! 1") sim.setSpindle(true);
    if (command == "!MC 0" || command == "! 0") sim.setSpindle(false);
    if (command.rfind("Z ", 0) != 0) return;
    const auto v = SimulatorNumbers(command.substr(2), ' ');
    if (v.size() == 3) sim.moveTo({v[0], v[1], v[2]});
  };
}

TextMachineSimulator::Interpreter Roland2DInterpreter() {
  return [down = 0.0, up = 0.0](TextMachineSimulator& sim, const std::string& command) mutable {
    const std::string name = command.substr(0, 3);
    // The min keeps substr from throwing on a command shorter than three characters.
    const auto v = SimulatorNumbers(command.substr(std::min<std::size_t>(3, command.size())), ',');
    if (command == "!MC1" || command == "!MC0") {
      sim.setSpindle(command == "!MC1");
    } else if (name == "^IW" && v.size() == 4) {
      sim.limitTo({v[0], v[1], -1e18}, {v[2], v[3], 1e18});
    } else if (name == "!PZ" && v.size() == 2) {
      down = v[0];
      up = v[1];
    } else if (name == "^PD" && v.size() == 2) {
      sim.moveTo({v[0], v[1], down});
    } else if (name == "^PU") {
      // With !PZ0,4250 in force, ^PU alone at 1500,2500 keeps X and Y and ends at Z 4250.
      const auto& at = sim.at();
      sim.moveTo(v.size() == 2 ? TextMachineSimulator::Position{v[0], v[1], up}
                               : TextMachineSimulator::Position{at[0], at[1], up});
    }
  };
}

}  // namespace pelo::test
