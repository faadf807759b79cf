#pragma once
// The export commands of the formats whose writers are built, as the
// dispatcher calls them: each asks for the output file and writes it.
#include <string>

namespace pelo {

// Asks the user for the name of a file to write, in the file dialog's save
// mode starting in startFolder; fileName is empty when the user cancelled.
// Filled by the formats' dialogs at start-up; while it is empty no name is
// chosen and the exports write nothing.
using ExportFileChooser = void (*)(const std::string& startFolder, const std::string& extension,
                                   std::string& fileName);

// The name of an export file with the given extension (".DXF"), asked in
// the last export folder (settings section 11), whose folder is stored back.
// Empty when nothing was chosen.
std::string ChooseExportFile(const std::string& extension);

// DXF with the decimals and element style stored in settings section 21
// (the options form is not built yet, so the stored ones are used as they
// stand).
void ExportDxf(const std::string& pathFile);
void ExportAsciiPath(const std::string& pathFile);

}  // namespace pelo
