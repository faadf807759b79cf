#pragma once
// The commands of the drawing-program exchange: the EPS export (command
// 3102), the EPS and AI import with its PDF refusal (3006) and the WMF
// import (3018).
#include <string>

#include "formats/eps_import.h"

namespace pelo {

// Asks the curve mode and the closing convention (stored in settings
// section 0); false when the form was cancelled.
bool EpsExportOptions();
// The options, then the target in the last export folder, then the file.
void ExportEps(const std::string& pathFile);

// Asks an EPS or AI file in the last import folder, refuses a PDF file and
// appends the paths to target (later layers after layer ends); a file
// without paths or with an error shows its message and the help topic.
void ImportEpsAiPdf(const std::string& target);
// The messages of the reader's end: 42 for no path, 764 for an operand
// error, 58 for a number that is none, each with help topic 3006 and
// ErrorState 1.
void ReportPostScriptImport(const PsImportResult& result);

// Asks a metafile (".WMF") in the last import folder and appends its
// polylines and polygons to target.
void ImportWmf(const std::string& target);

}  // namespace pelo
