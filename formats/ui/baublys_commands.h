#pragma once
// The commands of the Baublys laser files, as the dispatcher calls them:
// each asks for its file first and shows what went wrong by number.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

// Command 3126: form 0 the 2D form, 1 the 3D form, 2 the form the path's
// content asks for (tool records or depths: 3D). Message 59 when the chosen
// file's file system has less room than 13 bytes a record, 8 when it
// cannot be written.
void ExportBaublysQz3(const std::string& pathFile, int form);
// Command 3024: a QZ3 file appended to target (the current layer file when
// empty); message 8 when either file cannot be opened or written.
void ImportBaublysQz3(const std::string& target);
// Command 3122: message 59 (room for 30 bytes a record), 8 (a failed
// write), 2485 at the end when a 3D draw went out as a plain point.
void ExportBaublysDig(const std::string& pathFile);
// Command 3021, as ImportBaublysQz3.
void ImportBaublysDig(const std::string& target);
// Command 3128: asks the dialect (DC or SMAT), then the file; message 28
// when the source cannot be read, 8 when the file cannot be written.
void ExportBaublys3(const std::string& pathFile);
// The dialect list of the ".3" export.
void BuildBaublys3DialectList(SelectionList& list);

}  // namespace pelo
