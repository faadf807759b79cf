#pragma once
// The H2R export: the exported path file as a 2D drawing of 9-byte records.
#include <string>

namespace pelo {

// Asks the target in the folder of the last H2R export (settings section 9)
// and stores the chosen folder there, offers to drop the pen records from
// pathFile itself, then writes every record but the blank ones as type, x
// and y. A cancelled file dialog changes nothing.
void ExportH2r(const std::string& pathFile);

}  // namespace pelo
