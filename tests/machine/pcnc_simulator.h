#pragma once
// A PC-NC controller for TextMachineSimulator, from its command text:
// commands end with CR; positions in micrometres. "V0," moves rapidly and
// "V9," at feed to the axis words that follow; a line of axis words alone
// goes on at feed. An upper-case axis letter takes the coordinate, a
// lower-case one the difference. "$Hzxy" homes the axes to 0 and answers
// with `answer` and CR.
#include <string>

#include "tests/machine/text_machine_simulator.h"

namespace pelo::test {

TextMachineSimulator::Interpreter PcNcInterpreter(std::string answer);

}  // namespace pelo::test
