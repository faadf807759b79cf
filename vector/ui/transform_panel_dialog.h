#pragma once
// The transform panel on the side panel: typed moves, turns, scales, sizes
// and slants of the floating selection about one of nine reference points.
#include "dialogs/panels.h"
#include "platform/path_record.h"
#include "vector/transform_panel.h"

namespace pelo {

inline constexpr int kTransformPanelAreas = 28;
// Click areas: 0 title, 1 cancel, 2..6 modes, 7..15 the three value rows
// (minus, field, plus), 16 the sub-mode toggle, 17..25 the reference
// points, 26 duplicate, 27 apply.
enum TransformPanelArea : int {
  kAreaTitle = 0,
  kAreaCancel = 1,
  kAreaFirstMode = 2,
  kAreaFirstRow = 7,
  kAreaToggle = 16,
  kAreaFirstReference = 17,
  kAreaDuplicate = 26,
  kAreaApply = 27,
};

// Where the panel puts its areas on the current screen.
void TransformPanelLayout(bool duplicateShown, ClickArea* areas);
// The panel dialog; true when it ended with apply or duplicate. The state
// carries the values in and out.
bool RunTransformPanel(const PathBounds2D& box, TransformPanelValues& state, bool duplicateShown);
// Runs the panel on the active selection and applies what it ends with;
// box becomes the selection's new extents.
void TransformSelectionPanel(PathBounds2D& box, bool duplicateShown);
// The menu loop's panel: on the selection box of the grips, with the
// duplicate button.
void TransformSelectionPanel();

}  // namespace pelo
