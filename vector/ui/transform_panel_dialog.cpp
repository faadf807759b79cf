/*
 * Lets the user set up a move, turn, scale, resize or slant of the selection in the side panel and
 * hands the chosen values to the code that applies them. A loop alternates between editing one
 * numeric field and handling the mouse press or key that ended it, and each change goes into one
 * working state drawn from and written to by the panel struct. Values of a mode are stored before
 * the mode, sub-mode or reference point changes and reloaded afterwards, so switching about does
 * not mix them up. Areas are laid out afresh on each full draw, and hit tests use that same array.
 */
#include "vector/ui/transform_panel_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/number_fields.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/element_extents.h"
#include "vector/selection_grips.h"
#include "vector/selection_state.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

constexpr int kPanelHeight = 342;
constexpr ColorCode kMarkColour = 12;
const char* const kModeBitmaps[5] = {"UmfPosit", "UmfDreh", "SkalierProz", "UmfGroesse",
                                     "UmfNeigen"};

// The panel top is rounded up to a multiple of 16 because the value fields are placed by text row:
// a side panel top of 50 gives 64, while 48 stays 48.
int PanelTop() {
  return (SidePanelRect.top + 15) / 16 * 16;
}

// Text row of value row i (0 X, 1 Y, 2 Z).
int ValueRow(int i) {
  // Text rows are 16 pixels high. With the panel top at 64 the three values stand on rows 9, 11
  // and 13, and the layout multiplies these rows by 16 to place the matching click areas.
  return PanelTop() / 16 + 5 + 2 * i;
}

int FieldCol() {
  // Text columns are 8 pixels wide, so a side panel at x 800 puts the fields at column 106, pixel
  // 848.
  return SidePanelX / 8 + 6;
}

// Remembers the values of each mode while another one is shown. The first member of each record is
// its type and stays 0; the values sit in x and y. The percentages start at 100, which leaves the
// size as it is.
struct Kept {
  PathRecord2D offset{0, 0, 0};
  float angle = 0;
  PathRecord2D relativeCentre{0, 0, 0};
  PathRecord2D absoluteCentre{0, 0, 0};
  PathRecord2D percent{0, 100, 100};
  PathRecord2D size{0, 0, 0};
  PathRecord2D slant{0, 0, 0};
};

// The working copy of the dialog: Draw, Step and Edit act on s, and the caller's state is replaced
// only when the loop has ended.
struct TransformPanel {
  Panel panel;
  ClickArea areas[kTransformPanelAreas] = {};
  TransformPanelValues s{};
  PathBounds2D box{};
  Kept kept;
  bool proportional = false;
  bool duplicateShown = true;

  float step() const {
    return s.mode == kTransformRotate || s.mode == kTransformPercent ? 1.0f : 0.1f;
  }
  // Turning needs a third row, since X holds the angle and Y and Z the centre; the other modes use
  // X and Y alone.
  int rows() const { return s.mode == kTransformRotate ? 3 : 2; }
  float* value(int i) { return i == 0 ? &s.X : i == 1 ? &s.Y : &s.Z; }
  // The limit counts in both directions. When turning, only row 0 is an angle and stops at 360;
  // the centre in rows 1 and 2 may reach 10000 like a position.
  float limit(int i) const {
    if (i == 0 && s.mode == kTransformRotate) return 360;
    if (s.mode == kTransformSlant) return 45;
    return 10000;
  }

