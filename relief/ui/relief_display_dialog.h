#pragma once

#include "dialogs/selection_list.h"

namespace pelo {

// The menu as it is shown now: its captions and bitmaps follow the stored
// settings and the two display flags.
void BuildReliefDisplayList(SelectionList& list);

// The menu of how the relief is shown (command 1115): height, slope or
// light-shaded image, the vectors of the current layer and the clipboard over
// it, and the relief colours. Every choice is stored or switched at once and
// journalled; the menu comes back after each until it is closed. True when
// any choice was made (the caller redraws the view).
bool ReliefDisplayDialog();

}  // namespace pelo
