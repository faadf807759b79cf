/*
 * Moves, rotates, scales or slants the selected points around a reference point of the selection
 * box. ApplySelectionTransform takes that point once, copies the selection into the layer when
 * duplicating, saves an undo state, then passes a function for one point to
 * TransformSelectionPoints and measures the new box. What X, Y and Z mean depends on the mode. The
 * step and proportional edits only compute values and touch no file.
 */
#include "vector/transform_panel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/layer_files.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"
#include "vector/selection_transform.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

constexpr float kDegrees = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kNoSize = 0.0001f;

}  // namespace

void ResetTransformPanelState() {
  TransformPanelState =
      TransformPanelValues{0, 0, 0, kTransformPosition, kTransformAbsolute, 5, kFinishDuplicate};
}

// Reference 6 gives k = 5, so column 2 and row 1: the right edge at centre height. A number
// outside 1 to 9 falls back to 5, the centre.
PathRecord2D TransformReferencePoint(const PathBounds2D& box, int reference) {
  const int k = (reference < 1 || reference > 9 ? 5 : reference) - 1;
  const float xs[3] = {box.min.x, (box.min.x + box.max.x) / 2, box.max.x};
  const float ys[3] = {box.max.y, (box.min.y + box.max.y) / 2, box.min.y};
  return PathRecord2D{0, xs[k % 3], ys[k / 3]};
}

float StepTransformValue(std::uint8_t mode, float value, float step, int direction) {
  if (mode == kTransformPercent) return -value;
  return value + (direction < 0 ? -step : step);
}

void ProportionalEdit(float& edited, float& other, float newValue) {
  // The other value is scaled before edited is overwritten, as the ratio needs the old value: 40
  // edited to 60 turns a linked 20 into 30.
  if (edited != 0) other *= newValue / edited;
  edited = newValue;
}

void ApplySelectionTransform(TransformPanelValues& state, PathBounds2D& box) {
  const PathRecord2D r = TransformReferencePoint(box, state.reference);
  HideCursor();
  const bool duplicate = state.finish == kFinishDuplicate;
  if (duplicate) {
    std::string layer;
    CurrentLayerFileName(layer);
    PathFileCopy(kSelectionFileName, layer, kCopyDraw, CurrentLayerColor());
    CurrentLayerCountRefresh();
  }
  UndoSaveState(kUndoCurrentLayer | kUndoSelection);
  const bool erase = !duplicate;
  switch (state.mode) {
    case kTransformPosition: {
      // An absolute target becomes a distance: with the reference point at x = 30, a typed 50 is a
      // move by 20.
      if (state.subMode == kTransformAbsolute) {
        state.X -= r.x;
        state.Y -= r.y;
      }
      const float dx = state.X, dy = state.Y;
      TransformSelectionPoints(erase, [&](float& x, float& y) {
        x += dx;
        y += dy;
      });
      break;
    }
    case kTransformRotate: {
      // X is the angle in degrees, Y and Z the centre; a relative centre is an offset from the
      // reference point.
      if (state.subMode == kTransformRelative) {
        state.Y += r.x;
        state.Z += r.y;
      }
      const PathRecord2D centre{0, state.Y, state.Z};
      const float angle = state.X * kDegrees;
      TransformSelectionPoints(erase,
                               [&](float& x, float& y) { RotatePointAbout(x, y, centre, angle); });
      break;
    }
    case kTransformPercent: {
      const float fx = state.X / 100, fy = state.Y / 100;
      TransformSelectionPoints(erase, [&](float& x, float& y) {
        x = r.x + (x - r.x) * fx;
        y = r.y + (y - r.y) * fy;
      });
      break;
    }
    case kTransformSize: {
      const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
      // A box with almost no width or height gets factor 0, which avoids the division and puts the
      // points on the reference coordinate.
      const float fx = width > kNoSize ? state.X / width : 0;
      const float fy = height > kNoSize ? state.Y / height : 0;
      TransformSelectionPoints(erase, [&](float& x, float& y) {
        x = r.x + (x - r.x) * fx;
        y = r.y + (y - r.y) * fy;
      });
      break;
    }
    case kTransformSlant: {
      const float tx = TanOrZero(state.X * kDegrees), ty = TanOrZero(state.Y * kDegrees);
      TransformSelectionPoints(erase, [&](float& x, float& y) {
        x -= (y - r.y) * tx;
        // Uses the x already slanted by the line above, so the order of the two matters when both
        // angles are set.
        y += (x - r.x) * ty;
      });
      break;
    }
    default:
      break;
  }
  GetElementFileExtents(kSelectionFileName, true, box);
}

}  // namespace pelo
