#pragma once

namespace pelo {

// Puts every folder's program-wide state back to its start value, lowest
// folder first: the variables of the state headers, and what the folders
// hold open (the window, the message text file, the serial line). The test
// main calls it before every case; the program itself never needs it.
void ResetProgramState();

}  // namespace pelo
