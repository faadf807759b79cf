/*
 * Computes bounding boxes of element files and path lists by passing records one at a time through
 * ExtendBoxByRecord, and unites finished boxes. The file readers share ScanBox, which walks a file
 * block by block through the shared buffer. GetElementFileBox takes and releases that buffer
 * itself, while GetElementFileExtentsNoLock and GetPathFileBox3D need a caller that already holds
 * it.
 */
#include "vector/element_extents.h"

#include <algorithm>
#include <cstring>

#include "platform/file_slots.h"
#include "platform/path_slot_walk.h"

namespace pelo {

namespace {

PathBounds2D To2D(const PathBounds& b) {
  return PathBounds2D{{b.min.type, b.min.x, b.min.y}, {b.max.type, b.max.x, b.max.y}};
}

// Reads the file through a slot with the shared buffer, which the caller
// holds.
void ScanBox(const std::string& name, bool scanAll, bool pairTest, PathBounds& box) {
  XYZBoundsInit(box);
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot, 0);
  if (slot == 0) {
    // A file that cannot be opened gives the same zeros as one without counting records, so the
    // caller cannot tell the two apart.
    std::memset(&box, 0, sizeof box);
    return;
  }
  bool any = false;
  bool firstBlock = true;
  ForEachSlotBlock(slot, [&](const PathRecord* r, std::int32_t got) {
    if (got <= 0) return false;
    std::int32_t skip = 0;
    if (firstBlock && pairTest && got >= 2 && r[0].type == kPathBoundsMin &&
        r[1].type == kPathBoundsMax) {
      if (!scanAll) {
        box.min = r[0];
        box.max = r[1];
        any = true;
        // Ends the walk only: DatClose below still runs, and any is already set, so the stored
        // pair is not wiped.
        return false;
      }
      skip = 2;
    }
    firstBlock = false;
    // |= makes the call even when any is already true; with || the box would stop growing after
    // the first counting record.
    for (std::int32_t i = skip; i < got; ++i) any |= ExtendBoxByRecord(box, r[i]);
    return true;
  });
  DatClose(slot);
  if (!any) std::memset(&box, 0, sizeof box);
}

}  // namespace

bool ExtendBoxByRecord(PathBounds& box, const PathRecord& r) {
  switch (r.type) {
    case kPathDraw3D:
      // The unary plus makes a temporary: std::min takes references, and a float inside a 13-byte
      // record may lie unaligned.
      box.min.z = std::min(+box.min.z, +r.z);
      box.max.z = std::max(+box.max.z, +r.z);
      [[fallthrough]];
    case kPathDraw:
    case kPathMove:
    case kPathDrawPoint:
    case kPathCorner:
      box.min.x = std::min(+box.min.x, +r.x);
      box.min.y = std::min(+box.min.y, +r.y);
      box.max.x = std::max(+box.max.x, +r.x);
      box.max.y = std::max(+box.max.y, +r.y);
      return true;
    case kPathTool156:
      box.max.z = std::max(+box.max.z, +r.y);
      return true;
    default:
      return false;
  }
}

void GetElementFileBox(const std::string& name, bool scanAll, PathBounds& box) {
  DatBuffers(kDatPathOpen, true);
  ScanBox(name, scanAll, true, box);
  DatBuffers(kDatPathOpen, false);
}

void GetElementFileExtents(const std::string& name, bool scanAll, PathBounds2D& box) {
  PathBounds b;
  GetElementFileBox(name, scanAll, b);
  box = To2D(b);
}

void GetElementFileExtentsNoLock(const std::string& name, bool scanAll, PathBounds2D& box) {
  PathBounds b;
  ScanBox(name, scanAll, true, b);
  box = To2D(b);
}

void GetPathFileBox3D(const std::string& name, PathBounds& box) {
  ScanBox(name, true, false, box);
}

void GetPathListCorners(const PathList& list, PathBounds2D& box) {
  PathBounds b;
  XYZBoundsInit(b);
  bool any = false;
  for (std::int32_t i = 0; i < list.count; ++i) any |= ExtendBoxByRecord(b, list.records[i]);
  if (!any) std::memset(&b, 0, sizeof b);
  box = To2D(b);
}

void UnionExtents2D(const PathBounds2D& a, const PathBounds2D& b, PathBounds2D& out) {
  // Built in a copy so that out may be one of the inputs. An all-zero box counts as the point 0,0:
  // united with 10..20 it gives 0..20.
  PathBounds2D r = a;
  r.min.x = std::min(+a.min.x, +b.min.x);
  r.min.y = std::min(+a.min.y, +b.min.y);
  r.max.x = std::max(+a.max.x, +b.max.x);
  r.max.y = std::max(+a.max.y, +b.max.y);
  out = r;
}

void UnionExtents3D(const PathBounds& a, const PathBounds& b, PathBounds& out) {
  PathBounds r = a;
  r.min.x = std::min(+a.min.x, +b.min.x);
  r.min.y = std::min(+a.min.y, +b.min.y);
  r.min.z = std::min(+a.min.z, +b.min.z);
  r.max.x = std::max(+a.max.x, +b.max.x);
  r.max.y = std::max(+a.max.y, +b.max.y);
  r.max.z = std::max(+a.max.z, +b.max.z);
  out = r;
}

}  // namespace pelo
