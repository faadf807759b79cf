#pragma once
// Saving the working relief under a name of the user's: as .HRP (packed) or
// .HRL (a byte copy), as the save format of the settings allows.
#include <cstdint>

namespace pelo {

// Byte 5 of settings section 58: 0 only .HRL, 1 .HRP or .HRL, anything else
// no saving.
std::uint8_t ReliefSaveFormat();

// Asks for a file name and saves the working relief there; true when a
// complete file was written. The chosen folder is kept in section 13.
bool ReliefSaveAsDialog();

}  // namespace pelo
