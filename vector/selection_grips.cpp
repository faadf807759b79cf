/*
 * Draws the frame grips of the floating selection and runs the mouse drags that scale or move it.
 * HandleGripClick finds the entry under the cursor, takes the grips off the screen and enters one
 * of two loops that last while the left button is down. The loops show only an XOR frame; the
 * selection file is changed once, after release, and the box and grips are then rebuilt from it.
 * Because grips and frame are drawn in XOR, each drawing must be matched by an identical one that
 * removes it.
 */
#include "vector/selection_grips.h"

#include <cmath>
#include <cstdlib>

#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/guide_lines.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"
#include "vector/selection_state.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

// Measured in screen pixels, so the pull of a guide feels the same at each zoom: at ScaleX = 5 it
// reaches 2 world units.
constexpr float kSnapPixels = 10;
constexpr std::int16_t kOutside = -10;
constexpr std::uint8_t kMouseLeft = 2;  // the button bit of MouseButtons

float SnapDistance() {
  // A distance of 0 switches snapping off, since a guide must be strictly closer than the
  // distance.
  return ScaleX > 0 ? kSnapPixels / ScaleX : 0;
}

// The record is read from the settings on each call, so a change to the guides takes effect even
// during a drag. guides is filled in also when the result is false.
bool GuidesAttract(ParGuideLines& guides) {
  guides = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
  return guides.Shown != 0 && guides.SnapSwitch != 0;
}

int Round(float v) {
  return static_cast<int>(std::lround(v));
}

// A world point strictly inside the world window on the screen; (-10, -10)
// outside.
void ToScreen(float x, float y, int& sx, int& sy) {
  if (x <= WorldMinX || x >= WorldMaxX || y <= WorldMinY || y >= WorldMaxY) {
    sx = sy = kOutside;
    return;
  }
  sx = ViewRect.left + Round((x - WorldMinX) * ScaleX);
  sy = ViewRect.bottom - Round((y - WorldMinY) * ScaleY);
}

// Edges outside the window are clamped, which also keeps them small enough for the 16-bit fields
// of GripRect. A low edge goes one pixel beyond the view, a high edge stops on its border. For a
// box wholly to the right, left becomes right + 1 and the rectangle is empty, so Contains cannot
// hit it.
int ScreenX(float x, bool low) {
  if (x < WorldMinX) return low ? ViewRect.left - 1 : ViewRect.left;
  if (x > WorldMaxX) return low ? ViewRect.right + 1 : ViewRect.right;
  return ViewRect.left + Round((x - WorldMinX) * ScaleX);
}

int ScreenY(float y, bool low) {
  if (y < WorldMinY) return low ? ViewRect.bottom + 1 : ViewRect.bottom;
  if (y > WorldMaxY) return low ? ViewRect.top - 1 : ViewRect.top;
  return ViewRect.bottom - Round((y - WorldMinY) * ScaleY);
}

// World y grows upwards and screen y downwards, so max.y supplies the top and min.y the bottom.
GripRect BoxScreenRect(const PathBounds2D& box) {
  return GripRect{1, static_cast<std::int16_t>(ScreenX(box.min.x, true)),
                  static_cast<std::int16_t>(ScreenY(box.max.y, false)),
                  static_cast<std::int16_t>(ScreenX(box.max.x, false)),
                  static_cast<std::int16_t>(ScreenY(box.min.y, true))};
}

void XorFill(const GripRect& g) {
  SetDrawMode(kRopXorPen, XorColor);
  for (int y = g.top; y <= g.bottom; ++y) DrawLine(g.left, y, g.right + 1, y);
  SetCopyPen();
}

// A second call with the same box removes the frame, so the drag loops call it with the old box
// before they change it.
void RubberFrame(const PathBounds2D& box) {
  const GripRect r = BoxScreenRect(box);
  SetDrawMode(kRopXorPen, XorColor);
  SetLineStyle(4, 0x3333, 1);
  DrawRectOutline(r.left, r.top, r.right, r.bottom);
  SetLineStyle(0, 0xFFFF, 1);
  SetCopyPen();
}

bool Contains(const GripRect& g, int x, int y) {
  return g.present && x >= g.left && x <= g.right && y >= g.top && y <= g.bottom;
}

// Lets the drag loops wait briefly instead of spinning while the mouse rests.
void Pause() {
  if (MainWindow)
    MainWindow->WaitMessage(10);
  else
    SleepMs(1);
}

