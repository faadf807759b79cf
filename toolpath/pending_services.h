#pragma once
// The least form of the tool library commands that the command loop
// dispatches, until the tool library editor and its file dialogs are built;
// they change nothing.

namespace pelo {

bool EditToolLibraryAt(int index, int mode);
void SaveToolLibraryAs();
void LoadToolLibraryFile();

}  // namespace pelo
