#pragma once
// What the import commands ask of the file dialog.
#include <string>

namespace pelo {

// Asks the user for a file to read, in the file dialog's open mode starting
// in startFolder; fileName is empty when the user cancelled. Filled by the
// formats' dialogs at start-up; while it is empty nothing is chosen and the
// imports read nothing.
using ImportFileChooser = void (*)(const std::string& startFolder, const std::string& extension,
                                   std::string& fileName);
inline ImportFileChooser ImportFileChooserSlot = nullptr;

// The name of a file to import with the given extension (".DXF"), asked in
// the last import folder (settings section 50), whose folder is stored
// back. Empty when nothing was chosen.
std::string ChooseImportFile(const std::string& extension);

}  // namespace pelo
