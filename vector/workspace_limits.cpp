/*
 * Computes and stores the limits of the work sheet and moves the drawing relative to it. The first
 * functions work on a PathBounds2D passed in and change nothing else. The later ones change the
 * shared WorkArea, the layer files and the text objects, then save the settings or redraw as
 * needed. ShiftDrawing and MoveDrawingByHand neither save an undo state nor redraw, so that is up
 * to their callers.
 */
#include "vector/workspace_limits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/path_file_ops.h"
#include "platform/path_slot_walk.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"
#include "vector/layer_sets.h"
#include "vector/text_object_extents.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

constexpr float kOnOrigin = 0.001f;
constexpr std::uint8_t kFrameFileOption = 0x40;
// These bits are kept from the running ViewOptions when the settings are stored; the other bits
// come from the stored record.
constexpr std::uint8_t kSessionOptions = 0x30;

bool Near0(float v) {
  return std::fabs(v) < kOnOrigin;
}

// 0 left or top, 1 centre, 2 right or bottom; -1 when none fits.
int Column(const PathBounds2D& a) {
  if (Near0(a.min.x)) return 0;
  if (Near0((a.min.x + a.max.x) / 2)) return 1;
  if (Near0(a.max.x)) return 2;
  return -1;
}
// The y axis points upwards, so a minimum at zero means the origin lies in the bottom row, 2, and
// a maximum at zero the top row, 0.
int Row(const PathBounds2D& a) {
  if (Near0(a.min.y)) return 2;
  if (Near0((a.min.y + a.max.y) / 2)) return 1;
  if (Near0(a.max.y)) return 0;
  return -1;
}

void RedrawWithWorkArea() {
  RedrawView("", WorkArea, 2);
}

}  // namespace

int OriginItemOf(const PathBounds2D& area) {
  const int c = Column(area), r = Row(area);
  if (c < 0 || r < 0) return kOriginFree;
  // A sheet from 0 to 200 in x and 0 to 100 in y has column 0 and row 2, which gives 19 + 6 + 0 =
  // 25, the bottom left.
  return kOriginTopLeft + 3 * r + c;
}

void SetSheetWidth(PathBounds2D& area, int originItem, float width) {
  // With free limits (28) the remainder is 0 and the sheet starts at x = 0 as in the left column.
  // In SetSheetHeight the quotient is then 3, which falls to the bottom row, so y starts at 0 too.
  switch ((originItem - kOriginTopLeft) % 3) {
    case 0:
      area.min.x = 0;
      area.max.x = width;
      break;
    case 1:
      area.min.x = -width / 2;
      area.max.x = width / 2;
      break;
    default:
      area.min.x = -width;
      area.max.x = 0;
      break;
  }
}

void SetSheetHeight(PathBounds2D& area, int originItem, float height) {
  switch ((originItem - kOriginTopLeft) / 3) {
    case 0:
      area.min.y = -height;
      area.max.y = 0;
      break;
    case 1:
      area.min.y = -height / 2;
      area.max.y = height / 2;
      break;
    default:
      area.min.y = 0;
      area.max.y = height;
      break;
  }
}

void ChooseOriginItem(PathBounds2D& area, int item) {
  if (item < kOriginTopLeft || item >= kOriginFree) return;
  // Both sizes are taken before either axis is rewritten. For item 23, the centre, a width of 200
  // gives limits of -100 and 100.
  const float width = area.max.x - area.min.x, height = area.max.y - area.min.y;
  SetSheetWidth(area, item, width);
  SetSheetHeight(area, item, height);
}

void NormaliseWorkArea(PathBounds2D& area) {
  if (area.min.x > area.max.x) {
    // Swapped through a plain float because the fields are packed and std::swap would need
    // references to them. The type in min, which holds the frame flag, stays where it is.
    const float t = area.min.x;
    area.min.x = area.max.x;
    area.max.x = t;
  }
  if (area.min.y > area.max.y) {
    const float t = area.min.y;
    area.min.y = area.max.y;
    area.max.y = t;
  }
}

bool CheckSheetSize(const PathBounds2D& area) {
  // Expects limits in order: reversed ones give a negative size and are refused.
  if (area.max.x - area.min.x >= kMinimumSheetSize && area.max.y - area.min.y >= kMinimumSheetSize)
    return true;
  ShowErrorNo(kSheetTooSmallMessage);
  return false;
}

bool DrawingExtents(PathBounds2D& box) {
  GetLayersExtents(0x80, box);
  PathBounds2D texts;
  TextObjectsExtents(texts);
  UnionExtents2D(box, texts, box);
  // Limits this far out mean that neither layers nor texts supplied an extent. With the work area
  // in their place, fitting the sheet or centring the drawing then changes no position.
  if (box.min.x >= 100000 || box.min.y >= 100000 || box.max.x <= -100000 || box.max.y <= -100000)
    box = WorkArea;
  return box.max.x - box.min.x > kMinimumSheetSize && box.max.y - box.min.y > kMinimumSheetSize;
}

