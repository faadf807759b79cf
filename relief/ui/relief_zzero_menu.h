#pragma once
// The height zero of the relief (command 1749): at its highest point, at its
// lowest point, or so that a picked point gets a given height.
#include "dialogs/selection_list.h"

namespace pelo {

void ReliefZZeroMenu();
void BuildReliefZZeroList(SelectionList& list, SelectionSideTexts& texts);
void ReliefShiftZ();

}  // namespace pelo
