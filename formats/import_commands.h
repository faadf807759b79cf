#pragma once
// What the import commands ask of the file dialog.
#include <string>

#include "formats/import_export_state.h"

namespace pelo {

// The name of a file to import with the given extension (".DXF"), asked in
// the last import folder (settings section 50), whose folder is stored
// back. Empty when nothing was chosen.
std::string ChooseImportFile(const std::string& extension, int fileType = 0);

// Command 3016: asks an ASCII path text in the import folder and appends
// its drawing records, curves as lines, to target; bounds and tool records
// stay out. A malformed line stops the reading with message 28 and what
// was read before it is appended.
void ImportAsciiPath(const std::string& target);

}  // namespace pelo