void ApplyWorkAreaLimits() {
  NormaliseWorkArea(WorkArea);
  ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  // Example: running options 0x10 and stored options 0x8F combine to 0x9F, before the frame file
  // bit is set or cleared from the type in WorkArea.min.
  std::uint8_t options = static_cast<std::uint8_t>((ViewOptions & kSessionOptions) |
                                                   (view.ViewOptions & ~kSessionOptions));
  if (WorkArea.min.type == 1)
    options |= kFrameFileOption;
  else
    options &= static_cast<std::uint8_t>(~kFrameFileOption);
  ViewOptions = options;
  view.ViewOptions = options;
  ParPutRecord(kParViewSection, view);
  SaveViewSettings();
}

void FitSheetToDrawing() {
  PathBounds2D box;
  if (!DrawingExtents(box)) return;
  // The coordinates are copied one by one so that WorkArea.min.type, the frame flag, is not
  // overwritten by the type in box.
  WorkArea.min.x = box.min.x;
  WorkArea.min.y = box.min.y;
  WorkArea.max.x = box.max.x;
  WorkArea.max.y = box.max.y;
  SaveViewSettings();
  RedrawWithWorkArea();
}

void ShiftDrawing(float dx, float dy) {
  const PathRecord2D values{0, dx, dy};
  for (int n = 0; n <= PenMaxIndex; ++n)
    PathFileTransform(LayerFileName(n), PathRecord2D{}, values, kTransformShift);
  TransformTextObjects(-1, PathRecord2D{}, values, kTextShift);
}

void CentreDrawingOnSheet() {
  PathBounds2D box;
  if (!DrawingExtents(box)) return;
  // This is the distance between the two middles. A sheet from 0 to 200 and a drawing from 10 to
  // 50 give (200 - 60) / 2 = 70, which puts the drawing at 80 to 120.
  const float dx = (WorkArea.min.x + WorkArea.max.x - box.min.x - box.max.x) / 2;
  const float dy = (WorkArea.min.y + WorkArea.max.y - box.min.y - box.max.y) / 2;
  ShiftDrawing(dx, dy);
  RedrawWithWorkArea();
}

void CentreSheetOrigin() {
  // The selection goes back into its layer first, so that the undo state contains it and the shift
  // moves it with the rest.
  FlushAuxVectorBufferToLayer();
  const float w = (WorkArea.max.x - WorkArea.min.x) / 2;
  const float h = (WorkArea.max.y - WorkArea.min.y) / 2;
  // Must be computed before WorkArea is overwritten. A sheet from 0 to 200 gives w = 100 and dx =
  // -100, so sheet and drawing move together.
  const float dx = -WorkArea.min.x - w, dy = -WorkArea.min.y - h;
  WorkArea.min.x = -w;
  WorkArea.min.y = -h;
  WorkArea.max.x = w;
  WorkArea.max.y = h;
  UndoSaveState(kUndoAllLayers | kUndoTextObjects);
  ShiftDrawing(dx, dy);
  SaveViewSettings();
  RedrawWithWorkArea();
}

float HandMoveTurn(float angle, bool f3) {
  return angle + (f3 ? kHandTurnStep : -kHandTurnStep);
}

std::vector<PathRecord> LoadHandMovePreview() {
  std::vector<PathRecord> records;
  DatBuffers(kDatPathOpen, true);
  for (int n = 0; n <= PenMaxIndex && records.size() < kHandMovePreviewRecords; ++n) {
    const std::string name = LayerFileName(n);
    if (!FileExistsEx(name)) continue;
    std::int16_t slot = 0;
    DatOpen(name, kDatPathOpen, slot, 0);
    if (slot == 0) continue;
    ForEachSlotBlock(slot, [&](const PathRecord* block, std::int32_t got) {
      // The last block is cut to the room left: with 19500 records held, 500 more are taken and
      // the walk ends.
      const std::size_t room = kHandMovePreviewRecords - records.size();
      const std::size_t take = std::min(room, static_cast<std::size_t>(std::max(got, 0)));
      records.insert(records.end(), block, block + take);
      return records.size() < kHandMovePreviewRecords;
    });
    DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);
  return records;
}

void MoveDrawingByHand(const PathRecord2D& offset, float angle, const PathRecord2D& centre) {
  for (int n = 0; n <= PenMaxIndex; ++n) {
    const std::string name = LayerFileName(n);
    // The shift comes before the turn, so centre is a point in the coordinates of the already
    // shifted drawing.
    PathFileTransform(name, PathRecord2D{}, offset, kTransformShift);
    if (angle != 0) PathFileRotate(name, centre, angle);
  }
  TransformTextObjects(-1, PathRecord2D{}, offset, kTextShift);
}

}  // namespace pelo
