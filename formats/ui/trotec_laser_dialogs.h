#pragma once
// The user side of the laser export (command 3115): the laser menu with
// its two models and three settings forms, and the export with the stored
// model that direct output replays.
#include <cstdint>
#include <string>

#include "dialogs/input_form.h"
#include "dialogs/selection_list.h"
#include "nc/plotter_output.h"

namespace pelo {

// The menu at the mouse (the view cursor), 32 pixels higher, entry 1
// preselected.
void BuildTrotecLaserMenu(SelectionList& list);
// The laser menu: "Trotec Speedy" writes and closes it; "Trotec
// Professional" and the three forms show it again.
void TrotecLaserSetupDialog(const std::string& pathFileName);
// The export with the stored model; a stored number that is no model opens
// the menu instead.
void ExportTrotecLaser(const std::string& pathFileName);

// Asks for the number of the set, then edits that set; both are stored.
void LaserParameterSetDialog();
// The sixteen lines of the form of a parameter set.
void LaserParameterSetItems(const ParLaserParameterSet& set, InputFormItems& items);
// The title of the form of set n: message 3252 and " [WSt = n]".
std::string LaserParameterSetFormTitle(int n);
// The sixteen values of parameter set n; true when they were changed and
// taken into `set`.
bool LaserParameterSetForm(ParLaserParameterSet& set, int n);
// Channel, extension and serial line; a change also sets the byte delay 0.
void LaserInterfaceDialog();
// The laser's X and Y offsets on its bed.
void LaserOffsetDialog();

}  // namespace pelo
