/*
 * Edits the sheet limits, margins and drawing marks in a dialog and then fits, centres or moves
 * the drawing as the closing button demands. The fields write straight into the shared work area
 * and frame settings, so the dialog keeps copies of both and puts them back after a cancel or a
 * failed size check. One item number serves for click area, field and text row alike, which ties
 * layout, drawing and input loop together. The undo state is saved after the dialog is confirmed
 * and before the drawing is touched. Moving by hand follows the cursor with an XOR preview and
 * changes the drawing only on a left click.
 */
#include "vector/ui/workspace_dialog.h"

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/key_menus.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_object_extents.h"
#include "vector/text_objects.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/workspace_limits.h"

namespace pelo {

namespace {

constexpr int kPanelX1 = 0, kPanelY1 = 48, kPanelX2 = 496, kPanelY2 = 301;
constexpr int kLabelCol = 2, kFieldCol = 24;
constexpr int kFirstField = 7, kLastField = 18;
constexpr float kLimit = 9999.999f, kMarginMax = 49.99f;
// Bits of the frame settings' flags, shown in items 11 to 13 in this order.
constexpr std::uint8_t kOriginMarkBit = 4, kCentreLinesBit = 2, kMarginFrameBit = 1;

int Row(int item) {
  // Item 7 stands on text row 6, which is pixel 96.
  return item - 1;
}

bool Free(int origin) {
  return origin == kOriginFree;
}

struct WorkspaceDialog {
  Panel panel;
  ClickArea areas[kWorkspaceItems] = {};
  int origin = kOriginFree;

  // The packed records are read and written through copies.
  static float FieldValue(int item) {
    // Items 7 to 10 are the corners of the sheet and 14 to 17 the margins. The default branch
    // stands for item 17, so other items must not be asked for here.
    switch (item) {
      case 7:
        return WorkArea.min.x;
      case 8:
        return WorkArea.min.y;
      case 9:
        return WorkArea.max.x;
      case 10:
        return WorkArea.max.y;
      case 14:
        return FrameSettings.left;
      case 15:
        return FrameSettings.bottom;
      case 16:
        return FrameSettings.right;
      default:
        return FrameSettings.top;
    }
  }
  static void SetFieldValue(int item, float v) {
    switch (item) {
      case 7:
        WorkArea.min.x = v;
        break;
      case 8:
        WorkArea.min.y = v;
        break;
      case 9:
        WorkArea.max.x = v;
        break;
      case 10:
        WorkArea.max.y = v;
        break;
      case 14:
        FrameSettings.left = v;
        break;
      case 15:
        FrameSettings.bottom = v;
        break;
      case 16:
        FrameSettings.right = v;
        break;
      default:
        FrameSettings.top = v;
        break;
    }
  }
  // With a chosen origin, items 7 and 8 show width and height in place of the lower corner: limits
  // from -50 to 150 read as 200.
  float Width() const { return WorkArea.max.x - WorkArea.min.x; }
  float Height() const { return WorkArea.max.y - WorkArea.min.y; }

  std::string YesNo(bool on) const { return on ? "J" : "N"; }

