/*
 * Holds the geometry of dragging a selection and applies the result to its file. GripScaleFactors
 * turns a cursor position into factors and an anchor, and ScaleBoxAbout applies them to a box for
 * the preview. Changes to the stored points all go through TransformSelectionPoints, which erases,
 * rewrites and redraws the selection. The guide functions share one nearest-guide search whose
 * distance result equals the given limit when nothing was found, and their callers depend on that.
 */
#include "vector/selection_transform.h"

#include <cmath>
#include <cstring>

#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

constexpr ColorCode kSelectionColour = 12;
constexpr float kSnapPixels = 10;

// The nearest guide of a list ended by the first unused value; an earlier
// one wins a tie. False when none is strictly closer than distance.
bool NearestGuide(const float* list, float value, float distance, float& guide, float& found) {
  found = distance;
  bool any = false;
  // The first unused slot ends the list, so guides stored after a gap are not seen.
  for (int i = 0; i < kGuideLineSlots && list[i] > kUnusedGuideLine; ++i) {
    const float d = std::fabs(list[i] - value);
    if (d < found) {
      found = d;
      guide = list[i];
      any = true;
    }
  }
  return any;
}

// Of low edge, centre and high edge, the one to snap: its index 0, 1 or 2.
int SnapChoice(float dLow, float dCentre, float dHigh) {
  // Ties go to the later index: distances 1, 5, 1 choose 2. If all three equal the limit, 2 is
  // returned as well, and the caller's test against distance then prevents a shift.
  if (dLow >= dCentre) return dCentre >= dHigh ? 2 : 1;
  return dLow >= dHigh ? 2 : 0;
}

}  // namespace

// Records of other types pass through TransformSelectionPoints unchanged.
bool IsSelectionPointRecord(std::uint8_t type) {
  switch (type) {
    case kPathDraw:
    case kPathMove:
    case kPathDraw3D:
    case kPathRapid3D:
    case kPathBezier1:
    case kPathBezier2:
    case kPathBezierEnd:
    case kPathDrawPoint:
    case kPathCorner:
    case 25:
    case 26:
      return true;
    default:
      return false;
  }
}

void TransformSelectionPoints(bool eraseFirst, const std::function<void(float& x, float& y)>& map) {
  HideCursor();
  // Erasing draws the old points in the background colour, so it must happen before the file is
  // rewritten and those points are lost.
  if (eraseFirst) DrawPathFile(kSelectionFileName, kRopCopyPen, WorkAreaColor, kDrawIgnoreColors);
  PathFileRewrite(kSelectionFileName, [&](PathRecord* records, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
      PathRecord& r = records[i];
      if (!IsSelectionPointRecord(r.type)) continue;
      float x = r.x, y = r.y;
      map(x, y);
      r.x = x;
      r.y = y;
    }
  });
  DrawPathFile(kSelectionFileName, kRopCopyPen, kSelectionColour, 0);
}

void MoveSelectionFile(bool eraseFirst, float dx, float dy) {
  // Without an offset the file is neither rewritten nor redrawn.
  if (dx == 0 && dy == 0) return;
  TransformSelectionPoints(eraseFirst, [&](float& x, float& y) {
    x += dx;
    y += dy;
  });
}

