#pragma once

namespace pelo {

// Puts the program-wide state of nc/ back to its start values.
void ResetNcState();

}  // namespace pelo
