/*
 * Measures the x and y box of path records in memory, retagging certain draws in place.
 */
#include "platform/record_block_extents.h"

#include "platform/error_state.h"

namespace pelo {

namespace {
constexpr std::int32_t kFixedBlockLimit = 100000;
constexpr std::uint16_t kBlockTooLarge = 1101;
}  // namespace

void RecordBlockExtents2D(PathRecord* records, std::size_t count, PathBounds2D& box) {
  XYBoundsInit(box);
  if (count < 2) return;
  for (std::size_t i = 0; i < count; ++i) {
    PathRecord& r = records[i];
    if (r.type == kPathDraw && r.z <= -10000.0f) r.type = kPathMove;
    // A draw just turned into a move still widens the box, as both types pass.
    if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D &&
        r.type != kPathRapid3D)
      continue;
    if (r.x < box.min.x) box.min.x = r.x;
    if (r.y < box.min.y) box.min.y = r.y;
    if (r.x > box.max.x) box.max.x = r.x;
    if (r.y > box.max.y) box.max.y = r.y;
  }
}

void GetRecordBlockExtents2D(PathRecord* records, std::int32_t count, PathBounds2D& box) {
  // Refused before the box is initialised, so it keeps its old contents; 99999 records still pass.
  if (count >= kFixedBlockLimit) {
    OperationState = kBlockTooLarge;
    return;
  }
  // A negative count would wrap to a huge std::size_t.
  RecordBlockExtents2D(records, count < 0 ? 0 : static_cast<std::size_t>(count), box);
}

}  // namespace pelo
