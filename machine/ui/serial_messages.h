#pragma once

namespace pelo {

// Gives the serial waits the program's message area and questions: the wait
// message 759, the give-up question and the key buffer; and the LANG MCG
// status window its panel.
void InitMachineUiModule();

}  // namespace pelo
