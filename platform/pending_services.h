#pragma once
// The least form of platform routines that start-up, the command loop and
// the shutdown call but whose own work is built elsewhere: the undo
// generations and the window caption. Each does only what its callers rely
// on until its owner replaces it.

namespace pelo {

// Sets the caption of the main window.
void UpdateWindowTitle(int version);
// Frees the undo generations of the drawing (none are kept yet).
void UndoFree();

}  // namespace pelo
