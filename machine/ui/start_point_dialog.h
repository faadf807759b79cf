#pragma once
// Choosing where a run of a machine job begins: the start-point panel, in
// which a mark is moved along the drawn path, or one tool object of the
// job milled alone.
#include <cstdint>

#include "dialogs/selection_list.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Writes the chosen start into the job's start fields; true when a start
// was chosen.
bool ChooseJobStart(ParMachine& machine, MachineJob& job);
// The start-point panel (the copy counts from the machine record); true on OK (the job keeps the
// chosen start), false on cancel (the job is back at its stored start).
bool StartPointDialog(const ParMachine& machine, MachineJob& job);

// The list that offers both ways, opened at (x, y - 32); side holds its
// texts and must outlive it.
void FillStartChoiceList(SelectionList& list, SelectionSideTexts& side, std::int16_t x,
                         std::int16_t y);

}  // namespace pelo
