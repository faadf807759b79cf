#pragma once
// The commands of the drawing-program exchange: the EPS export (command
// 3102), the EPS and AI import with its PDF refusal (3006) and the WMF
// import (3018).
#include <string>

namespace pelo {

// Asks the curve mode and the closing convention (stored in settings
// section 0); false when the form was cancelled.
bool EpsExportOptions();
// The options, then the target in the last export folder, then the file.
void ExportEps(const std::string& pathFile);

}  // namespace pelo