  // The values of the mode being left are kept, those of the new mode
  // loaded.
  void Keep() {
    // Files the values under the current mode and sub-mode, so it has to run before either
    // changes. An absolute position is not kept, because Load works it out again from the box and
    // the reference point.
    switch (s.mode) {
      case kTransformPosition:
        if (s.subMode == kTransformRelative) kept.offset = {0, s.X, s.Y};
        break;
      case kTransformRotate:
        kept.angle = s.X;
        (s.subMode == kTransformRelative ? kept.relativeCentre : kept.absoluteCentre) = {0, s.Y,
                                                                                         s.Z};
        break;
      case kTransformPercent:
        kept.percent = {0, s.X, s.Y};
        break;
      case kTransformSize:
        kept.size = {0, s.X, s.Y};
        break;
      case kTransformSlant:
        kept.slant = {0, s.X, s.Y};
        break;
      default:
        break;
    }
  }
  // Counterpart of Keep, run after the mode, sub-mode or reference point has changed. Z is cleared
  // first, as only the turn mode fills it.
  void Load() {
    PathRecord2D v{0, 0, 0};
    s.Z = 0;
    switch (s.mode) {
      case kTransformPosition:
        v = s.subMode == kTransformAbsolute ? TransformReferencePoint(box, s.reference)
                                            : kept.offset;
        break;
      case kTransformRotate: {
        const PathRecord2D c =
            s.subMode == kTransformRelative ? kept.relativeCentre : kept.absoluteCentre;
        // Spreads the record over three rows: angle 30 about centre (5, 8) becomes X 30, Y 5 and Z
        // 8, the reverse of what Keep packs.
        v = {0, kept.angle, c.x};
        s.Z = c.y;
        break;
      }
      case kTransformPercent:
        v = kept.percent;
        break;
      case kTransformSize:
        v = kept.size;
        break;
      case kTransformSlant:
        v = kept.slant;
        break;
      default:
        break;
    }
    s.X = v.x;
    s.Y = v.y;
  }

  void DrawValue(int i) {
    if (i >= rows()) return;
    TextCellOut(FieldCol(), ValueRow(i), RealToStr(10, 3, *value(i)), kColorWhite, kColorBlack,
                false);
  }

  void Draw() {
    const int x1 = panel.x1, x2 = panel.x2, y1 = panel.y1;
    FillBoxRGB(x1, y1, x2, panel.y2, ColorCodeToRGB(kColorFace));
    DrawCaptionBarBlue(x1, y1, x2, y1 + 22, GetMessageText(1004, -20));
    // The layout enables its areas again, so it must come before the loop below that switches off
    // the buttons and fields the mode does not use.
    TransformPanelLayout(duplicateShown, areas);
    DrawCancelButton(areas[kAreaCancel].x1, areas[kAreaCancel].y1, areas[kAreaCancel]);
    for (int m = 0; m < 5; ++m)
      DrawIconOnlyButton(kModeBitmaps[m], areas[kAreaFirstMode + m], kColorFace, s.mode == m + 1);
    const int nameRow = ValueRow(0) - 2;
    // Modes count from 1 to 5, so their names are messages 999 to 1003.
    TextCellOut(x1 / 8 + 2, nameRow, GetMessageText(998 + s.mode, -20), kColorFace, kColorBlack,
                false);
    for (int i = 0; i < 3; ++i) {
      ClickArea& minus = areas[kAreaFirstRow + 3 * i];
      ClickArea& field = areas[kAreaFirstRow + 3 * i + 1];
      ClickArea& plus = areas[kAreaFirstRow + 3 * i + 2];
      const bool used = i < rows();
      // In percent mode the button on the right mirrors and there is nothing to step down, so the
      // minus button is off. A disabled area is passed over by the hit test as well.
      minus.enabled = used && s.mode != kTransformPercent;
      field.enabled = plus.enabled = used;
      if (!used) continue;
      static const char* const kLabels[3][3] = {{"X", "Y", ""}, {"", "X", "Y"}, {"H", "V", ""}};
      // Picks the label set: turning has a message text for the angle and X and Y for the centre,
      // slanting has H and V, the rest X and Y.
      const int set = s.mode == kTransformRotate ? 1 : s.mode == kTransformSlant ? 2 : 0;
      const std::string label = set == 1 && i == 0 ? GetMessageText(2872, -3) : kLabels[set][i];
      TextCellOut(FieldCol() - 3, ValueRow(i), label, kColorFace,
                  s.mode == kTransformRotate && i > 0 ? kMarkColour : kColorBlack, false);
      if (minus.enabled) DrawIconOnlyButton("StepMinus", minus, kColorFace, false);
      const char* plusIcon =
          s.mode == kTransformPercent ? (i == 0 ? "Spiegeln" : "SpiegelnY") : "StepPlus";
      DrawIconOnlyButton(plusIcon, plus, kColorFace, false);
      DrawValue(i);
    }
    // The toggle shows the sub-mode for position, turn and slant, and the proportional switch for
    // percent and size. For slanting it is grey, and a click on it changes nothing.
    int toggle = 0;
    if (s.mode == kTransformPosition || s.mode == kTransformRotate)
      toggle = s.subMode == kTransformRelative ? 337 : 336;
    else if (s.mode == kTransformSlant)
      toggle = s.subMode == kTransformRelative ? 337 : 336;
    else
      toggle = proportional ? 2817 : 2818;
    IconButton(GetMessageText(toggle, -18), areas[kAreaToggle], kColorFace,
               s.mode == kTransformSlant ? kColorGrey : kColorBlack, false);
    const ClickArea& first = areas[kAreaFirstReference];
    DrawResourceBitmap(
        x1 + 8, first.y1 - 2, 40, 16,
        s.mode == kTransformRotate || s.mode == kTransformSlant ? "UMFGrad" : "UMFPos", kSrcCopy);
    DrawResourceBitmap(first.x1 - 4, first.y1 - 4, 74, 54, "UMFBezug", kSrcCopy);
    for (int k = 0; k < 9; ++k) {
      const ClickArea& a = areas[kAreaFirstReference + k];
      FillBoxRGB(a.x1, a.y1, a.x2, a.y2,
                 ColorCodeToRGB(k + 1 == s.reference ? kMarkColour : kColorWhite));
    }
    if (duplicateShown)
      DrawIconButton(GetMessageText(1005, -18), "UmfDupliz", areas[kAreaDuplicate], kColorFace,
                     kColorBlack, false);
    DrawIconButton(GetMessageText(1006, -18), "Mass", areas[kAreaApply], kColorFace, kColorBlack,
                   false);
  }