bool GripScaleFactors(int grip, const PathBounds2D& box, float cursorX, float cursorY, float& fx,
                      float& fy, PathRecord2D& anchor) {
  // The factors are reset first, so a rejected grip or box leaves a neutral scaling of 1; anchor
  // is then not written.
  fx = fy = 1;
  const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  if (grip < 0 || grip > kGripBottomRight || grip == kGripCentre) return false;
  if (width < kGripMinimumSize || height < kGripMinimumSize) return false;
  const int column = grip % 3, row = grip / 3;
  anchor = PathRecord2D{0, (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
  // The edge opposite the grip stays fixed. For a box from 10 to 30 with its right grip at 40, fx
  // is 30 / 20 = 1.5 about 10. A cursor beyond the fixed edge gives a negative factor, which
  // mirrors the selection.
  if (column == 2) {
    fx = (cursorX - box.min.x) / width;
    anchor.x = box.min.x;
  } else if (column == 0) {
    fx = (box.max.x - cursorX) / width;
    anchor.x = box.max.x;
  }
  if (row == 0) {
    fy = (cursorY - box.min.y) / height;
    anchor.y = box.min.y;
  } else if (row == 2) {
    fy = (box.max.y - cursorY) / height;
    anchor.y = box.max.y;
  }
  // A corner uses the factor of smaller magnitude for both axes, sign included: 1.5 and -1.2 give
  // -1.2 twice.
  if (column != 1 && row != 1) fx = fy = std::fabs(fx) <= std::fabs(fy) ? fx : fy;
  return true;
}

PathBounds2D ScaleBoxAbout(const PathBounds2D& box, const PathRecord2D& anchor, float fx,
                           float fy) {
  PathBounds2D out = box;
  const float x1 = anchor.x + (box.min.x - anchor.x) * fx;
  const float x2 = anchor.x + (box.max.x - anchor.x) * fx;
  const float y1 = anchor.y + (box.min.y - anchor.y) * fy;
  const float y2 = anchor.y + (box.max.y - anchor.y) * fy;
  // A negative factor swaps the edges, so they are sorted again: 10 to 30 about 10 with -0.5 gives
  // 10 and 0, stored as 0 to 10.
  out.min.x = std::fmin(x1, x2);
  out.max.x = std::fmax(x1, x2);
  out.min.y = std::fmin(y1, y2);
  out.max.y = std::fmax(y1, y2);
  return out;
}

void ConstrainMoveToAxis(float& dx, float& dy) {
  // The larger movement survives, and dx wins a tie: 3 and -5 become 0 and -5.
  if (std::fabs(dx) < std::fabs(dy))
    dx = 0;
  else
    dy = 0;
}

void SnapToGuideLines(const ParGuideLines& guides, PathRecord2D& point, float& dx, float& dy,
                      float distance) {
  float xs[kGuideLineSlots], ys[kGuideLineSlots];
  std::memcpy(xs, &guides.X, sizeof xs);
  std::memcpy(ys, &guides.Y, sizeof ys);
  float guide = 0;
  // The axes are handled separately, so a point near a guide in both directions lands on their
  // crossing. Its type changes only when a guide was found.
  if (NearestGuide(xs, point.x, distance, guide, dx)) {
    point.x = guide;
    point.type = kPathDraw;
  }
  if (NearestGuide(ys, point.y, distance, guide, dy)) {
    point.y = guide;
    point.type = kPathDraw;
  }
}

void SnapRectToGuideLines(const ParGuideLines& guides, PathBounds2D& box, float distance) {
  const float values[2][3] = {{box.min.x, (box.min.x + box.max.x) / 2, box.max.x},
                              {box.min.y, (box.min.y + box.max.y) / 2, box.max.y}};
  float lists[2][kGuideLineSlots];
  std::memcpy(lists[0], &guides.X, sizeof lists[0]);
  std::memcpy(lists[1], &guides.Y, sizeof lists[1]);
  float shift[2] = {0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float* list = lists[axis];
    float snapped[3], d[3];
    for (int k = 0; k < 3; ++k) {
      snapped[k] = values[axis][k];
      NearestGuide(list, values[axis][k], distance, snapped[k], d[k]);
    }
    // Only the closest of the two edges and the centre decides, and the whole box shifts by its
    // offset, so the size is kept. With x from 10 to 30, a guide at 21 and a limit of 2, the
    // centre at 20 is 1 away and the box becomes 11 to 31.
    const int k = SnapChoice(d[0], d[1], d[2]);
    if (d[k] < distance) shift[axis] = snapped[k] - values[axis][k];
  }
  box.min.x += shift[0];
  box.max.x += shift[0];
  box.min.y += shift[1];
  box.max.y += shift[1];
}

void SnapRectToGuides(PathBounds2D& box) {
  const auto guides = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
  // The scale test comes before the division that turns the pixel limit into world units.
  if (!guides.Shown || !guides.SnapSwitch || !(ScaleX > 0)) return;
  SnapRectToGuideLines(guides, box, kSnapPixels / ScaleX);
}

}  // namespace pelo
