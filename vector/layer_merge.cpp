#include "vector/layer_merge.h"

#include <algorithm>
#include <string>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_drawing.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/view_background.h"

namespace pelo {

namespace {

constexpr int kLayerCount = 16;
// A layer that holds no more than its tool's header has nothing to merge.
constexpr std::int32_t kHeaderOnlyRecords = 12;

struct Extents {
  float minX = 10000.0f, minY = 10000.0f, maxX = -10000.0f, maxY = -10000.0f;
};

void LayerFamilyFileName(int family, int n, std::string& name) {
  name.clear();
  if (family == kMergeFamilyToolPaths)
    WLayerFileName(n, name);
  else if (family == kMergeFamilyReliefPaths)
    PLayerFileName(n, name);
}

std::int32_t SlotPosition(std::int16_t slot) {
  if (slot >= 1 && slot <= kDiskSlotCount) return FilePosChecked(DatSlotFile(slot));
  if (RamFile* ram = DatSlotRamFile(slot)) return ram->position;
  return 0;
}

bool IsMeasured(std::uint8_t t) {
  return t == kPathDraw || t == kPathMove || t == kPathDraw3D || t == kPathMoveNoFeed;
}

// Copies the layer's records unchanged to the target, drawing and measuring
// its path records on the way.
Extents CopyLayerRecordsDrawn(const std::string& name, int n, std::int16_t target) {
  Extents e;
  std::int16_t layer = 0;
  DatOpen(name, kDatPathOpen, layer, 0);
  if (layer == 0) return e;
  SetDrawMode(kRopCopyPen, PenColorIndex(n));
  // Each block is written on from the buffer it was read into.
  ForEachSlotBlock(layer, [&](const PathRecord* records, std::int32_t got) {
    if (got <= 0) return false;
    for (std::int32_t i = 0; i < got; ++i) {
      const PathRecord& r = records[i];
      if (IsMeasured(r.type)) {
        DrawPathRecord(r);
        const float x = r.x, y = r.y;  // the packed fields bind to no reference
        e.minX = std::min(e.minX, x);
        e.maxX = std::max(e.maxX, x);
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
      } else if (r.type == kPathTool151) {
        SetColor(RecordColorIndex(r));
      }
    }
    std::int32_t written = 0;
    DatWrite(target, got, written);
    return written == got;
  });
  if (layer >= 1 && layer <= kDiskSlotCount) DatClose(layer);
  return e;
}

// Writes the layer's extents and the block's record count into the first
// four records of the block at start, and the end record at end.
void PatchMergedBlockHeader(std::int16_t target, std::int32_t start, std::int32_t end,
                            const Extents& e) {
  std::int32_t got = 0, written = 0;
  DatSeek(target, start);
  DatRead(target, 4, got);
  got = std::min(got, end - start);  // never past the block's own records
  if (got > 0) {
    PathRecord* r = PathBlockBuffer;
    r[0].x = e.minX;
    r[0].y = e.minY;
    r[0].setZInt(end - start + 1);
    if (got > 1) {
      r[1].x = e.maxX;
      r[1].y = e.maxY;
      r[1].z = e.minX;
    }
    if (got > 3) r[3].y = e.minY;
    DatSeek(target, start);
    DatWrite(target, got, written);
  }
  PathBlockBuffer[0] = PathRecord{kPathBlockEnd, 0.0f, 0.0f, 0.0f};
  DatSeek(target, end);
  DatWrite(target, 1, written);
}

void MergeLayerBlock(int family, int n, std::int16_t target) {
  std::string name;
  LayerFamilyFileName(family, n, name);
  if (name.empty() || !FileExistsEx(name) || DatRecordCount(name) <= kHeaderOnlyRecords) return;
  const std::int32_t start = SlotPosition(target);
  const Extents e = CopyLayerRecordsDrawn(name, n, target);
  std::int32_t end = SlotPosition(target);
  if (end > start) {
    // A layer that ends with its own end record gets the new one in its
    // place, so that a block never holds two.
    std::int32_t got = 0;
    DatSeek(target, end - 1);
    DatRead(target, 1, got);
    if (got == 1 && PathBlockBuffer[0].type == kPathBlockEnd) --end;
  }
  PatchMergedBlockHeader(target, start, end, e);
}

}  // namespace

void MergeLayerFiles(std::string_view target, int flags) {
  const int family = flags & kMergeFamilyMask;
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  if (flags & kMergeAppend) {
    DatOpen(target, kDatPathOpen, slot, 2);
    // A memory file opens at its start; it is appended to at its end too.
    if (slot >= 1 && slot <= kDiskSlotCount)
      DatSeekEnd(slot);
    else if (RamFile* ram = DatSlotRamFile(slot))
      DatSeek(slot, ram->size);
  } else {
    DatOpen(target, kDatPathCreate, slot, 2);
  }
  if (slot != 0) {
    if (!(flags & kMergeKeepView)) ClearView();
    const bool layer10Last = flags & kMergeLayer10Last;
    for (int k = 0; k < kLayerCount; ++k) {
      const int n = (flags & kMergeAscending) ? k : kLayerCount - 1 - k;
      if (layer10Last && n == 10) continue;
      MergeLayerBlock(family, n, slot);
    }
    if (layer10Last) MergeLayerBlock(family, 10, slot);
    if (slot >= 1 && slot <= kDiskSlotCount) DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);
}

}  // namespace pelo
