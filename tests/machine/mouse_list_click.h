#pragma once
// A click on an entry of a selection list that opens at the mouse, as the
// menus of the digitising and probe-and-mill commands do.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "dialogs/selection_list.h"
#include "platform/input_state.h"
#include "tests/support/dialog_script.h"

namespace pelo::test {

using MouseAt = std::pair<std::int16_t, std::int16_t>;

// Clicks entry n (from 1) of the list that build fills. The list opens
// where the click before it left the mouse, at; at becomes the place of
// this click for the next list.
inline void ClickMouseListEntry(InputScript& script, MouseAt& at, int n,
                                void (*build)(SelectionList&)) {
  const MouseAt keep{MouseX, MouseY};
  MouseX = at.first;
  MouseY = at.second;
  SelectionList list;
  build(list);
  MouseX = keep.first;
  MouseY = keep.second;
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[static_cast<std::size_t>(n - 1)];
  at = {static_cast<std::int16_t>((a.x1 + a.x2) / 2), static_cast<std::int16_t>((a.y1 + a.y2) / 2)};
  script.click(at.first, at.second);
}

}  // namespace pelo::test
