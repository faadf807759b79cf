#pragma once

namespace pelo {

// Puts the program-wide state of formats/ back to its start values.
void ResetFormatsState();

}  // namespace pelo
