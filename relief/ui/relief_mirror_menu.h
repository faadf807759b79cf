#pragma once
// The mirror and rotate menu of the working relief.
#include "dialogs/selection_list.h"
#include "relief/relief_transform.h"

namespace pelo {

// Command 1738 and the mirror step of the relief workflow.
void ReliefMirrorRotateMenu();
// The menu's list at the mouse position.
void BuildReliefMirrorList(SelectionList& list);

}  // namespace pelo
