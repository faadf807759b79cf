#pragma once
// A MIMAKI engraving machine for TextMachineSimulator, from its command
// text: commands end with ';' (the CR after them is dropped), and
// "ZMx,y,z" moves to the position in motor steps.
#include "tests/machine/text_machine_simulator.h"

namespace pelo::test {

TextMachineSimulator::Interpreter MimakiInterpreter();

}  // namespace pelo::test
