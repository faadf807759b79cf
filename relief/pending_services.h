#pragma once
// The least form of the relief services that start-up, the command loop and
// the shutdown call before the relief editing commands are built. Each stands for the routine of
// the same name that its owner builds; the commands do nothing yet.
#include <cstdint>
#include <string>

#include "relief/relief_slot_state.h"

namespace pelo {

void CutLinesIntoRelief();
void ReliefZLimitsDialog();
void ReliefLimitsMenu(int mode);
void ReliefExcerptCommand();
void ReliefAddBorderDialog();

}  // namespace pelo
