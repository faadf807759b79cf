#pragma once
// The workspace dialog: the sheet's limits with its origin position, the
// frame settings, and the four operations on the drawing (fit the sheet,
// centre the drawing, centre the origin, move or rotate by hand).
#include <vector>

#include "dialogs/panels.h"
#include "platform/path_record.h"

namespace pelo {

// Items of the dialog: 1 cancel, 2 OK, 3..6 the four operations, 7..18 the
// fields, 19..28 the origin boxes.
inline constexpr int kWorkspaceItems = 29;

// Where the dialog puts the click areas of its items.
void WorkspaceDialogLayout(ClickArea* areas);
void WorkspaceLimitsDialog();
// Before a workspace change that text objects cannot follow: true when it
// may go on (after turning the texts into vectors, or keeping them).
bool AskConvertTextObjects();
// The hand move's preview in XOR: the dashed outline of box and the lines
// of records, shifted so that box's minimum corner lies at at and turned by
// angle about the outline's centre. Drawing it again removes it.
void DrawHandMovePreview(const PathBounds2D& box, const std::vector<PathRecord>& records,
                         const PathRecord2D& at, float angle);
// Lets the user move the drawing's outline with the cursor and turn it
// with F3 and F4; then moves and turns the drawing.
void HandMoveDrawing();

}  // namespace pelo
