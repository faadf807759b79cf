#pragma once
// The two tool library commands of the main menu: save the tool table as a
// library file (3095) and replace it by a library file's records (3096). Both
// ask for the file through the file dialog, starting in the folder of the last
// library, and keep the folder of a successful choice for the next time.

namespace pelo {

void SaveToolLibraryAs();
void LoadToolLibraryFile();

}  // namespace pelo
