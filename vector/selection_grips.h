#pragma once
// The frame and the eight grips of the floating selection: dragging a corner
// grip scales the selection with one factor, an edge grip along one axis,
// and dragging inside the frame moves it; guide lines attract the cursor and
// the moved frame.
#include <cstdint>

#include "platform/path_record.h"
#include "vector/selection_transform.h"

namespace pelo {

#pragma pack(push, 1)
struct GripRect {
  std::uint8_t present;
  std::int16_t left, top, right, bottom;
};
#pragma pack(pop)
static_assert(sizeof(GripRect) == 9);

inline constexpr int kGripCount = 10;

void LoadGripSettings();

// Builds the grips of box, drawing the eight outer ones in XOR when enabled
// (drawing the same grips again removes them).
void BuildSelectionGrips(GripRect* grips, const PathBounds2D& box);
// With an active selection that holds records: box becomes its extents and
// its grips are built; otherwise every entry is marked absent.
void ShowSelectionGrips(GripRect* grips, PathBounds2D& box);
void HideSelectionGrips(GripRect* grips, const PathBounds2D& box);
// The grips of the menu loop: shown anew, or taken off the screen.
void DrawSelectionGrips();
void EraseTransformGrips();

// A left press on a grip or inside the box without Shift: runs the drag
// (when grips are enabled) and reports true.
bool HandleGripClick(GripRect* grips, PathBounds2D& box, bool saveUndo);
bool HandleGripClick();
// The cursor lies within the snap distance of a guide line while guides are
// shown and attract.
bool IsNearGuideLine();
// The cursor point snapped to the guides while they attract.
void SnapPointToGuides(PathRecord2D& point);

}  // namespace pelo
