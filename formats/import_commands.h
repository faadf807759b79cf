#pragma once
// What the import commands ask of the file dialog.
#include <string>

#include "formats/import_export_state.h"

namespace pelo {

// The name of a file to import with the given extension (".DXF"), asked in
// the last import folder (settings section 50), whose folder is stored
// back. Empty when nothing was chosen.
std::string ChooseImportFile(const std::string& extension);

}  // namespace pelo