void ScalingDrag(int grip, GripRect* grips, PathBounds2D& box) {
  const PathBounds2D start = box;
  PathBounds2D current = box;
  float fx = 1, fy = 1;
  PathRecord2D anchor{};
  RubberFrame(current);
  ClearKeyBuffer();
  const int column = grip % 3, row = grip / 3;
  int lastX = CrossX, lastY = CrossY;
  while (GetMouseButtons() & kMouseLeft) {
    TrackViewCursor();
    PathRecord2D p = CursorPoint;
    SnapPointToGuides(p);
    int sx, sy;
    ToScreen(p.x, p.y, sx, sy);
    // An edge grip reacts only to movement along its own axis, and movement that stays within one
    // screen pixel is ignored.
    const bool moved = (column != 1 && sx != lastX) || (row != 1 && sy != lastY);
    if (!moved) {
      Pause();
      continue;
    }
    lastX = sx;
    lastY = sy;
    // The result needs no test, because HandleGripClick sends the centre and boxes that are too
    // thin to MovingDrag.
    GripScaleFactors(grip, start, p.x, p.y, fx, fy, anchor);
    RubberFrame(current);
    // Each frame is computed from the box at the start of the drag, so rounding does not build up
    // over many mouse moves.
    current = ScaleBoxAbout(start, anchor, fx, fy);
    RubberFrame(current);
  }
  // The undo state has to be taken before TransformSelectionPoints rewrites the selection file.
  UndoSaveState(kUndoSelection);
  RubberFrame(current);
  if (fx != 1 || fy != 1) {
    TransformSelectionPoints(true, [&](float& x, float& y) {
      x = anchor.x + fx * (x - anchor.x);
      y = anchor.y + fy * (y - anchor.y);
    });
  }
  GetElementFileExtents(kSelectionFileName, true, box);
  BuildSelectionGrips(grips, box);
}

void MovingDrag(GripRect* grips, PathBounds2D& box, bool saveUndo) {
  const PathRecord2D start = CursorPoint;
  const PathBounds2D old = box;
  PathBounds2D current = box;
  RubberFrame(current);
  ClearKeyBuffer();
  float lastX = start.x, lastY = start.y;
  while (GetMouseButtons() & kMouseLeft) {
    TrackViewCursor();
    if (CursorPoint.x == lastX && CursorPoint.y == lastY) {
      Pause();
      continue;
    }
    lastX = CursorPoint.x;
    lastY = CursorPoint.y;
    float dx = CursorPoint.x - start.x, dy = CursorPoint.y - start.y;
    // The axis lock comes before the guides, so a guide can still shift the frame across the
    // locked axis.
    if (!CtrlNotHeld()) ConstrainMoveToAxis(dx, dy);
    RubberFrame(current);
    current = old;
    current.min.x += dx;
    current.max.x += dx;
    current.min.y += dy;
    current.max.y += dy;
    SnapRectToGuides(current);
    RubberFrame(current);
  }
  if (saveUndo) UndoSaveState(kUndoSelection);
  RubberFrame(current);
  // The offset is taken from the frame and not from the cursor, so it includes the axis lock and
  // the guide snap. A zero offset leaves the file alone.
  MoveSelectionFile(true, current.min.x - old.min.x, current.min.y - old.min.y);
  GetElementFileExtents(kSelectionFileName, true, box);
  BuildSelectionGrips(grips, box);
}

}  // namespace

void LoadGripSettings() {
  GripsEnabled = ParGetRecord<ParViewSettings>(kParViewSection).DrawingOption84;
}

