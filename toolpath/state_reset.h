#pragma once

namespace pelo {

// Puts the program-wide state of toolpath/ back to its start values.
void ResetToolpathState();

}  // namespace pelo