  // The order matters: Keep must still see the old mode, Load the new one, and Draw the loaded
  // values.
  void ChangeMode(int mode) {
    Keep();
    s.mode = static_cast<std::uint8_t>(mode);
    Load();
    Draw();
  }

  // A step or mirror button of row i.
  void Step(int i, int direction) {
    // The value is clamped before a linked size is worked out. At the limit of 10000 a further
    // step up gives a difference of 0, so the other size stays where it is too.
    float* v = value(i);
    const float before = *v;
    *v = std::clamp(StepTransformValue(s.mode, *v, step(), direction), -limit(i), limit(i));
    if (proportional && (s.mode == kTransformPercent || s.mode == kTransformSize) && i < 2) {
      float* other = value(1 - i);
      *other = s.mode == kTransformPercent ? StepTransformValue(s.mode, *other, step(), direction)
                                           : *other + (*v - before);
      DrawValue(1 - i);
    }
    DrawValue(i);
    WaitMouseUp();
  }

  // The user edits a copy, so that with linked values ProportionalEdit receives the pair as it was
  // before together with the new number. Without the link the copy is simply taken over. The code
  // tells the main loop how the field was left.
  void Edit(int i, std::uint8_t& code) {
    float* v = value(i);
    const float before = *v;
    float edited = *v;
    EditRealField(edited, FieldCol(), ValueRow(i), limit(i), -limit(i), 3, code);
    if (proportional && (s.mode == kTransformPercent || s.mode == kTransformSize) && i < 2) {
      *v = before;
      ProportionalEdit(*v, *value(1 - i), edited);
      DrawValue(1 - i);
    } else {
      *v = edited;
    }
    DrawValue(i);
  }
};

// The edges belong to the area, and a disabled area never matches.
bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

}  // namespace

