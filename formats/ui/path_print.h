#pragma once
// Printing the exported paths on one page: the work area fitted to the page
// or at 1:1 centred, with frame and caption, after the print form; and the
// plain 1:1 print in millimetres from the page's lower left corner.
#include <cstdint>
#include <string>

#include "dialogs/input_form.h"
#include "platform/view_settings.h"

namespace pelo {

// The seven items of the print form for the settings.
void PrintFormItems(const ParPrint& settings, InputFormItems& items);
// Stores the answered items into settings.
void PrintFormStore(const InputFormItems& items, ParPrint& settings);
// Runs the print form on section 3 and stores the answer there (the other
// bytes of the section unchanged); false when cancelled.
bool PrintFormDialog();

// "VekAR1.TMP" by the print settings, after the form and the printer dialog.
void PrintPaths();
// fileName at 1:1 in mm from the page's lower left, always in pen colours;
// preset 1 prints on the kept printer choice without a dialog.
void PrintPathsOneToOne(const std::string& fileName, std::uint8_t preset);

// The caption line: "[" name "]  {" width "mm x " height "mm}".
std::string PrintCaption(const std::string& drawingName, const PathBounds2D& area);

}  // namespace pelo