  void DrawFields() {
    const bool margins = FrameSettings.flags & kMarginFrameBit;
    auto value = [&](int item, float v, bool grey) {
      TextCellOut(kFieldCol, Row(item), RealToStr(10, 3, v), grey ? kColorFace : kColorWhite,
                  grey ? kColorGrey : kColorBlack, false);
    };
    // With free limits all four coordinates can be edited. With a chosen origin two sizes are
    // enough, and rows 9 and 10 are blanked because they may still show the free coordinates.
    if (Free(origin)) {
      const int labels[4] = {90, 91, 92, 93};
      const float values[4] = {WorkArea.min.x, WorkArea.min.y, WorkArea.max.x, WorkArea.max.y};
      for (int i = 0; i < 4; ++i) {
        TextCellOut(kLabelCol, Row(7 + i), GetMessageText(labels[i], -20), kColorFace, kColorBlack,
                    false);
        value(7 + i, values[i], false);
      }
    } else {
      TextCellOut(kLabelCol, Row(7), GetMessageText(2740, -20), kColorFace, kColorBlack, false);
      TextCellOut(kLabelCol, Row(8), GetMessageText(2741, -20), kColorFace, kColorBlack, false);
      value(7, Width(), false);
      value(8, Height(), false);
      for (int item : {9, 10})
        TextCellOut(kLabelCol, Row(item), std::string(30, ' '), kColorFace, kColorBlack, false);
    }
    const int flagLabels[3] = {2087, 2088, 2089};
    const std::uint8_t bits[3] = {kOriginMarkBit, kCentreLinesBit, kMarginFrameBit};
    for (int i = 0; i < 3; ++i) {
      TextCellOut(kLabelCol, Row(11 + i), GetMessageText(flagLabels[i], -20), kColorFace,
                  kColorBlack, false);
      TextCellOut(kFieldCol, Row(11 + i), YesNo(FrameSettings.flags & bits[i]), kColorWhite,
                  kColorBlack, false);
    }
    // The margins stay visible but grey while the margin frame is off, matching the input loop,
    // which skips them.
    for (int i = 0; i < 4; ++i) {
      TextCellOut(kLabelCol, Row(14 + i), GetMessageText(94 + i, -20), kColorFace,
                  margins ? kColorBlack : kColorGrey, false);
      value(14 + i, FieldValue(14 + i), !margins);
    }
    TextCellOut(kLabelCol, Row(18), GetMessageText(1624, -20), kColorFace, kColorBlack, false);
    // The type of the sheet's lower corner serves as a yes/no flag here: 1 shows J, anything else
    // N.
    TextCellOut(kFieldCol, Row(18), YesNo(WorkArea.min.type == 1), kColorWhite, kColorBlack, false);
  }

