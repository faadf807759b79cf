#pragma once

namespace pelo {

// Gives the serial waits the program's message area and questions: the wait
// message 759, the give-up question and the key buffer; and the LANG MCG
// status window, the run window and the job summary their panels; the
// drivers' command files open in the text editor; the job builder gets the
// tool dialog.
void InitMachineUiModule();

}  // namespace pelo
