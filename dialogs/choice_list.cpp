/*
 * Runs a choice field in two forms: closed, where it only waits for a key or click that leaves the
 * field, and open, as a drop-down list drawn over the saved screen. RunChoiceList reports the way
 * out in exitCode and the selection in chosen, which counts from 1, while entries are indexed from
 * 0.
 */
#include "dialogs/choice_list.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"

#include "dialogs/dialog_loop.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// The codes of the keys that leave a choice field, 0 for others.
std::uint8_t LeaveCode(std::uint8_t key) {
  // Scan codes 59 to 66, F1 to F8, become 8 to 15.
  if (key >= 59 && key <= 66) return static_cast<std::uint8_t>(key - 51);
  switch (key) {
    case 9:
    case 80:
      return 5;
    case 72:
      return 4;
    case 73:
      return 7;
    case 81:
      return 6;
    case 68:
      return 17;
    default:
      return 0;
  }
}

// Cuts or pads to exactly width characters, so that a redrawn entry covers its whole row.
std::string Cut(const ChoiceList& list, int n) {
  std::string s = list.entries[n].str();
  if (list.width >= 0 && static_cast<int>(s.size()) > list.width) s.resize(list.width);
  s.resize(static_cast<std::size_t>(std::max<int>(list.width, 0)), ' ');
  return s;
}

}  // namespace

// The caller owns the new list and releases it with FreeChoiceList; an old pointer in list is
// overwritten without being freed.
void NewChoiceList(ChoiceList*& list) {
  list = new ChoiceList{};
}

void FreeChoiceList(ChoiceList*& list) {
  delete list;
  list = nullptr;
}

// The first entry of length 0 ends the list, even if filled ones follow.
int ChoiceListCount(const ChoiceList& list) {
  int n = 0;
  while (n < static_cast<int>(list.entries.size()) && list.entries[n].len > 0) ++n;
  return n;
}

void RunChoiceList(ChoiceList& list, int open) {
  const int count = ChoiceListCount(list);
  if (open == 0) {
    if (count > 0 && list.chosen >= 1 && list.chosen <= count)
      TextCellOut(list.x, list.y, Cut(list, list.chosen - 1), kColorBlack, kColorWhite, false);
    list.exitCode = 0;
    while (list.exitCode == 0) {
      TrackCursor();
      const std::uint8_t key = ViewKey;
      const std::uint8_t buttons = GetMouseButtons();
      if (key != 255 && LeaveCode(key) != 0)
        list.exitCode = LeaveCode(key);
      else if (buttons == 2 || buttons == 1)
        list.exitCode = 5;
      else if (buttons == 4 || buttons == 6)
        list.exitCode = 3;
      else
        DialogWait();
    }
    WaitMouseUp();
    return;
  }
  // An empty list returns at once and leaves exitCode as it was.
  if (count == 0) return;
  if (list.chosen < 1 || list.chosen > count) list.chosen = 1;
  const std::uint8_t savedCursor = CursorType;
  CursorType = 132;
  // Cells are 8 by 16 pixels. With x 10, y 5, width 20 and 3 entries the box runs from 75, 96 to
  // 245, 146, just below the field.
  const int bx1 = 8 * list.x - 5, by1 = 16 * (list.y + 1);
  const int bx2 = bx1 + 8 * list.width + 10, by2 = 16 * (list.y + count + 1) + 2;
  ScreenBitmap saved = nullptr;
  HideCursor();
  SaveScreenArea(bx1, by1, bx2, by2, saved);
  FillBoxRGB(bx1, by1, bx2, by2, MakeRgb(255, 255, 255));
  SetPenRGB(MakeRgb(0, 0, 0));
  DrawRectOutline(bx1, by1, bx2, by2);
  auto drawEntries = [&] {
    for (int n = 0; n < count; ++n) {
      const bool current = n + 1 == list.chosen;
      TextCellOut(list.x, list.y + 1 + n, Cut(list, n), current ? kColorBlack : kColorWhite,
                  current ? kColorWhite : kColorBlack, false);
    }
  };
  drawEntries();
  WaitMouseUp();
  // 255 stands for still running, because 0 is a real way out of the open list.
  list.exitCode = 255;
  const std::int16_t chosenAtOpen = list.chosen;
  while (list.exitCode == 255) {
    // Taken before TrackCursor, so that Esc can put back the value from before its key was
    // handled.
    const std::int32_t errorBefore = ErrorState;
    TrackCursor();
    const std::uint8_t key = ViewKey;
    const std::uint8_t buttons = GetMouseButtons();
    if (ViewState == 2) {
      list.exitCode = 0;
    } else if (key == 27 && ViewExtKey == 0) {
      // Esc closes only the list, as the key handler's right click would
      // end the whole dialog: the field keeps the entry it had.
      ErrorState = errorBefore;
      MouseButtons = 0;
      list.chosen = chosenAtOpen;
      list.exitCode = 0;
    } else if (key == 72 && list.chosen > 1) {
      --list.chosen;
      drawEntries();
    } else if (key == 80 && list.chosen < count) {
      ++list.chosen;
      drawEntries();
    } else if (key != 255 && LeaveCode(key) != 0) {
      list.exitCode = LeaveCode(key);
    } else if (buttons == 2 || buttons == 1) {
      // With y 5, CrossY from 100 to 115 gives row 1. A click off the entries leaves with 2 and
      // keeps the current selection.
      const int row = (CrossY - 4) / 16 - list.y;
      const bool onEntry = buttons == 2 && CrossX >= 8 * list.x &&
                           CrossX < 8 * (list.x + list.width) && row >= 1 && row <= count;
      if (onEntry) list.chosen = static_cast<std::int16_t>(row);
      list.exitCode = onEntry ? 1 : 2;
    } else if (buttons == 4 || buttons == 6) {
      list.exitCode = 3;
    } else {
      DialogWait();
    }
  }
  WaitMouseUp();
  HideCursor();
  RestoreScreenArea(bx1, by1, saved);
  CursorType = savedCursor;
}

}  // namespace pelo
