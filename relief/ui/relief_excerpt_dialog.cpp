/*
 * Lets the user drag a rectangle, adjust it or its inscribed ellipse, and cut the working relief
 * to it. ReliefExcerptCommand fills a session with rectangle, grid header and stored settings, and
 * ReliefExcerptDialog changes that session until the user saves, applies or cancels. The outline
 * is drawn in XOR, so it must be erased with the same rectangle and shape it was drawn with before
 * either changes. A rectangle is cropped directly, while an ellipse is first written to the
 * selection file and cut by ReliefExcerptByPaths. For saving, the backup is renamed over the
 * working file afterwards.
 */
#include "relief/ui/relief_excerpt_dialog.h"

#include <cmath>
#include <vector>

#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "dialogs/stepper.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/main_window.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_grid.h"
#include "relief/relief_io.h"
#include "relief/relief_limits.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_limits_menu.h"
#include "relief/ui/relief_save_as.h"
#include "vector/drawing_view.h"
#include "vector/ui/rubber_band.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

void RedrawReliefView() {
  RedrawView("", WorkArea, 7);
}

PathBounds2D BoxOf(const ReliefExcerptRect& r) {
  PathBounds2D box{};
  box.min = {1, static_cast<float>(r.x0), static_cast<float>(r.y0)};
  box.max = {5, static_cast<float>(r.x1), static_cast<float>(r.y1)};
  return box;
}

// The outline in XOR: drawing it twice removes it.
void DrawOutline(const ReliefExcerptSession& s) {
  SetDrawMode(kRopXorPen, XorColor);
  const PathBounds2D box = BoxOf(s.rect);
  if (s.settings.Shape == 1) {
    std::vector<PathRecord> records(kMaxCurveRecords + 1);
    std::int16_t count = 0;
    EllipseFromBox(box, records.data(), count);
    for (int i = 1; i < count; ++i) {
      WorldMoveTo(records[i - 1].x, records[i - 1].y);
      WorldLineTo(records[i].x, records[i].y);
    }
  } else {
    DrawWorldRect(box);
  }
  SetCopyPen();
}

std::string UnitName(int mode) {
  switch (mode) {
    case 0:
      return ReliefMessageText(3332, 20);
    case 1:
      return ReliefMessageText(3333, 20);
    default:
      return "Pix.";
  }
}

// The relief's extent in the unit of the mode on the first message line.
void ShowExtentLine(const ReliefExcerptSession& s) {
  const ReliefHeader& h = s.header;
  const int mode = s.settings.UnitMode;
  double values[4];
  std::string unit = " mm";
  if (mode == 2) {
    values[0] = values[1] = 0;
    values[2] = h.columns;
    values[3] = h.rows;
    unit = " Pix.";
  } else {
    // Mode 1 moves the edges outward by half a grid step: an xOrigin of 10 with an xStep of 0.5 is
    // shown as 9.75.
    const double hx = mode == 1 ? h.xStep / 2.0 : 0.0, hy = mode == 1 ? h.yStep / 2.0 : 0.0;
    values[0] = h.xOrigin - hx;
    values[1] = h.yOrigin - hy;
    values[2] = h.columns * h.xStep + h.xOrigin + hx;
    values[3] = h.rows * h.yStep + h.yOrigin + hy;
  }
  std::string line = ReliefMessageText(959, 20);
  for (int i = 0; i < 4; ++i)
    line += "  " + ReliefMessageText(3328 + i, 20) + ": " +
            ReliefExcerptValueText(values[i], mode) + unit;
  ShowMessageLine(1, line, kColorWhite, kColorBlack);
}

std::string Shown(const ReliefExcerptSession& s, int which) {
  return ReliefExcerptValueText(ReliefExcerptShown(s.rect, s.header, s.settings.UnitMode, which),
                                s.settings.UnitMode);
}

// Message number for a value: the four corners follow on from 3328, so y1 (3) gives 3331; width
// and height have their own numbers.
int LabelOf(int which) {
  return which == -2 ? 3334 : which == -1 ? 3335 : 3328 + which;
}

}  // namespace