void TransformPanelLayout(bool duplicateShown, ClickArea* areas) {
  const int x1 = SidePanelX, x2 = ScreenMaxX, y1 = PanelTop();
  auto set = [&](int k, int ax1, int ay1, int ax2, int ay2) {
    areas[k] = ClickArea{1, static_cast<std::int16_t>(ax1), static_cast<std::int16_t>(ay1),
                         static_cast<std::int16_t>(ax2), static_cast<std::int16_t>(ay2)};
  };
  set(kAreaTitle, x1, y1, x2 - 26, y1 + 22);
  set(kAreaCancel, x2 - 24, y1, x2 - 2, y1 + 22);
  // Integer division: a panel from 800 to 1003 gives fifths of 40 pixels, and the remaining 3 stay
  // free at the right edge.
  const int fifth = (x2 - x1) / 5;
  for (int m = 0; m < 5; ++m)
    set(kAreaFirstMode + m, x1 + m * fifth, y1 + 26, x1 + (m + 1) * fifth - 1, y1 + 52);
  for (int i = 0; i < 3; ++i) {
    // The step buttons start 4 pixels above the field's text row and end 5 below it, which centres
    // them on the 16 pixel field.
    const int y = ValueRow(i) * 16 - 4;
    set(kAreaFirstRow + 3 * i, x1 + 4, y, x1 + 28, y + 24);
    set(kAreaFirstRow + 3 * i + 1, FieldCol() * 8, ValueRow(i) * 16, (FieldCol() + 10) * 8,
        ValueRow(i) * 16 + 15);
    set(kAreaFirstRow + 3 * i + 2, x2 - 28, y, x2 - 4, y + 24);
  }
  const int toggleY = ValueRow(2) * 16 + 24;
  set(kAreaToggle, x1 + 8, toggleY, x2 - 8, toggleY + 22);
  const int gx = x1 + 60, gy = toggleY + 48;
  // The nine points run row by row: k 5 is column 2 of row 1, at gx + 56 and gy + 20. The
  // reference number is k + 1, here 6.
  for (int k = 0; k < 9; ++k)
    set(kAreaFirstReference + k, gx + 28 * (k % 3), gy + 20 * (k / 3), gx + 28 * (k % 3) + 10,
        gy + 20 * (k / 3) + 10);
  // Everything hangs on the panel top: the toggle lies 168 below it, the grid 216 and these
  // buttons 280, so the apply button ends at 338, inside the panel height of 342. Moving a row
  // means checking that sum again.
  const int buttonsY = gy + 64;
  set(kAreaDuplicate, x1 + 8, buttonsY, x2 - 8, buttonsY + 26);
  if (!duplicateShown) areas[kAreaDuplicate].enabled = 0;
  set(kAreaApply, x1 + 8, buttonsY + 32, x2 - 8, buttonsY + 58);
}

