#pragma once
// The commands that open, save and export drawings through the file dialog.
#include <cstdint>
#include <string>

namespace pelo {

// Opens a drawing file (.SLD) or loads a vector file as the new drawing,
// then names it as the current drawing.
void OpenDrawingByName(const std::string& name, std::uint8_t mode);
// Asks for a drawing or vector file and opens it; mode bit 0 inserts it
// into the current drawing.
void OpenDrawingDialog(std::uint16_t mode);
// Saves the drawing; askName 0 saves under the current name when it is a
// drawing file. True when a name was used; false at once when there is
// nothing to save.
bool SaveDrawingAs(std::uint8_t askName);
// Exports a path file as a drawing file (mode 1 vectors only, 2 with the
// drawing's settings), with a file note.
void ExportSld(const std::string& source, std::uint8_t mode);
// The export note editor over the four lines of the drawing header; true on
// OK (the header is then written to HS01.TMP), false restores it.
bool EditExportNote();

}  // namespace pelo
