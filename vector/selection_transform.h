#pragma once
// Changes of the floating selection (VekAR1.TMP) by moves, grip scaling and
// the typed transforms of the transform panel. Only point records move; pen,
// tool, name and colour records keep their values.
#include <cstdint>
#include <functional>

#include "platform/guide_lines.h"
#include "platform/path_record.h"

namespace pelo {

// Records whose x and y are a point of the drawing.
bool IsSelectionPointRecord(std::uint8_t type);

// Maps every point of the selection and draws the result in colour 12. With
// eraseFirst the selection is first drawn in the sheet colour, which removes
// it from the screen.
void TransformSelectionPoints(bool eraseFirst, const std::function<void(float& x, float& y)>& map);
// Nothing when dx and dy are both 0.
void MoveSelectionFile(bool eraseFirst, float dx, float dy);

// The grips of the selection frame in reading order; entry 9 is the box.
enum SelectionGrip : int {
  kGripTopLeft,
  kGripTop,
  kGripTopRight,
  kGripLeft,
  kGripCentre,
  kGripRight,
  kGripBottomLeft,
  kGripBottom,
  kGripBottomRight,
  kGripBox,
};
// A box narrower or lower than this is only moved by any grip.
inline constexpr float kGripMinimumSize = 0.0001f;

// The scale a grip dragged to the cursor gives the box: fx, fy and the point
// that stays; corner grips take one factor for both axes, the one of smaller
// size. False for the centre grip and the box (a move).
bool GripScaleFactors(int grip, const PathBounds2D& box, float cursorX, float cursorY, float& fx,
                      float& fy, PathRecord2D& anchor);
// Scales the box about the anchor.
PathBounds2D ScaleBoxAbout(const PathBounds2D& box, const PathRecord2D& anchor, float fx, float fy);
// With Ctrl held a move follows one axis: the smaller offset becomes 0.
void ConstrainMoveToAxis(float& dx, float& dy);

// The nearest x guide and the nearest y guide strictly closer than distance
// replace the point's x or y (its type becoming 10); dx and dy are the
// smallest distances found, or distance when none was closer.
void SnapToGuideLines(const ParGuideLines& guides, PathRecord2D& point, float& dx, float& dy,
                      float distance);
// Moves the box, its size unchanged, so that whichever of its edges and
// centre lies nearest a guide lands on it (in x and in y apart).
void SnapRectToGuideLines(const ParGuideLines& guides, PathBounds2D& box, float distance);
// The same with the guides of the settings while they are shown and
// attract, within 10 pixels.
void SnapRectToGuides(PathBounds2D& box);

}  // namespace pelo