bool RunTransformPanel(const PathBounds2D& box, TransformPanelValues& state, bool duplicateShown) {
  HideCursor();
  TransformPanel t;
  t.s = state;
  t.box = box;
  t.duplicateShown = duplicateShown;
  // The centre for an absolute turn starts in the middle of the box and the size with the box's
  // own width and height. The kept values live only as long as this call.
  t.kept.absoluteCentre = {0, (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
  t.kept.size = {0, box.max.x - box.min.x, box.max.y - box.min.y};
  t.panel.x1 = SidePanelX;
  t.panel.x2 = ScreenMaxX;
  t.panel.y1 = static_cast<std::int16_t>(PanelTop());
  t.panel.y2 = static_cast<std::int16_t>(PanelTop() + kPanelHeight);
  t.panel.rows = static_cast<std::uint16_t>(kPanelHeight / 16 + 1);
  PanelOpen(t.panel);
  t.Load();
  t.Draw();
  CursorType = 4;
  SetArrowCursor();
  int field = 0;
  std::uint8_t code = 0;
  bool finished = false, cancelled = false;
  while (!finished && !cancelled) {
    // The field number is held to the rows of the current mode, as turning has three and the
    // others two.
    t.Edit(std::min(field, t.rows() - 1), code);
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    // The left button is looked up in the areas; any other button cancels, as does code 3 from the
    // field.
    if (buttons == 2) {
      code = 0;
      int hit = -1;
      for (int k = 0; k < kTransformPanelAreas && hit < 0; ++k)
        if (Inside(t.areas[k], mx, my)) hit = k;
      if (hit == kAreaTitle) {
        PanelDrag(t.panel);
        t.Draw();
      } else if (hit == kAreaCancel) {
        cancelled = true;
      } else if (hit >= kAreaFirstMode && hit < kAreaFirstRow) {
        t.ChangeMode(hit - kAreaFirstMode + 1);
        field = 0;
      } else if (hit >= kAreaFirstRow && hit < kAreaToggle) {
        // Each row owns three areas in sequence: hit 11 is offset 4, which gives row 1 and part 1,
        // the field itself. Parts 0 and 2 step down and up.
        const int row = (hit - kAreaFirstRow) / 3, part = (hit - kAreaFirstRow) % 3;
        if (part == 1)
          field = row;
        else
          t.Step(row, part == 0 ? -1 : 1);
      } else if (hit == kAreaToggle) {
        if (t.s.mode == kTransformPosition || t.s.mode == kTransformRotate) {
          t.Keep();
          t.s.subMode = t.s.subMode == kTransformRelative ? kTransformAbsolute : kTransformRelative;
          t.Load();
        } else if (t.s.mode == kTransformPercent || t.s.mode == kTransformSize) {
          t.proportional = !t.proportional;
        }
        t.Draw();
      } else if (hit >= kAreaFirstReference && hit < kAreaDuplicate) {
        // Keep and Load around the change matter for an absolute position, which Load takes from
        // the newly chosen point of the box; other values come back as they were.
        t.Keep();
        t.s.reference = static_cast<std::uint8_t>(hit - kAreaFirstReference + 1);
        t.Load();
        t.Draw();
      } else if (hit == kAreaDuplicate) {
        t.s.finish = kFinishDuplicate;
        finished = true;
      } else if (hit == kAreaApply) {
        t.s.finish = kFinishApply;
        finished = true;
      }
      if (!finished && !cancelled) WaitMouseUp();
    } else if (buttons != 0) {
      cancelled = true;
    } else if (code == 3) {
      cancelled = true;
    } else if (code == 2 || code == 5) {
      field = std::min(field + 1, t.rows() - 1);
    } else if (code == 4) {
      field = std::max(field - 1, 0);
    } else if (code == 0 || code == 7) {
      field = 0;
    } else if (code == 6) {
      field = t.rows() - 1;
    }
    // A view state of 2 asks for a full redraw; it is set back to 0 so that the panel is drawn
    // just once for it.
    if (ViewState == 2) {
      ViewState = 0;
      code = 0;
      t.Draw();
    }
  }
  // The state goes back after a cancel too, so mode and values are there for the next call; the
  // return value alone tells the caller whether to apply them.
  state = t.s;
  PanelClose(t.panel);
  return finished;
}

void TransformSelectionPanel(PathBounds2D& box, bool duplicateShown) {
  // Without an active selection or with an empty selection file nothing opens and box keeps its
  // value.
  if (!SelectionActive || DatRecordCount(kSelectionFileName) <= 0) return;
  GetElementFileExtents(kSelectionFileName, true, box);
  if (RunTransformPanel(box, TransformPanelState, duplicateShown)) {
    ApplySelectionTransform(TransformPanelState, box);
    // The extents are measured a second time because the transform may have moved or resized the
    // selection.
    GetElementFileExtents(kSelectionFileName, true, box);
  }
  WaitMouseUp();
}

void TransformSelectionPanel() {
  TransformSelectionPanel(SelectionBox, true);
}

}  // namespace pelo