  void Draw() {
    ClickArea& cancel = areas[1];
    ClickArea& ok = areas[2];
    // The frame drawing receives the areas for cancel and OK by reference. The layout that follows
    // fills items from 3 up and leaves these two alone.
    DrawDialogFrame(panel, GetMessageText(89, -40), false, cancel, ok);
    WorkspaceDialogLayout(areas);
    for (int b = 0; b < 4; ++b)
      IconButton(GetMessageText(774 + b, -18), areas[3 + b], kColorFace, kColorBlack, false);
    for (int item = 19; item <= 28; ++item) {
      const ClickArea& a = areas[item];
      FillBoxRGB(a.x1, a.y1, a.x2, a.y2,
                 ColorCodeToRGB(item == origin ? static_cast<ColorCode>(12) : kColorWhite));
    }
    DrawFields();
  }
};

// Y is accepted as well and stands for J, so the caller has to tell only N from the rest.
void EditLetter(char& letter, int row, std::uint8_t& code) {
  static const LetterChoices kChoices = {
      {{'J', "J"}, {'N', "N"}, {'Y', "J"}, {0, ""}, {0, ""}, {0, ""}}};
  EditLetterChoiceField(letter, kChoices, kFieldCol, row, code);
}

bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

}  // namespace

void WorkspaceDialogLayout(ClickArea* areas) {
  auto set = [&](int k, int x1, int y1, int x2, int y2) {
    areas[k] = ClickArea{1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
  };
  // Four buttons at 32 pixel intervals: the last runs from 266 to 292 and still fits above the
  // panel's lower edge at 301.
  for (int b = 0; b < 4; ++b)
    set(3 + b, kPanelX2 - 150, 170 + 32 * b, kPanelX2 - 8, 170 + 32 * b + 26);
  // The origin grid at the top right; the free-limits box left of it.
  const int gx = kPanelX2 - 150, gy = 82;
  for (int k = 0; k < 9; ++k)
    set(19 + k, gx + 56 * (k % 3), gy + 30 * (k / 3), gx + 56 * (k % 3) + 10,
        gy + 30 * (k / 3) + 10);
  set(kOriginFree, gx - 30, gy + 30, gx - 20, gy + 40);
  // The areas come from the same column and row as the text: item 18 covers x 192 to 272 and y 272
  // to 287.
  for (int item = kFirstField; item <= kLastField; ++item)
    set(item, kFieldCol * 8, Row(item) * 16, (kFieldCol + 10) * 8, Row(item) * 16 + 15);
}

bool AskConvertTextObjects() {
  int result = 0;
  ShowButtonMessageBox(GetMessageText(2885, -19),
                       GetMessageText(512, -39) + "\n(" + GetMessageText(348, -39) + ")?",
                       GetMessageText(2035, -20), "TextInGrafik", GetMessageText(1493, -16), "OK",
                       GetMessageText(609, -16), "Abbruch", 2, 3, result);
  // The first answer converts the text objects and goes on, the second goes on without converting,
  // and any other returns false, on which the caller gives up the move.
  if (result == 1) {
    TextObjectsToLayers(true);
    return true;
  }
  return result == 2;
}

void DrawHandMovePreview(const PathBounds2D& box, const std::vector<PathRecord>& records,
                         const PathRecord2D& at, float angle) {
  // The point at is where the box's lower left corner goes before turning. For a box from (0, 0)
  // to (10, 4) and the point (20, 5), everything shifts by (20, 5) and turns about (25, 7).
  const float dx = at.x - box.min.x, dy = at.y - box.min.y;
  const PathRecord2D centre{0, at.x + (box.max.x - box.min.x) / 2,
                            at.y + (box.max.y - box.min.y) / 2};
  const auto place = [&](float x, float y, float& px, float& py) {
    px = x + dx;
    py = y + dy;
    if (angle != 0) RotatePointAbout(px, py, centre, angle);
  };
  float px, py;
  // In XOR a second call with the same arguments removes the first picture, so callers must
  // remember exactly what they drew last.
  SetDrawMode(kRopXorPen, 12);
  SetLineStyle(4, 0x3333, 1);
  // The fifth point repeats the first to close the dashed box.
  const float cx[5] = {box.min.x, box.max.x, box.max.x, box.min.x, box.min.x};
  const float cy[5] = {box.min.y, box.min.y, box.max.y, box.max.y, box.min.y};
  for (int i = 0; i < 5; ++i) {
    place(cx[i], cy[i], px, py);
    if (i == 0)
      WorldMoveTo(px, py);
    else
      WorldLineTo(px, py);
  }
  SetLineStyle(0, 0xFFFF, 1);
  for (const PathRecord& r : records) {
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D:
        place(r.x, r.y, px, py);
        WorldLineTo(px, py);
        break;
      // Arcs are not drawn in the preview: the pen moves to the record's point so that the next
      // line starts there.
      case kPathMove:
      case kPathArc:
      case kPathRapid3D:
        place(r.x, r.y, px, py);
        WorldMoveTo(px, py);
        break;
      default:
        break;
    }
  }
  // Back to normal drawing, since later output would otherwise be combined with the screen in XOR.
  SetCopyPen();
}

void HandMoveDrawing() {
  PathBounds2D box;
  if (!DrawingExtents(box)) return;
  // The preview records are loaded once, before the loop, and reused for each redraw.
  const std::vector<PathRecord> preview = LoadHandMovePreview();
  const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
  MessageAreaPrompt(GetMessageText(6, -40) + " (" + GetMessageText(784, -20) +
                    " <F3>:+30° <F4>:-30°)");
  WaitMouseUp();
  // Keys pressed before the prompt must not turn the drawing.
  ClearKeyBuffer();
  TrackViewCursor();
  PathRecord2D at = CursorPoint;
  float angle = 0;
  // What stands on the screen, so that drawing it again in XOR removes it.
  PathRecord2D shownAt = at;
  float shownAngle = angle;
  DrawHandMovePreview(box, preview, shownAt, shownAngle);
  std::uint8_t buttons = 0;
  for (;;) {
    TrackViewCursor();
    buttons = GetMouseButtons();
    if (buttons != 0) break;
    bool changed = false;
    while (KeyPressed()) {
      const std::uint8_t k = ReadKey();
      // Function keys arrive as a 0 followed by a scan code. 61 is F3 and turns one way, 62 is F4
      // and turns the other; all other keys are read and dropped.
      if (k == 0 && KeyPressed()) {
        const std::uint8_t scan = ReadKey();
        if (scan == 61 || scan == 62) {
          angle = HandMoveTurn(angle, scan == 61);
          changed = true;
        }
      }
    }
    if (CursorPoint.x != at.x || CursorPoint.y != at.y) {
      at = CursorPoint;
      changed = true;
    }
    // Redrawn only after a change, which avoids flicker while the mouse rests. The old picture is
    // removed with the old values before these are replaced.
    if (changed) {
      DrawHandMovePreview(box, preview, shownAt, shownAngle);
      shownAt = at;
      shownAngle = angle;
      DrawHandMovePreview(box, preview, shownAt, shownAngle);
    }
    if (MainWindow)
      MainWindow->WaitMessage(10);
    else
      SleepMs(10);
  }
  // Takes the last preview off the screen, whichever button ended the loop.
  DrawHandMovePreview(box, preview, shownAt, shownAngle);
  WaitMouseUp();
  ClearMessageArea();
  // Only the left button carries out the move; with any other the drawing stays as it was.
  if (buttons != 2) return;
  // The preview's own shift and centre, so the drawing lands where the preview stood: a corner
  // going from (5, 5) to (20, 10) gives the offset (15, 5).
  const PathRecord2D offset{0, at.x - box.min.x, at.y - box.min.y};
  const PathRecord2D centre{0, at.x + w / 2, at.y + h / 2};
  // Text objects matter only when the drawing is turned; a plain move goes ahead without the
  // question.
  if (angle != 0 && HasTextObjects() && !AskConvertTextObjects()) return;
  MoveDrawingByHand(offset, angle, centre);
  RedrawMode(2);
}

void WorkspaceLimitsDialog() {
  HideCursor();
  // Pending records are written to the layer first, so that the steps after the dialog find them
  // there.
  FlushAuxVectorBufferToLayer();
  // The fields change the shared records at once, so these copies are the way back after a cancel
  // and also supply the old sheet for the undo state.
  const PathBounds2D savedArea = WorkArea;
  const FrameSettingsRecord savedFrame = FrameSettings;
  WorkspaceDialog d;
  d.panel.x1 = kPanelX1;
  d.panel.y1 = kPanelY1;
  d.panel.x2 = kPanelX2;
  d.panel.y2 = kPanelY2;
  d.panel.rows = static_cast<std::uint16_t>((kPanelY2 - kPanelY1) / 16 + 1);
  PanelOpen(d.panel);
  d.origin = OriginItemOf(WorkArea);
  d.Draw();
  SetArrowCursor();
  // Button 2 is plain OK and holds unless one of the buttons 3 to 6 is clicked.
  int item = kFirstField, button = 2;
  std::uint8_t code = 0;
  bool confirmed = false, cancelled = false;
  int direction = 1;
  while (!confirmed && !cancelled) {
    code = 0;
    // Items without a field are passed in the direction of travel: going down from 8 leads over 9
    // and 10 to 11, going up from 11 back to 8.
    if (item == 9 || item == 10) {
      if (!Free(d.origin)) {
        item += direction;
        continue;
      }
    }
    if (item >= 14 && item <= 17 && !(FrameSettings.flags & kMarginFrameBit)) {
      // With the margin frame off, the four margins are jumped in one go: 13 leads on to 18, and
      // 18 back to 13.
      item = direction > 0 ? 18 : 13;
      continue;
    }
    if (item >= kFirstField && item <= 10) {
      if (Free(d.origin)) {
        float v = WorkspaceDialog::FieldValue(item);
        EditRealField(v, kFieldCol, Row(item), kLimit, -kLimit, 3, code);
        WorkspaceDialog::SetFieldValue(item, v);
      } else {
        // The value is computed from the limits and written back through the chosen origin, which
        // decides how the limits follow the new width or height.
        float v = item == 7 ? d.Width() : d.Height();
        EditRealField(v, kFieldCol, Row(item), kLimit, -kLimit, 3, code);
        if (item == 7)
          SetSheetWidth(WorkArea, d.origin, v);
        else
          SetSheetHeight(WorkArea, d.origin, v);
      }
    } else if (item >= 11 && item <= 13) {
      const std::uint8_t bit = item == 11   ? kOriginMarkBit
                               : item == 12 ? kCentreLinesBit
                                            : kMarginFrameBit;
      char letter = (FrameSettings.flags & bit) ? 'J' : 'N';
      EditLetter(letter, Row(item), code);
      if (letter == 'N')
        FrameSettings.flags &= static_cast<std::uint8_t>(~bit);
      else
        FrameSettings.flags |= bit;
      // Switching the margin frame changes the colour of the margin rows, so the fields are drawn
      // again.
      if (item == 13) d.DrawFields();
    } else if (item >= 14 && item <= 17) {
      float v = WorkspaceDialog::FieldValue(item);
      EditRealField(v, kFieldCol, Row(item), kMarginMax, -kLimit, 3, code);
      WorkspaceDialog::SetFieldValue(item, v);
    } else if (item == 18) {
      char letter = WorkArea.min.type == 1 ? 'J' : 'N';
      EditLetter(letter, Row(item), code);
      WorkArea.min.type = letter == 'N' ? 0 : 1;
    }
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      int hit = -1;
      // The search starts at 1 because area 0 is not used. By now the field has already been
      // stored, so a click on OK includes what was just typed.
      for (int k = 1; k < kWorkspaceItems && hit < 0; ++k)
        if (Inside(d.areas[k], mx, my)) hit = k;
      WaitMouseUp();
      if (hit == 1) {
        cancelled = true;
      } else if (hit >= 2 && hit <= 6) {
        button = hit;
        confirmed = true;
      } else if (hit >= 19 && hit <= 28) {
        // Choosing the free limits leaves the sheet as it is and just opens its corners for
        // editing; a grid point also changes the work area.
        if (hit != kOriginFree) ChooseOriginItem(WorkArea, hit);
        d.origin = hit;
        d.Draw();
        // Items 7 to 10 may have changed their meaning, so editing starts again at the first.
        item = kFirstField;
      } else if (hit >= kFirstField && hit <= kLastField) {
        item = hit;
      }
      continue;
    }
    if (buttons != 0 || code == 3) {
      cancelled = true;
    } else if (code == 8) {
      // Code 8 confirms with whatever button is set, which without a click is plain OK.
      confirmed = true;
    } else if (code == 2 || code == 5) {
      direction = 1;
      item = std::min(item + 1, kLastField);
    } else if (code == 4) {
      direction = -1;
      item = std::max(item - 1, kFirstField);
    }
    if (ViewState == 2) {
      ViewState = 0;
      d.Draw();
    }
  }
  PanelClose(d.panel);
  // Put in order before the check, so that the size is tested on the normalised limits.
  NormaliseWorkArea(WorkArea);
  // A sheet that fails the check is treated like a cancel: both records go back and no undo state
  // is made.
  if (confirmed && !CheckSheetSize(WorkArea)) confirmed = false;
  if (!confirmed) {
    WorkArea = savedArea;
    FrameSettings = savedFrame;
    return;
  }
  // The undo generation holds the sheet as it was before the dialog.
  const PathBounds2D chosen = WorkArea;
  // The save reads the shared work area, so the old sheet is put in place for that one call and
  // the chosen one set again right after.
  WorkArea = savedArea;
  UndoSaveState(kUndoWorkArea | kUndoAllLayers | kUndoTextObjects);
  WorkArea = chosen;
  switch (button) {
    case 3:
      FitSheetToDrawing();
      break;
    case 4:
      // For both centring commands the new limits are applied first, then the drawing or the
      // origin is centred.
      ApplyWorkAreaLimits();
      CentreDrawingOnSheet();
      break;
    case 5:
      ApplyWorkAreaLimits();
      CentreSheetOrigin();
      break;
    case 6:
      HandMoveDrawing();
      break;
    default:
      ApplyWorkAreaLimits();
      RedrawView("", WorkArea, 2);
      break;
  }
}

}  // namespace pelo
