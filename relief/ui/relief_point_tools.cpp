/*
 * Changes heights of the working relief directly in its file while the user points at cells, and
 * paints the touched cells without a full redraw. The commands check that a relief exists, copy
 * the work file to the backup before the first change, and then edit through a ReliefCellFile
 * opened for writing. Picks and edits use the same file slot, so a pick has to be finished and
 * closed before the edit opens the file. The header's height range is not updated, and colours are
 * computed from that range throughout.
 */
#include "relief/ui/relief_point_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_point_pick.h"

namespace pelo {
namespace {

// Rounds to the nearest integer, with halves going to the even neighbour in the default rounding
// mode: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Half a cell in pixels across and down.
int HalfCellX(const ReliefHeader& h, int cells = 1) {
  // Multiplying before rounding keeps the error of a wide block below one pixel. With x step 0.5
  // and ScaleX 10, one cell gives 2.5, rounded to 2, while three give 7.5, rounded to 8.
  return RoundEven(cells * double(h.xStep) * ScaleX / 2);
}
int HalfCellY(const ReliefHeader& h, int cells = 1) {
  return RoundEven(cells * double(h.yStep) * ScaleY / 2);
}

void PaintCell(const ReliefCellFile& file, int column, int row, int colour) {
  const ReliefHeader& h = file.header();
  const int hx = HalfCellX(h), hy = HalfCellY(h);
  DrawReliefCellBox(h, column, row, hy, hx, hy, hx, static_cast<std::int16_t>(colour));
}

void PlaceList(SelectionList& list) {
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
}

}  // namespace

// Computes the new height without touching the file, in 32 bits so that the limits apply before
// narrowing. For operations 0 to 2 value is p even when write is false, so callers must look at
// write first.
ReliefPointOpResult ReliefPointOperation(int operation, int v, int p, int rawMax) {
  ReliefPointOpResult r;
  std::int32_t value = v;
  switch (operation) {
    case 0:
      value = p;
      r.write = v != p;
      r.pickedColour = true;
      break;
    case 1:
      value = p;
      r.write = v < p;
      r.pickedColour = true;
      break;
    case 2:
      value = p;
      r.write = v > p;
      r.pickedColour = true;
      break;
    case 3:
      // Capped at the top of the header's range, which the edit does not extend.
      value = std::min(v + p, rawMax);
      r.write = true;
      break;
    case 4:
      value = std::max(v - p, 0);
      r.write = true;
      break;
    case 5:
      // Integer division stops the approach just short of the top: with rawMax 600, 100 becomes
      // 200, but 596 stays, as 4 / 5 is 0.
      value = v + (rawMax - v) / 5;
      r.write = true;
      break;
    case 6:
      // 100 becomes 80, and heights from 0 to 4 no longer change.
      value = v - v / 5;
      r.write = true;
      break;
    default:
      value = v;
      break;
  }
  r.value = static_cast<std::int16_t>(value);
  return r;
}

// First picks the reference height p with its colour pc, then applies the operation to the cells
// the cursor passes with the left button held. Making a backup is left to the caller.
void ReliefPointEdit(int operation) {
  int p = 0, pc = 0;
  if (!PickReliefPoint(p, pc, HeightsWithZOrigin != 0)) return;
  Beep();
  // Without this wait the click that picked p would at once count as the first edit.
  WaitMouseUp();
  ReliefCellFile file;
  if (!file.open(kWorkReliefName, true)) return;
  const ReliefHeader& h = file.header();
  const bool withZ = HeightsWithZOrigin != 0;
  ReliefCell handled;
  int handledButtons = -1;
  for (;;) {
    const ReliefCell cell = TakeReliefCursorCell(h);
    const int buttons = GetMouseButtons();
    // Tested before the cell, so the tool can also be left with the cursor outside the relief
    // view.
    if (buttons == 4) break;
    if (!cell.valid()) continue;
    // A held button changes a cell once: on entering it or on pressing.
    if (cell == handled && buttons == handledButtons) continue;
    handled = cell;
    handledButtons = buttons;
    // The height is read afresh for each press, so repeated clicks add up: operation 6 takes 100
    // to 80 and then to 64.
    const int v = file.read(cell.column, cell.row);
    if (buttons != 2) {
      ReliefCellReadout(h, cell.column, cell.row, v, 1, 2, file.colour(v), withZ);
      continue;
    }
    const ReliefPointOpResult r = ReliefPointOperation(operation, v, p, h.rawMax);
    if (r.write) file.write(cell.column, cell.row, r.value);
    const int after = r.write ? r.value : v;
    const int colour = r.pickedColour ? pc : file.colour(r.value);
    ReliefCellReadout(h, cell.column, cell.row, after, 1, 2, colour, withZ);
    PaintCell(file, cell.column, cell.row, colour);
    Beep();
  }
  file.close();
}

void ReliefPointToolsMenu() {
  if (!WorkReliefHasData()) {
    ReliefShowErrorNo(42);
    return;
  }
  HideCursor();
  CursorType = 4;
  SelectionList list;
  InitSelectionList(list);
  list.title = ReliefMessageText(1321, 20);
  for (int i = 0; i < 8; ++i) list.captions[i] = ReliefMessageText(1322 + i, 20);
  // One copy before the loop, so the backup holds the state before the whole menu session rather
  // than before the last operation.
  CopyFileBlocks(kWorkReliefName, GetReliefBackupFileName());
  for (;;) {
    PlaceList(list);
    ShowSelectionList(list);
    HideCursor();
    CursorType = 4;
    if (list.chosen <= 0) break;
    if (list.chosen == 1) {
      int raw = 0, colour = 0;
      PickReliefPoint(raw, colour, HeightsWithZOrigin != 0);
    } else if (list.chosen <= 8) {
      // Entries 2 to 8 map to operations 0 to 6; entry 1 above only shows heights and changes
      // nothing.
      ReliefPointEdit(list.chosen - 2);
    }
  }
}

// Steps along the longer of the two directions, so neighbouring cells of the line touch without
// gaps. Changes collect in a one-row buffer that is written back when the line enters another row.
void ReliefLineBetweenCells(int c1, int r1, int h1, int c2, int r2, int h2) {
  ReliefCellFile file;
  if (!file.open(kWorkReliefName, true)) return;
  const ReliefHeader& h = file.header();
  if (!file.inside(c1, r1) || !file.inside(c2, r2)) {
    file.close();
    return;
  }
  HideCursor();
  std::vector<std::int16_t> buffer(h.columns);
  int loaded = -1;
  auto load = [&](int row) {
    if (row == loaded) return;
    if (loaded >= 0) file.writeRow(loaded, 0, h.columns, buffer.data());
    // A failed read leaves loaded at -1, so set skips the cell and the undefined buffer is never
    // written back.
    loaded = file.readRow(row, 0, h.columns, buffer.data()) ? row : -1;
  };
  auto set = [&](int column, int row, int value) {
    load(row);
    if (loaded != row) return;
    buffer[column] = static_cast<std::int16_t>(value);
    PaintCell(file, column, row, file.colour(value));
  };
  const int dc = c2 - c1, dr = r2 - r1;
  // The sign is kept, because it sets the direction of the steps below.
  const int length = std::abs(dc) > std::abs(dr) ? dc : dr;
  if (std::abs(length) < 2) {
    set(c2, r2, h2);
  } else {
    const int s = length > 0 ? 1 : -1;
    // Height change per unit of u. From column 10, height 100, to column 6, height 140, length is
    // -4 and q is -10; u = -1 then gives column 9 and height 110.
    const float q = static_cast<float>(double(h2 - h1) / length);
    // Starting at s and stopping before length leaves out both picked cells.
    for (int u = s; u != length; u += s) {
      const int row = std::clamp(RoundEven(double(u) * dr / length + r1), 0, h.rows - 1);
      const int column = std::clamp(RoundEven(double(u) * dc / length + c1), 0, h.columns - 1);
      set(column, row, ReliefRoundRaw(u * double(q) + h1));
    }
  }
  // The last row touched is still only in the buffer and has to be written before the file is
  // closed.
  if (loaded >= 0) file.writeRow(loaded, 0, h.columns, buffer.data());
  Beep();
  file.close();
}

void ReliefTwoPointLine() {
  if (!WorkReliefHasData()) {
    ReliefShowErrorNo(42);
    return;
  }
  HideCursor();
  CursorType = 4;
  const std::string prompt = ReliefMessageText(1330, 39);
  const bool withZ = HeightsWithZOrigin != 0;
  float x = 0, y = 0;
  int c1, r1, h1, c2, r2, h2, colour;
  if (PickReliefPointAt("1. " + prompt, x, y, false, withZ, c1, r1, h1, colour)) {
    Beep();
    // The second pick ends on any pressed button, so a button still held from the first would
    // finish it immediately. The x and y returned by the first pick become the start of the rubber
    // line.
    WaitMouseUp();
    if (PickReliefPointAt("2. " + prompt, x, y, true, withZ, c2, r2, h2, colour)) {
      Beep();
      // Copied only after both picks succeeded, so a cancelled command leaves the previous backup
      // as it was.
      CopyFileBlocks(kWorkReliefName, GetReliefBackupFileName());
      ReliefLineBetweenCells(c1, r1, h1, c2, r2, h2);
    }
  }
  ClearMessageArea();
}

// Any mode other than 2 or 3 gives the mean. The division drops the fraction: 3, 4, 4, 4 sum to 15
// and give 3.
std::int16_t ReliefBlockValue(int mode, const std::int16_t* values, int n) {
  if (n <= 0) return 0;
  if (mode == 2) return *std::max_element(values, values + n);
  if (mode == 3) return *std::min_element(values, values + n);
  std::int32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += values[i];
  return static_cast<std::int16_t>(sum / n);
}

void ReliefBlockReference(const ReliefHeader& h, int count, int column, int row, int& refColumn,
                          int& refRow) {
  // Moving back by one puts the cursor cell in the middle of a 3 x 3 block. With 100 columns and
  // count 3, cursor column 99 first gives 98 and is then limited to 97, so the block covers 97 to
  // 99.
  refColumn = column > 0 ? column - 1 : column;
  refRow = row > 0 ? row - 1 : row;
  // A block that would reach past the last column or row moves inside.
  refColumn = std::max(0, std::min(refColumn, h.columns - count));
  refRow = std::max(0, std::min(refRow, h.rows - count));
}

// Shows the list again after each change of the edge length. Leaving the list without a mode keeps
// the old mode, but a changed count stays changed; the command relies on this by starting with
// mode 0.
void FourPointMenu(int& mode, int& count) {
  for (;;) {
    WaitMouseUp();
    SelectionList list;
    InitSelectionList(list);
    PlaceList(list);
    list.title = ReliefMessageText(1331, 20);
    list.captions[0] = ReliefMessageText(1332, 20);
    list.captions[1] = ReliefMessageText(1333, 20);
    list.captions[2] = ReliefMessageText(1334, 20);
    std::string n;
    IntToStrW(static_cast<std::int16_t>(count), 1, n);
    list.captions[3] = ReliefMessageText(2465, 20) + " " + n;
    list.iconNames[0] = "4PktMitte";
    list.iconNames[1] = "4PktMax";
    list.iconNames[2] = "4PktMin";
    list.iconNames[3] = "MinMaxLen";
    ShowSelectionList(list);
    if (list.chosen >= 1 && list.chosen <= 3) {
      mode = list.chosen;
      return;
    }
    if (list.chosen != 4) return;
    // Cycles 2, 3, 4 and back to 2.
    count = count >= 4 ? 2 : count + 1;
  }
}

void ReliefFourPointCommand() {
  if (!WorkReliefHasData()) {
    ReliefShowErrorNo(42);
    return;
  }
  int mode = 0, count = 2;
  FourPointMenu(mode, count);
  if (mode >= 1 && mode <= 3) ReliefFourPoint(mode, count);
}

void ReliefFourPoint(int mode, int count) {
  CopyFileBlocks(kWorkReliefName, GetReliefBackupFileName());
  ReliefCellFile file;
  if (!file.open(kWorkReliefName, true)) return;
  const ReliefHeader& h = file.header();
  const bool withZ = HeightsWithZOrigin != 0;
  HideCursor();
  ClearMessageArea();
  CursorType = 4;
  int bc = 0, br = 0, down = 0, right = 0;
  const int left = HalfCellX(h), up = HalfCellY(h);
  auto extents = [&] {
    bc = std::min<int>(count, h.columns);
    br = std::min<int>(count, h.rows);
    // Measured from the middle of the top-left cell to the far edge of the block: two cells make
    // three half cells.
    right = HalfCellX(h, 2 * bc - 1);
    down = HalfCellY(h, 2 * br - 1);
  };
  extents();
  ReliefCell ref{-1, -1};
  int refButtons = -1;
  // Called in pairs, once with the old position and size and once after they changed. A change of
  // ref or of the extents outside such a pair would leave a stray frame on the screen.
  auto frame = [&] { DrawReliefCellFrame(h, ref.column, ref.row, down, right, up, left); };
  frame();
  // Room for the largest block, 4 x 4; a larger count would need more.
  std::vector<std::int16_t> block(16);
  for (;;) {
    const ReliefCell cell = TakeReliefCursorCell(h);
    const int buttons = GetMouseButtons();
    if (buttons == 4) break;
    if (cell.valid()) {
      ReliefCell next;
      ReliefBlockReference(h, bc, cell.column, cell.row, next.column, next.row);
      // A held button acts once per block position. When it is dragged, the next block reads cells
      // already evened out by the one before.
      if (!(next == ref) || buttons != refButtons) {
        frame();
        ref = next;
        refButtons = buttons;
        // The left and top border pixels still give a cell but do not count here, so a click on
        // them only shows the height.
        const bool inView = ViewRect.left < CrossX && CrossX <= ViewRect.right &&
                            ViewRect.top < CrossY && CrossY <= ViewRect.bottom;
        if (buttons == 2 && inView) {
          int n = 0;
          for (int r = 0; r < br; ++r)
            for (int c = 0; c < bc; ++c) block[n++] = file.read(ref.column + c, ref.row + r);
          // The value is formed from the complete block before any cell is written, so the result
          // does not depend on the order of writing.
          const std::int16_t value = ReliefBlockValue(mode, block.data(), n);
          const int colour = file.colour(value);
          ReliefCellReadout(h, ref.column, ref.row, value, 1, 2, colour, withZ);
          DrawReliefCellBox(h, ref.column, ref.row, down, right, up, left,
                            static_cast<std::int16_t>(colour));
          for (int r = 0; r < br; ++r)
            for (int c = 0; c < bc; ++c) file.write(ref.column + c, ref.row + r, value);
          Beep();
        } else {
          const int v = file.read(ref.column, ref.row);
          ReliefCellReadout(h, ref.column, ref.row, v, 1, 2, file.colour(v), withZ);
        }
        frame();
      }
    }
    if (buttons == 1) {
      FourPointMenu(mode, count);
      frame();
      extents();
      frame();
      // No button state equals -1, so the next valid cell passes the test above and the block
      // position is worked out for the new size.
      refButtons = -1;
    }
  }
  frame();
  file.close();
}

}  // namespace pelo
