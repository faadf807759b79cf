/*
 * Shows the height profile of the relief row under the cursor in a panel above the view, and can
 * append that row as a path to the auxiliary layer file. The view loop follows the cursor and
 * redraws the curve when the row changes, until a button ends it; button 1 then offers the export
 * for the last valid row. The relief file is closed before the export opens it again through the
 * same slot, while the header stays usable because it lives in the ReliefCellFile object.
 */
#include "relief/ui/relief_profile_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_display.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/ui/relief_point_pick.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

// Fetches the whole row and closes the relief before the output file is touched, so a failed read
// leaves the layer file unchanged.
void ProfileExportRow(const ReliefHeader& h, int row) {
  ReliefCellFile relief;
  if (!relief.open(kWorkReliefName, false)) return;
  std::vector<std::int16_t> values(h.columns);
  const bool haveRow = relief.readRow(row, 0, h.columns, values.data());
  relief.close();
  if (!haveRow) return;
  CreateFileIfMissing(AuxLayerFileName);
  FileRec out;
  FileAssign(out, AuxLayerFileName);
  FileReset(out, sizeof(PathRecord), 2);
  if (!out.isOpen()) return;
  // Positions behind the existing records, so earlier paths in the layer are kept.
  SysSeek(out, SysFileSize(out));
  DatBuffers(kDatPathOpen, true);
  std::int32_t used = 0, written = 0;
  for (int j = 0; j < h.columns; ++j) {
    PathRecord& r = PathBlockBuffer[used++];
    // The first record moves and the others draw, which keeps the row one connected path, separate
    // from what stands before it.
    r.type = j == 0 ? kPathMove : kPathDraw;
    r.x = static_cast<float>(h.xOrigin + j * double(h.xStep));
    // The height becomes the y of a flat path: y origin 10, value 200 and z step 0.01 give y = 12.
    r.y = static_cast<float>(h.yOrigin + values[j] * double(h.zStep));
    r.z = 0;
    if (used == kDatBlockRecords) {
      FileBlockWriteL(out, PathBlockBuffer, used, written);
      used = 0;
    }
  }
  // Writes the remainder that did not fill a block; it has to happen before the buffers are given
  // back.
  if (used > 0) FileBlockWriteL(out, PathBlockBuffer, used, written);
  DatBuffers(kDatPathOpen, false);
  FileClose(out);
}

bool ProfileExportMenu(const ReliefHeader& h, int row) {
  SelectionList list;
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(1059, 16);
  list.captions[0] = ReliefMessageText(2714, 29);
  list.iconNames[0] = "RelHoehenLin";
  ShowSelectionList(list);
  if (list.chosen != 1) return false;
  ProfileExportRow(h, row);
  return true;
}

void ReliefProfileView() {
  if (!WorkReliefHasData()) {
    ReliefShowErrorNo(42);
    return;
  }
  ReliefCellFile file;
  if (!file.open(kWorkReliefName, false)) return;
  const ReliefHeader& h = file.header();
  const ReliefScreenWindowInfo w = ReliefScreenWindow(h);
  // Equal rawMin and rawMax would make the scale below divide by zero.
  if (w.lastColumn <= w.firstColumn || w.lastRow <= w.firstRow || h.rawMin >= h.rawMax ||
      w.pictureWidth <= 0) {
    file.close();
    return;
  }
  const int x0 = w.pictureLeft, width = w.pictureWidth;
  const int n = std::min(w.visibleColumns, h.columns - w.firstColumn);
  std::vector<std::uint16_t> table(kReliefIndexTableSize);
  // Gives for each pixel of the picture the column to show, counted from firstColumn.
  BuildViewColumnTable(width, n, table.data(), h.xStep);
  const int top = ViewRect.top;
  Panel panel;
  panel.x1 = static_cast<std::int16_t>(x0);
  panel.x2 = static_cast<std::int16_t>(x0 + width);
  panel.y1 = 0;
  panel.y2 = static_cast<std::int16_t>(top);
  panel.rows = static_cast<std::uint16_t>(top / 16 + 1);
  PanelOpen(panel);
  // Fits the height range between the panel's edges. With top 103 and heights 0 to 1000 the scale
  // is 0.1 and base is 102, so the lowest height lies at y = 102 and the highest at y = 2.
  const double scale = (top - 3) / double(h.rawMax - h.rawMin);
  const int base = top - 1;
  // A button still down from starting the command would end the loop on its first pass.
  if (GetMouseButtons() != 0) WaitMouseUp();
  std::vector<std::int16_t> values(std::max(n, 1));
  int drawn = -1, lastRow = -1;
  std::uint8_t buttons = 0;
  do {
    const ReliefCell cell = TakeReliefCursorCell(h);
    buttons = GetMouseButtons();
    // Kept when the cursor leaves the view, so the export still has a row to work on.
    if (cell.valid()) lastRow = cell.row;
    // A failed read leaves drawn as it was, so the row is tried again on the next pass.
    if (cell.valid() && cell.row != drawn &&
        file.readRow(cell.row, w.firstColumn, n, values.data())) {
      drawn = cell.row;
      HideCursor();
      SetFillStyle(1, WorkAreaColor);
      DrawBox(x0, 0, x0 + width, top);
      DrawSunkenFrame(x0, 0, x0 + width, top);
      SetDrawMode(kRopCopyPen, 12);
      int px = x0, py = 0;
      for (int k = 0; k <= width; ++k) {
        // The limit keeps a table entry past the visible columns from reading beyond the row.
        const int v = values[std::min<int>(table[k], n - 1)];
        const int y = base - static_cast<int>(std::nearbyint((v - h.rawMin) * scale));
        DrawLine(k == 0 ? x0 : px, k == 0 ? y : py, x0 + k, y);
        px = x0 + k;
        py = y;
      }
    }
  } while (buttons == 0);
  file.close();
  bool exported = false;
  if (buttons == 1 && lastRow >= 0) exported = ProfileExportMenu(h, lastRow);
  // The panel goes first, so that the redraw after an export covers the area it occupied.
  PanelClose(panel);
  if (exported) RedrawCurrentView("", 7);
}

}  // namespace pelo