void BuildReliefExcerptList(const ReliefExcerptSession& s, SelectionList& list) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(ScreenMaxX);
  list.y = static_cast<std::int16_t>(WorkTop + 32);
  list.title = ReliefMessageText(3336, 29);
  const auto caption = [](std::string text) { return text.substr(0, 49); };
  // The order fixes the numbers that ReliefExcerptDialog switches on: entry 1 toggles the shape, 4
  // to 7 edit the corners, 10 applies the excerpt.
  SetSelectionEntries(
      list,
      {
          {caption(ReliefMessageText(959, 20) + ": " +
                   ReliefMessageText(s.settings.Shape == 1 ? 1279 : 1278, 20)),
           "_RELAUSZGRENZE", 1},
          {caption(ReliefMessageText(3334, 20) + ": " + Shown(s, -2)), "_RELAUSZBREITE", 1},
          {caption(ReliefMessageText(3335, 20) + ": " + Shown(s, -1)), "_RELAUSZHOEHE", 1},
          {caption("x0 " + ReliefMessageText(3328, 20) + ": " + Shown(s, 0)), "_RELAUSZX0", 1},
          {caption("y0 " + ReliefMessageText(3329, 20) + ": " + Shown(s, 1)), "_RELAUSZY0", 1},
          {caption("x1 " + ReliefMessageText(3330, 20) + ": " + Shown(s, 2)), "_RELAUSZX1", 1},
          {caption("y1 " + ReliefMessageText(3331, 20) + ": " + Shown(s, 3)), "_RELAUSZY1", 1},
          {caption(ReliefMessageText(3337, 20) + ": " + UnitName(s.settings.UnitMode)), "Parameter",
           65},
          {caption(ReliefMessageText(1108, 20)), "SpeichUnter", 33},
          {caption(ReliefMessageText(3338, 29)), "Auszug", 33},
      });
  list.chosen = 1;
}

// Edits one value while the outline follows on the screen. Each change is applied to the session's
// rectangle at once; cancelling puts back the copy taken at the start. The outline must be visible
// on entry and is visible again on return.
void ReliefExcerptEditValue(ReliefExcerptSession& s, int which) {
  const int mode = s.settings.UnitMode;
  const ReliefExcerptRect before = s.rect;
  // Taken once, from the rectangle as it is on opening; std::clamp below needs low not above high.
  const ReliefExcerptRange range = ReliefExcerptLimits(s.rect, s.header, mode, which);
  Stepper stepper;
  stepper.value = static_cast<float>(ReliefExcerptShown(s.rect, s.header, mode, which));
  stepper.min = static_cast<float>(range.low);
  stepper.max = static_cast<float>(range.high);
  stepper.step = static_cast<float>(range.step);
  stepper.decimals = mode == 2 ? 0 : 3;
  OpenStepperPanel(ScreenMaxX / 8, 6, ReliefMessageText(LabelOf(which), 10) + " " + UnitName(mode),
                   stepper);
  // Remembers what the rectangle already holds, so the outline is redrawn when the value moves and
  // not on each poll.
  float applied = stepper.value;
  SetArrowCursor();
  do {
    StepperPoll(stepper, true);
    if (stepper.value != applied && stepper.result != 3) {
      // Erase with the old rectangle, change it, draw the new one. In the other order the second
      // drawing would miss the old line and leave it standing.
      DrawOutline(s);
      applied = stepper.value;
      ReliefExcerptApply(s.rect, s.header, mode, which, applied);
      DrawOutline(s);
    }
    if (stepper.result == 0) DialogWait();
  } while (stepper.result == 0);
  WaitMouseUp();
  PanelClose(stepper.panel);
  DrawOutline(s);
  if (stepper.result == 3) {
    s.rect = before;
  } else {
    // Values were applied unclamped while polling, so the accepted one is brought into the range
    // and applied once more.
    const float value = std::clamp(stepper.value, stepper.min, stepper.max);
    ReliefExcerptApply(s.rect, s.header, mode, which, value);
  }
  DrawOutline(s);
}