// Entries run row by row from the top left: 0 is top left, 2 top right, 8 bottom right.
// GripScaleFactors decodes the same numbering, so the two must change together.
void BuildSelectionGrips(GripRect* grips, const PathBounds2D& box) {
  const float xs[3] = {box.min.x, (box.min.x + box.max.x) / 2, box.max.x};
  const float ys[3] = {box.max.y, (box.min.y + box.max.y) / 2, box.min.y};
  for (int k = 0; k < 9; ++k) {
    const int column = k % 3, row = k / 3;
    int sx, sy;
    ToScreen(xs[column], ys[row], sx, sy);
    // Grips are 7 pixels wide and the outer columns lie outside the box edge: for sx = 100 the
    // left column covers 93 to 99, the middle 97 to 103 and the right 101 to 107. A point outside
    // the window, at -10, yields only negative coordinates.
    const int left = column == 0 ? sx - 7 : column == 1 ? sx - 3 : sx + 1;
    const int top = row == 0 ? sy - 7 : row == 1 ? sy - 3 : sy + 1;
    grips[k] = GripRect{1, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(left + 6), static_cast<std::int16_t>(top + 6)};
  }
  // The box entry is set even with grips disabled, so that HandleGripClick still recognises a
  // press inside the box.
  grips[kGripBox] = BoxScreenRect(box);
  if (!GripsEnabled) return;
  for (int k = 0; k < 9; ++k)
    if (k != kGripCentre) XorFill(grips[k]);
}

// Building the grips draws them in XOR, so grips already on the screen must be hidden first, as
// DrawSelectionGrips does.
void ShowSelectionGrips(GripRect* grips, PathBounds2D& box) {
  if (SelectionActive && DatRecordCount(kSelectionFileName) > 0) {
    GetElementFileExtents(kSelectionFileName, true, box);
    BuildSelectionGrips(grips, box);
    SelectionGripsPending = 0;
    return;
  }
  for (int k = 0; k < kGripCount; ++k) grips[k].present = 0;
}

// Removes the grips by drawing them again, which works only if box, scale and world window are the
// same as when they were drawn. The present flag keeps absent grips from being drawn instead.
void HideSelectionGrips(GripRect* grips, const PathBounds2D& box) {
  if (!grips[kGripBox].present) return;
  BuildSelectionGrips(grips, box);
  for (int k = 0; k < kGripCount; ++k) grips[k].present = 0;
}

void DrawSelectionGrips() {
  HideSelectionGrips(SelectionGrips, SelectionBox);
  ShowSelectionGrips(SelectionGrips, SelectionBox);
}

// Uses the stored rectangles and not the box, so the grips are removed where they were drawn even
// if the scale or window has changed since.
void EraseTransformGrips() {
  if (!SelectionGrips[kGripBox].present) return;
  for (int k = 0; k < 9; ++k) {
    if (SelectionGrips[k].present && k != kGripCentre && GripsEnabled) XorFill(SelectionGrips[k]);
    SelectionGrips[k].present = 0;
  }
  SelectionGrips[kGripBox].present = 0;
}

bool HandleGripClick(GripRect* grips, PathBounds2D& box, bool saveUndo) {
  if (!ShiftNotHeld() || !grips[kGripBox].present || !(MouseButtons & kMouseLeft)) return false;
  int hit = -1;
  // The first match wins, so a grip takes precedence over the box, which is the last entry.
  for (int k = 0; k < kGripCount && hit < 0; ++k)
    if (Contains(grips[k], CrossX, CrossY)) hit = k;
  if (hit < 0) return false;
  // With grips disabled the press is reported as handled, but no drag starts.
  if (!GripsEnabled) return true;
  HideCursor();
  // Scaling divides by the box's width and height, so a box too thin in either direction can only
  // be moved, whichever grip is pressed.
  const bool thin =
      box.max.x - box.min.x < kGripMinimumSize || box.max.y - box.min.y < kGripMinimumSize;
  // The grips come off the screen while the rubber frame is dragged.
  HideSelectionGrips(grips, box);
  if (hit == kGripCentre || hit == kGripBox || thin)
    MovingDrag(grips, box, saveUndo);
  else
    ScalingDrag(hit, grips, box);
  return true;
}

bool HandleGripClick() {
  return HandleGripClick(SelectionGrips, SelectionBox, true);
}

bool IsNearGuideLine() {
  ParGuideLines guides;
  if (!GuidesAttract(guides)) return false;
  // Snapping works on a copy, so the cursor itself stays put. dx and dy come back equal to
  // distance when no guide is closer, which is what the comparison relies on.
  PathRecord2D p = CursorPoint;
  float dx, dy;
  const float distance = SnapDistance();
  SnapToGuideLines(guides, p, dx, dy, distance);
  return dx < distance || dy < distance;
}

void SnapPointToGuides(PathRecord2D& point) {
  ParGuideLines guides;
  if (!GuidesAttract(guides)) return;
  float dx, dy;
  SnapToGuideLines(guides, point, dx, dy, SnapDistance());
}

}  // namespace pelo
