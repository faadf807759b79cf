#pragma once
// The commands of the Mastercam exchange: the import menu (command 3019)
// with the NCI and point list imports, and the NCI export (command 3125).
#include <string>

#include "dialogs/selection_list.h"
#include "formats/mastercam_nci.h"

namespace pelo {

// The menu "Import Mastercam": NCI in 3D or 2D, or a DOC or FIA point list,
// each appended to the current layer.
void ImportMastercamMenu();
// The menu's list: title, entries, the first preselected, and its place.
void SetUpMastercamImportList(SelectionList& list);

// Asks for an NCI file in the last import folder, reads it in the mode
// (kNciImport3D or kNciImport2D) and appends it to targetFile.
void ImportNciFile(const std::string& targetFile, int mode);

// Ask for a point list file and append its polylines to targetFile; the
// chosen name goes to fileName. False when no file was chosen.
bool ImportDocPointList(std::string& fileName, const std::string& targetFile, float minStep);
bool ImportFiaPointList(std::string& fileName, const std::string& targetFile, float minStep);

// Asks for the output file (nothing for an empty source), then the values
// form, and writes the NCI file.
void ExportMastercamNci(const std::string& pathFile);
// The values form and the writing once the output is chosen; nothing is
// written when the form is cancelled.
void WriteNciFileAsked(const std::string& pathFile, const std::string& output);

}  // namespace pelo
