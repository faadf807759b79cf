/*
 * Lets the user turn an imported mesh about three angles and shows the result while he does so. A
 * thinned sample of the triangles is taken once at the start; after each change the outline is
 * drawn from it, and the mesh is rasterised afresh if a relief or rendered preview is on. The
 * angles live in StlImportState and are mirrored by the three steppers, which the dialog loop
 * keeps in step. The display flags are shared program state and outlast the dialog. The small
 * angle and flag functions hold the rules apart from the drawing.
 */
#include "relief/ui/stl_orientation_dialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/help_texts.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "dialogs/stepper.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/mesh_import_state.h"
#include "relief/mesh_raster.h"
#include "relief/relief_display.h"
#include "relief/relief_services.h"
#include "relief/stl_reader.h"

namespace pelo {

namespace {

// Counted in corner records, three to a triangle: 1500000 triangles make 4500000 records and are
// still sampled, one triangle more is not.
constexpr std::int64_t kSampleRecordLimit = 4500001;
constexpr float kAngleStep = 5;
constexpr int kHelpTopic = 3312;

// The state keeps degrees, MakeMeshTurn gets radians. The turn is made about the mesh centre.
MeshTurn TurnOf(const StlImportState& s) {
  const float degree = std::numbers::pi_v<float> / 180.0f;
  return MakeMeshTurn(s.centre, s.angles[0] * degree, s.angles[1] * degree, s.angles[2] * degree);
}

PathRecord Turned(const PathRecord& p, const MeshTurn& t) {
  float x = p.x, y = p.y, z = p.z;
  ApplyMeshTurn(t, x, y, z);
  return PathRecord{kPathDraw3D, x, y, z};
}

// Takes the turned corners into the box and draws the triangle seen from above: z counts for the
// box but not for the lines. The last line closes the triangle.
void DrawTurnedTriangle(const PathRecord* corners, const MeshTurn& s, PathBounds& box) {
  const PathRecord a = Turned(corners[0], s), b = Turned(corners[1], s), c = Turned(corners[2], s);
  for (const PathRecord& p : {a, b, c}) StlBoxTakeIn(box, p);
  WorldMoveTo(a.x, a.y);
  WorldLineTo(b.x, b.y);
  WorldLineTo(c.x, c.y);
  WorldLineTo(a.x, a.y);
}

// Draws the box edges, a cross through the centre and the triangles over them. The cross is not
// turned and so shows the original directions. Just the triangles enter the turned box; the
// corners of the mesh box would make it too large.
void DrawOutline(const StlImportState& s, PathBounds& turned) {
  const MeshTurn t = TurnOf(s);
  // The twelve edges of the mesh box, turned with the mesh.
  const PathRecord& lo = s.box.min;
  const PathRecord& hi = s.box.max;
  PathRecord corner[8];
  // The bits of i choose the corner: 1 takes the upper x, 2 the upper y and 4 the upper z. Corner
  // 5 is therefore upper x, lower y, upper z.
  for (int i = 0; i < 8; ++i)
    corner[i] = Turned(
        PathRecord{kPathDraw3D, i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}, t);
  SetColor(1);
  // An edge joins two corners that differ in one bit. Drawing it just from the corner where the
  // bit is clear gives each of the twelve edges once.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) {
        WorldMoveTo(corner[i].x, corner[i].y);
        WorldLineTo(corner[i | bit].x, corner[i | bit].y);
      }
  SetColor(12);
  WorldMoveTo(lo.x, s.centre.y);
  WorldLineTo(hi.x, s.centre.y);
  WorldMoveTo(s.centre.x, lo.y);
  WorldLineTo(s.centre.x, hi.y);
  SetColor(kColorBlack);
  if (!s.outlineFromFile) {
    for (std::size_t i = 0; i + 3 <= s.sample.size(); i += 3)
      DrawTurnedTriangle(&s.sample[i], t, turned);
    return;
  }
  FileRec file;
  SysAssign(file, kMeshTriangleFile);
  ResetQuiet(file, kStlTriangleBytes, 0);
  if (!file.isOpen()) return;
  // Room for 9999 triangles of three records. The file is read in units of a triangle, so got
  // counts triangles and the corners start at 3 * i. A read of fewer than 9999 is the last one.
  std::vector<PathRecord> block(3 * 9999);
  std::int32_t got = 0;
  do {
    BlockReadQuiet(file, block.data(), 9999, got);
    for (std::int32_t i = 0; i < got; ++i) DrawTurnedTriangle(&block[3 * i], t, turned);
  } while (got == 9999);
  CloseQuiet(file);
}

// The click areas and steppers are filled in by DrawDialog, which must have run before the loop
// tests them.
struct DialogLayout {
  Panel panel;
  Stepper steppers[3];
  ClickArea cancel{}, ok{}, display{}, help{};
};

// Also loads the steppers from state.angles, so an angle has to be stored there before a redraw or
// it is lost from the field.
void DrawDialog(DialogLayout& d, const StlImportState& state) {
  DrawButtonStyled(d.panel.x1, d.panel.y1, d.panel.x2, d.panel.y2, ReliefMessageText(2804, 30), 2);
  DrawCancelButton(d.panel.x2 - 26, d.panel.y1 + 4, d.cancel);
  DrawOkButton(d.panel.x2 - 48, d.panel.y1 + 4, d.ok);
  SetColor(kColorBlack);
  // The instruction in up to three lines across the panel; the steppers
  // follow below them and end above the buttons at the panel's foot.
  const std::vector<std::string> instruction =
      WrapToPixelWidth(ReliefMessageText(2182, -40), d.panel.x2 - d.panel.x1 - 16);
  for (std::size_t i = 0; i < instruction.size() && i < 3; ++i)
    TextOutStd(d.panel.x1 + 8, d.panel.y1 + 40 + 16 * static_cast<int>(i), instruction[i]);
  const int col = d.panel.x1 / 8 + 1;
  const int top = d.panel.y1 / 16;
  const std::string labels[3] = {ReliefMessageText(2364, 30), ReliefMessageText(2365, 30),
                                 ReliefMessageText(2904, 26) + " XZ"};
  for (int i = 0; i < 3; ++i) {
    Stepper& s = d.steppers[i];
    s.min = -360, s.max = 360, s.step = kAngleStep, s.decimals = 1;
    s.value = state.angles[i];
    // Each stepper takes four text rows: they start 6, 10 and 14 rows below the panel's top row.
    PlaceStepperInline(col, top + 6 + 4 * i, labels[i], s);
    // Three fields share the loop: a field is edited when it is clicked,
    // so that the wheel and the other steppers stay live meanwhile.
    s.fieldActive = 0;
  }
  const int y = d.panel.y2 - 30;
  // The two buttons share the width of the panel with a gap of 6 pixels at its middle.
  const int mid = (d.panel.x1 + d.panel.x2) / 2;
  d.display = {1, static_cast<std::int16_t>(d.panel.x1 + 6), static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(mid - 3), static_cast<std::int16_t>(y + 24)};
  d.help = {1, static_cast<std::int16_t>(mid + 3), static_cast<std::int16_t>(y),
            static_cast<std::int16_t>(d.panel.x2 - 6), static_cast<std::int16_t>(y + 24)};
  DrawIconButton(ReliefMessageText(1055, 16), "GRAFIKAlles", d.display, kColorFace, kColorBlack,
                 false);
  DrawIconButton(ReliefMessageText(1154, 16), "HILFE_W", d.help, kColorFace, kColorBlack, false);
}

void DrawPreviewsAndExtents(StlImportState& state) {
  std::string extents;
  DrawStlPreviews(state, StlDisplayFlags, extents);
  TextCellOut(1, 2, extents, kColorWhite, kColorBlack, false);
}

// Shows the button as pressed while the list is open. Leaving the list without a choice keeps the
// flags.
void DisplayMenu(DialogLayout& d) {
  DrawIconButton(ReliefMessageText(1055, 16), "GRAFIKAlles", d.display, kColorFace, kColorBlack,
                 true);
  SelectionList list;
  BuildStlDisplayList(list, StlDisplayFlags);
  ShowSelectionList(list);
  if (list.chosen >= 1 && list.chosen <= 3)
    StlDisplayFlags = StlDisplayFlagsAfterChoice(StlDisplayFlags, list.chosen);
  DrawIconButton(ReliefMessageText(1055, 16), "GRAFIKAlles", d.display, kColorFace, kColorBlack,
                 false);
}

}  // namespace

