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

// The DXF export: the target (DxfChooseExportFile), then the options form
// (DxfExportOptions); a cancel at either writes nothing.
void ExportDxf(const std::string& pathFile);
// The target of a DXF export, asked in the last export folder; empty when
// nothing was chosen.
void DxfChooseExportFile(std::string& fileName);
// Asks the decimals and the element style, starting from those stored in
// settings section 21, and stores the answer there. result 3: cancelled.
void DxfExportOptions(int& decimals, int& style, int& result);
void ExportAsciiPath(const std::string& pathFile);
// The LG1 exchange file: asks the target and, with the ask option of
// settings section 71, the 3D conversion's stored options; writes a copy of
// the paths converted with them and their headers rewritten. The paths
// themselves stay as they are.
void ExportLg1(const std::string& pathFile);

}  // namespace pelo
