#pragma once
// The work sheet's limits as the workspace dialog edits them, and the
// operations it offers on the drawing: fit the sheet to the drawing, centre
// the drawing on the sheet, put the origin in the centre of the sheet, move
// or rotate the drawing by hand.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// Origin items of the dialog: 19 to 27 the nine positions in reading order
// (top-left .. bottom-right), 28 free limits.
inline constexpr int kOriginTopLeft = 19;
inline constexpr int kOriginFree = 28;
// A sheet or a drawing narrower or lower than this is refused.
inline constexpr float kMinimumSheetSize = 0.01f;
inline constexpr int kSheetTooSmallMessage = 1610;
// One press of F3 or F4 in the hand move.
inline constexpr float kHandTurnStep = 0.5235988f;

// The origin item of the sheet's limits.
int OriginItemOf(const PathBounds2D& area);
// Sets the limits of one axis from its size, by the origin item's column
// (x) or row (y).
void SetSheetWidth(PathBounds2D& area, int originItem, float width);
void SetSheetHeight(PathBounds2D& area, int originItem, float height);
// Moves the origin to another item keeping the sheet's size.
void ChooseOriginItem(PathBounds2D& area, int item);
// Swaps reversed limits; false (and message 1610) when the sheet is
// narrower or lower than the minimum.
void NormaliseWorkArea(PathBounds2D& area);
bool CheckSheetSize(const PathBounds2D& area);

// The union of the shown layers and the text objects; the work area when
// the drawing has none. False when it is not wider and higher than 0.01.
bool DrawingExtents(PathBounds2D& box);
// Stores WorkArea and the frame settings in the view settings, the view
// options following the frame-file flag.
void ApplyWorkAreaLimits();
void FitSheetToDrawing();
// Shifts every layer file and every text object.
void ShiftDrawing(float dx, float dy);
void CentreDrawingOnSheet();
void CentreSheetOrigin();
// The hand move's turn after a key: F3 adds 30 degrees, F4 takes them off.
float HandMoveTurn(float angle, bool f3);
// The hand move's preview shows only this many records of the drawing.
inline constexpr std::size_t kHandMovePreviewRecords = 20000;
// The first records of the layer files 0, 1, 2, ... in turn, up to the
// preview's limit.
std::vector<PathRecord> LoadHandMovePreview();
// Shifts the drawing by offset and, with an angle, turns it about centre.
void MoveDrawingByHand(const PathRecord2D& offset, float angle, const PathRecord2D& centre);

}  // namespace pelo
