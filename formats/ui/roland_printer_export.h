#pragma once
// The Roland printer export: a path in the "Roland 3D" dialect of the HP-GL
// family, sent as one raw job to the printer queue of a Roland engraver.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

// The menu of the export: choose the printer, the parameters, the export,
// help.
void ExportRolandPrinter(const std::string& pathFileName);

// The menu as it opens: at the mouse, 32 pixels higher, titled with the
// printer name, entry 1 preselected.
void BuildRolandPrinterMenu(SelectionList& list);

// The printer name of the plotter settings.
std::string RolandPrinterName();
// The separator "," and the printer-queue channel, stored.
void RolandPrinterPrepare();
// The parameter form: park position, safe height and resolution.
void RolandPrinterParameters();

}  // namespace pelo
