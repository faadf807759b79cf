#pragma once
// The clamping devices of the machine record: the dialog that edits the 20
// devices (the first page of the job options), the probe menu of its middle
// mouse button and the teach-in of a device's origin by jogging.
#include <cstdint>

#include "dialogs/selection_list.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Where the dialog's panel opens on the current screen.
struct ClampingDialogPlace {
  int x, y;
};
ClampingDialogPlace ClampingDialogPlaceNow();

// Edits the devices from the active one on; a confirmed cancel (or a
// failed tool change before a teach-in) puts every byte of the record back,
// any other way out stores it.
void ClampingDeviceDialog(ParMachine& machine, MachineJob& job);

// The probe menu for device (1 to 20): the probing routines on a LANG MCG
// machine, the teach-in on any other. firstRow is the text row of the
// device number, valueCol the column of the value fields, where changed
// origins are redrawn; exitCode becomes 3 when a failed tool change
// cancels the dialog.
void ClampingProbeMenu(ParMachine& machine, MachineJob& job, int device, int& exitCode,
                       int firstRow, int valueCol);

// The probe menu of a LANG MCG machine as it opens now (the entry of the
// automatic probe shows its state); side receives the text block.
void BuildClampingProbeMenu(const ParMachine& machine, SelectionList& list,
                            SelectionSideTexts& side);

// Jogs to the device's origin and takes it over (see the probe menu).
void TeachClampingDevice(ParMachine& machine, MachineJob& job, int device, int& exitCode);

// The pictures of the dialog and of the probe menu are the program's own
// ("_" names); they come with the bitmap library.
void RegisterClampingPictures();

}  // namespace pelo
