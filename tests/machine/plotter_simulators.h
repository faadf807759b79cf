#pragma once
// The plotter-style machines for TextMachineSimulator, from their command
// text; positions in motor steps.
//
// Roland 3D and Gravograph: one command per line; "Z x y z" moves to the
// position, with Z counted downwards as the machine takes it.
//
// Roland 2D: commands end with ';' or where the next "^" or "!" command
// begins. "^IWx1,y1,x2,y2" sets the work area in X and Y; "!PZdown,up" the
// Z of the pen down and up; "^PDx,y" moves with the pen down, "^PUx,y" with
// the pen up ("^PU" alone lifts the pen where it is).
#include "tests/machine/text_machine_simulator.h"

namespace pelo::test {

TextMachineSimulator::Interpreter ZLineInterpreter();
TextMachineSimulator::Interpreter Roland2DInterpreter();

}  // namespace pelo::test