// Adds or takes off a single full turn, which is enough for inputs from -540 to 540: 185 becomes
// -175. Both 180 and -180 stay as they are.
float StlAngleWrapped(float degrees) {
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

// One wheel notch is 120. The division is in whole numbers, so a delta of 60 does nothing. 178
// degrees with a delta of 240 and a step of 5 gives 188 and comes back as -172.
float StlAngleAfterWheel(float degrees, int wheelDelta, float step) {
  return StlAngleWrapped(degrees + static_cast<float>(wheelDelta / 120) * step);
}

// The negated test also catches a value that is not a number: it compares false with everything
// and ends as -360.
float StlAngleTyped(float degrees) {
  if (!(degrees >= -360)) return -360;
  return std::min(degrees, 360.0f);
}

// Bit 1 is the outline, 2 the relief, 4 the rendering. Relief and rendering exclude each other,
// and switching off the last preview switches another on: from 1, entry 1 gives 4; from 2, entry 2
// gives 1. The outline survives a change between the others: from 3, entry 3 gives 5.
std::uint8_t StlDisplayFlagsAfterChoice(std::uint8_t flags, int entry) {
  switch (entry) {
    case 1:
      return flags == 1 ? 4 : static_cast<std::uint8_t>(flags ^ 1);
    case 2:
      if (flags & 2) return flags == 2 ? 1 : static_cast<std::uint8_t>(flags & ~2);
      return static_cast<std::uint8_t>(2 | (flags & 1));
    case 3:
      if (flags & 4) return flags == 4 ? 1 : static_cast<std::uint8_t>(flags & ~4);
      return static_cast<std::uint8_t>(4 | (flags & 1));
    default:
      return flags;
  }
}

// The step k means that each k-th triangle is kept; 0 means no sample at all. 300000 triangles
// give 2 and so 150000 in memory, 1200000 give 4 and so 300000.
int StlPreviewSampleStep(std::int64_t triangles) {
  if (3 * triangles >= kSampleRecordLimit) return 0;
  if (triangles <= 200000) return 1;
  if (triangles <= 500000) return 2;
  if (triangles <= 1000000) return 3;
  return 4;
}

// Fills the sample in memory, or sets outlineFromFile so that DrawOutline reads the triangles from
// disk at each drawing. If the file does not open, the sample stays empty and the flag off.
void BuildStlPreviewSample(const std::string& triangleName, StlImportState& state) {
  state.sample.clear();
  state.outlineFromFile = false;
  FileRec file;
  SysAssign(file, triangleName);
  ResetQuiet(file, kStlTriangleBytes, 0);
  if (!file.isOpen()) return;
  const int k = StlPreviewSampleStep(SysFileSize(file));
  if (k == 0) {
    state.outlineFromFile = true;
    CloseQuiet(file);
    return;
  }
  std::vector<PathRecord> block(3 * 9999);
  // Runs on across the blocks. A count restarted in each block would break the even spacing, as
  // 9999 is not divisible by 2 or 4.
  std::int64_t index = 0;
  std::int32_t got = 0;
  do {
    BlockReadQuiet(file, block.data(), 9999, got);
    for (std::int32_t i = 0; i < got; ++i, ++index)
      if (index % k == 0) state.sample.insert(state.sample.end(), &block[3 * i], &block[3 * i + 3]);
  } while (got == 9999);
  CloseQuiet(file);
}

// Without relief or rendering the view is just cleared. Otherwise the mesh is rasterised into the
// working relief at preview size, so the caller must have put the real one aside. The outline
// comes last and lies over the picture.
void DrawStlPreviews(StlImportState& state, std::uint8_t flags, std::string& extents) {
  if (!(flags & 6)) {
    ClearView();
  } else {
    MeshToReliefRaster(kMeshTriangleFile, state.cube, state.centre, state.angles[0],
                       state.angles[1], state.angles[2], kStlOrientationPreviewCells,
                       kStlOrientationPreviewCells);
    if ((flags & 4) && MeshImportHooks.refreshRender) MeshImportHooks.refreshRender();
    RedrawRelief();
  }
  PathBounds turned;
  StlBoxInit(turned);
  if (flags & 1) DrawOutline(state, turned);
  extents.clear();
  // The box grows with the triangles drawn by DrawOutline. With the outline off none is taken in,
  // and the text stays empty.
  if (turned.min.x <= turned.max.x)
    extents = "Ausdehnung X=" + RealToStr(7, 3, turned.max.x - turned.min.x) +
              "  Y=" + RealToStr(7, 3, turned.max.y - turned.min.y) +
              "  Z=" + RealToStr(7, 3, turned.max.z - turned.min.z);
}

// Returns 2 for OK and 3 for cancel. The angles start at 0 whatever the state held, and after a
// cancel they keep the last values shown, so the caller must go by the result.
int StlOrientationDialog(StlImportState& state) {
  for (float& a : state.angles) a = 0;
  BuildStlPreviewSample(kMeshTriangleFile, state);
  DialogLayout d;
  d.panel.x1 = SidePanelX;
  d.panel.x2 = ScreenMaxX;
  d.panel.y1 = static_cast<std::int16_t>(SidePanelRect.top + 86);
  d.panel.y2 = static_cast<std::int16_t>(SidePanelRect.top + 412);
  d.panel.rows = 21;
  PanelOpen(d.panel);
  DrawDialog(d, state);
  WaitMouseUp();
  ClearKeyBuffer();
  int result = 0;
  {
    // The previews overwrite the working relief and, rendered, its undo
    // copy; both come back when the dialog closes.
    ParkedWorkReliefs parked;
    // The previews are drawn in the area of the import cube. The old area is put back below, which
    // both ways out of the loop reach.
    const PathBounds2D keptArea = WorkArea;
    WorkArea = PathBounds2D{{kPathBoundsMin, state.cube.min.x, state.cube.min.y},
                            {kPathBoundsMax, state.cube.max.x, state.cube.max.y}};
    SetWorldWindow(WorkArea);
    DrawPreviewsAndExtents(state);
    // The stepper the wheel acts on: the first one to begin with, then the one whose value changed
    // last.
    int last = 0;
    bool redraw = false;
    while (result == 0) {
      // Esc cancels as the Abbruch button does; other keys stay for a field
      // being typed into.
      if (AskIfEscWaits([] { return true; }, EscOtherKeys::Keep)) {
        result = 3;
        break;
      }
      if (WheelDelta != 0) {
        Stepper& s = d.steppers[last];
        s.value = StlAngleAfterWheel(s.value, WheelDelta, s.step);
        DrawStepperValue(s);
        state.angles[last] = s.value;
        WheelDelta = 0;
        DrawPreviewsAndExtents(state);
      }
      // Stops at the first changed stepper, so that a pass draws the previews once for it.
      for (int i = 0; i < 3 && !redraw && result == 0; ++i) {
        Stepper& s = d.steppers[i];
        // A click into the field starts typing: a typed angle is only held
        // to the range, a stepped one is brought into -180 .. 180.
        TrackCursor();
        // Noted before the poll, because the changed value alone does not tell how it came about:
        // a typed 270 stays 270, a stepped 185 becomes -175.
        const bool typing = GetMouseButtons() == 2 && MouseInRect(s.areas[kStepperField]);
        StepperPoll(s, false);
        if (s.result == 2 || s.result == 3) {
          result = s.result;
          break;
        }
        if (s.value != state.angles[i]) {
          last = i;
          state.angles[i] = typing ? StlAngleTyped(s.value) : StlAngleWrapped(s.value);
          // The corrected angle goes back into the stepper; otherwise the two would differ at the
          // next pass and be taken for another change.
          s.value = state.angles[i];
          redraw = true;
        }
      }
      if (result == 0 && GetMouseButtons() == 2) {
        if (MouseInRect(d.cancel)) {
          result = 3;
        } else if (MouseInRect(d.ok)) {
          result = 2;
        } else if (MouseInRect(d.display)) {
          WaitMouseUp();
          DisplayMenu(d);
          redraw = true;
        } else if (MouseInRect(d.help)) {
          WaitMouseUp();
          ShowHelpTopic(kHelpTopic);
        }
      }
      if (redraw) {
        DrawPreviewsAndExtents(state);
        redraw = false;
      }
      if (ViewState != 0) {
        DrawDialog(d, state);
        ViewState = 0;
      }
      if (result == 0) DialogWait();
    }
    // A value typed into a field counts as it stands, held to the range.
    if (result == 2) {
      // A stepper that answers 2 leaves the loop before its value is compared with the state, so
      // the comparison is made up for here. After a cancel it is left out.
      for (int i = 0; i < 3; ++i) {
        if (d.steppers[i].value == state.angles[i]) continue;
        state.angles[i] = StlAngleTyped(d.steppers[i].value);
        redraw = true;
      }
      if (redraw) DrawPreviewsAndExtents(state);
    }
    WorkArea = keptArea;
  }
  PanelClose(d.panel);
  WaitMouseUp();
  return result;
}

// Entry k + 1 is the number StlDisplayFlagsAfterChoice expects, so the order here and its cases
// belong together.
void BuildStlDisplayList(SelectionList& list, std::uint8_t flags) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(1055, 29);
  const struct {
    int message;
    const char* key;
    bool on;
  } entries[] = {{3907, "RasterCut", (flags & 1) != 0},
                 {3905, "Relief", (flags & 2) != 0},
                 {3906, "RenderLicht", (flags & 4) != 0}};
  for (int k = 0; k < 3; ++k) {
    list.captions[k] = ReliefMessageText(entries[k].message, 39);
    list.iconNames[k] = entries[k].key;
    // A preview that is on: black on light blue; off: the list's black on grey.
    list.colours[k] = entries[k].on ? 0x61 : 1;
  }
}

}  // namespace pelo
