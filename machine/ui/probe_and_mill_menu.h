#pragma once
// The probe-and-mill menu of the machine set-up screen (command 3228): the
// probing parameters, the clamping device, the insertion offset, probe and
// mill (or show) at once, mill the stored projection again and save it as
// a drawing.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

void ProbeAndMillMenu(ParMachine& machine, MachineJob& job);
// The menu's list, placed at the mouse.
void BuildProbeAndMillList(SelectionList& list);
// "einrichten": the profile centre, the probing step and travels and the
// probe length.
void ProbeAndMillSettings();
// False (with a message) without a probe length; else the probe becomes
// tool 99 of the record.
bool RequireProbeLength(ParMachine& machine);
// Without a stored projection a message and false; else the question
// whether to use it.
bool ProjectionConfirm();

}  // namespace pelo
