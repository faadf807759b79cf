#pragma once
// What the file dialog remembers: the preview and library routines that
// the program lends it, and whether a file dialog runs.
#include <cstdint>
#include <string>

#include "dialogs/standard_file_dialog.h"

namespace pelo {

// Draws a preview of a file into a rectangle of the screen.
using FilePreviewRoutine = void (*)(DeviceContext& dc, const FormRect& rect,
                                    const std::string& fileName);
// Runs the file selector with library browser in a folder with a pattern;
// true when it chose a name, which it puts into fileName.
using FileLibraryRoutine = bool (*)(const std::string& folder, const std::string& pattern,
                                    std::string& fileName);

// The preview and library routines of the program, filled by the modules
// that provide them; empty, the preview box stays white and the library
// button is disabled.
inline FilePreviewRoutine FilePreviewRoutineSlot = nullptr;
inline FileLibraryRoutine FileLibraryRoutineSlot = nullptr;
// 1 while a file dialog runs: the screen rebuild then clears the message
// area at its end.
inline std::uint8_t FileDialogOpen = 0;

}  // namespace pelo
