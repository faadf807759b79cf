#pragma once
// The volume view: the milling simulation of a tool-path file, its dialog
// and the menu of views over the simulated relief.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

// The whole command; the working relief is the same before and after.
void VolumeViewCommand(const std::string& pathFileName);

// The volume dialog's list for the limits mode and resolution index.
void BuildVolumeDialogList(int limitsMode, int resolution, SelectionList& list,
                           SelectionSideTexts& texts);
// The resolution choice: the seven captions.
void BuildResolutionList(SelectionList& list);
// The result menu over the simulated relief.
void BuildVolumeResultList(SelectionList& list);

// Runs the simulation at the resolution index (6: all of 5 down to 0);
// false when it was aborted or nothing was simulated.
bool RunVolumeSimulation(const std::string& pathFileName, int limitsMode, int resolution);

}  // namespace pelo
