#pragma once
// The slot through which the HP-GL family writer reaches the device option
// forms of the formats' dialogs.
#include <cstdint>

namespace pelo {

// The option form of devices 4, 6, 9, 10 and 15: edits and stores the
// device's options in the plotter settings; true when the user confirmed.
// Filled by the formats' dialogs at start-up; while it is empty every form
// counts as cancelled, so those devices write nothing.
using HpglOptionForm = bool (*)(std::int16_t device);
inline HpglOptionForm HpglOptionFormSlot = nullptr;

}  // namespace pelo