int ReliefExcerptDialog(ReliefExcerptSession& s) {
  ShowExtentLine(s);
  DrawOutline(s);
  for (;;) {
    SelectionList list;
    BuildReliefExcerptList(s, list);
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        DrawOutline(s);
        s.settings.Shape = static_cast<std::int16_t>(s.settings.Shape == 1 ? 0 : 1);
        DrawOutline(s);
        break;
      case 2:
        ReliefExcerptEditValue(s, -2);
        break;
      case 3:
        ReliefExcerptEditValue(s, -1);
        break;
      case 4:
      case 5:
      case 6:
      case 7:
        ReliefExcerptEditValue(s, list.chosen - 4);
        break;
      case 8:
        // The rectangle stays at the grid points; only what is shown moves.
        s.settings.UnitMode = static_cast<std::int16_t>((s.settings.UnitMode + 1) % 3);
        ShowExtentLine(s);
        break;
      case 9:
        DrawOutline(s);
        return 1;
      case 10:
        DrawOutline(s);
        return 2;
      // Closing the list in any other way cancels; the changed settings stay in the session, and
      // the command does not store them.
      default:
        DrawOutline(s);
        return 3;
    }
  }
}

void ReliefExcerptByPaths(bool save) {
  std::vector<PathRecord> paths;
  PathBounds2D bounds{};
  int count = 0;
  LoadCurrentPathWithBounds(paths, bounds, count);
  BackupReliefWorkFile();
  // Reads the backup and writes the cut-out as the working file, which is why the backup has to be
  // made first.
  ReliefContourCrop(GetReliefBackupFileName(), GetReliefWorkFileName(), paths.data(), count, bounds,
                    false);
  const bool cut = OperationState == 0;
  if (cut) SelectionActive = false;
  if (!cut && !ReliefFileHasData(GetReliefWorkFileName()))
    // Nothing was written: the relief stays the working relief.
    ReliefRenameReplacing(GetReliefBackupFileName(), GetReliefWorkFileName());
  if (!save) return;
  // The dialog has to run while the working file still holds the cut-out; the rename below
  // replaces it with the whole relief.
  if (cut) {
    RedrawReliefView();
    ReliefSaveAsDialog();
  }
  ReliefRenameReplacing(GetReliefBackupFileName(), GetReliefWorkFileName());
}

namespace {

// The ellipse inscribed in the rectangle as the selection file; true when a
// record was written.
bool WriteEllipsePath(const ReliefExcerptRect& rect) {
  std::vector<PathRecord> records(kMaxCurveRecords + 1);
  std::int16_t count = 0;
  EllipseFromBox(BoxOf(rect), records.data(), count);
  if (count < 1) return false;
  FileRec file;
  FileAssign(file, kSelectionFileName);
  FileRewriteReplacing(file, sizeof(PathRecord));
  std::int32_t written = 0;
  FileBlockWriteL(file, records.data(), count, written);
  // The close stands first so that it runs even after a short write, which then counts as failure
  // and stops the command from cutting.
  return FileCloseSucceeded(file) && written == count;
}

}  // namespace

void ReliefExcerptCommand() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  ReliefExcerptSession s;
  PathBounds2D box{};
  std::uint8_t ok = 0;
  RubberBandRectangle(box, ok);
  if (ok) {
    DrawWorldRect(box);
    s.rect = {box.min.x, box.min.y, box.max.x, box.max.y};
    ReadWorkReliefHeader(s.header);
    s.settings = ParGetRecord<ParReliefExcerpt>(kParReliefExcerptSection);
    // A stored mode outside 0 to 2 falls back to 0; from then on the dialog's modulo 3 keeps it in
    // range.
    if (s.settings.UnitMode < 0 || s.settings.UnitMode > 2) s.settings.UnitMode = 0;
    const int result = ReliefExcerptDialog(s);
    if (result == 3) {
      RedrawReliefView();
    } else {
      ParPutRecord(kParReliefExcerptSection, s.settings);
      const bool save = result == 1;
      if (s.settings.Shape == 1) {
        if (WriteEllipsePath(s.rect)) ReliefExcerptByPaths(save);
      } else if (!save) {
        ReliefCropWorkToBox(BoxOf(s.rect), false);
      } else if (ReliefCropWorkToBox(BoxOf(s.rect), false)) {
        RedrawReliefView();
        int choice = 0;
        // A 0 from the menu asks again; 2 opens the save dialog, and any other answer goes
        // straight to restoring the whole relief.
        do {
          choice = ReliefLimitChoice();
        } while (choice == 0);
        if (choice == 2) ReliefSaveAsDialog();
        ReliefRenameReplacing(GetReliefBackupFileName(), GetReliefWorkFileName());
      }
      RedrawReliefView();
    }
  }
  ClearMessageAreaIdle();
}

}  // namespace pelo
