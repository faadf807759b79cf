#include "platform/path_file_ops.h"

#include <algorithm>
#include <new>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_drawing.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/tool_header.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

constexpr int kShortWriteMessage = 8;

bool IsDiskSlotNumber(std::int16_t slot) {
  return slot >= 1 && slot <= kDiskSlotCount;
}

// Memory slots stay open for the run; only disk slots are closed.
void CloseSlot(std::int16_t slot) {
  if (IsDiskSlotNumber(slot)) DatClose(slot);
}

std::int32_t SlotRecordCount(std::int16_t slot) {
  if (IsDiskSlotNumber(slot)) return FileSizeChecked(DatSlotFile(slot));
  if (RamFile* ram = DatSlotRamFile(slot)) return ram->size;
  return 0;
}

bool IsBoundsOrHeaderType(std::uint8_t t) {
  return t == kPathBoundsMin || t == kPathBoundsMax || t == kPathHeader6 || t == kPathHeader7 ||
         t == kPathBlockEnd || IsToolHeaderRecord(t);
}

// Rewrites a path file block by block: change(buffer records, count, first
// record number) edits each block before it is written. A disk file is
// written into a scratch file that replaces it only when complete; a memory
// file is rewritten where it stands. finish runs on the written file before
// it is closed.
enum class Rewrite { Done, ShortWrite, ReadFailed };

template <class Change, class Finish>
Rewrite RewriteBlocks(std::string_view name, int kind, bool progress, Change change,
                      Finish finish) {
  std::int16_t source = 0;
  // Read-only for a disk file; a memory file of that name comes back as it is.
  DatOpen(name, kind, source, 0);
  if (source == 0) return Rewrite::Done;
  const bool inMemory = !IsDiskSlotNumber(source);
  std::int16_t target = source;
  std::string scratch;
  if (!inMemory) {
    scratch = RewriteScratchName(name);
    DatOpen(scratch, kind + 1, target);
    if (target == 0) {
      CloseSlot(source);
      return Rewrite::Done;  // the failed create has logged
    }
  }
  DatBuffers(kind, true);
  const std::int32_t total = SlotRecordCount(source);
  if (progress) ProgressStart(total);
  std::int32_t readPos = 0, writePos = 0;
  Rewrite result = Rewrite::Done;
  // Its own loop: a memory file is read and written in place, so every
  // block seeks to its own position first.
  for (;;) {
    std::int32_t got = 0, written = 0;
    if (inMemory) DatSeek(source, readPos);
    DatRead(source, kDatBlockRecords, got);
    if (got <= 0) break;
    change(got, readPos);
    readPos += got;
    if (progress) ProgressStep(readPos);
    if (inMemory) DatSeek(target, writePos);
    DatWrite(target, got, written);
    writePos += written;
    if (written < got) {
      result = Rewrite::ShortWrite;
      break;
    }
    if (got < kDatBlockRecords) break;
  }
  // A read that failed before the end would leave the rest of the file out.
  if (result == Rewrite::Done && readPos != total) result = Rewrite::ReadFailed;
  if (result == Rewrite::Done && !finish(target)) result = Rewrite::ShortWrite;
  if (!inMemory) {
    DatClose(target);
    DatClose(source);
    // A failed rename leaves the file as it was; the scratch goes either way.
    if (result == Rewrite::Done) RenameFileEx(scratch, name);
    DeleteFileIfExists(scratch);
  }
  DatBuffers(kind, false);
  return result;
}

template <class Change>
Rewrite RewriteBlocks(std::string_view name, int kind, bool progress, Change change) {
  return RewriteBlocks(name, kind, progress, change, [](std::int16_t) { return true; });
}

// Works on the record itself: its packed fields bind to no reference.
template <class Rec>
void TransformPoint(Rec& r, const PathRecord2D& c, const PathRecord2D& v, int mode) {
  float x = r.x, y = r.y;
  switch (mode) {
    case kTransformShift:
      x = static_cast<float>(double(x) + v.x);
      y = static_cast<float>(double(y) + v.y);
      break;
    case kTransformMirrorX:
      x = static_cast<float>(double(v.x) - x);
      break;
    case kTransformMirrorY:
      y = static_cast<float>(double(v.y) - y);
      break;
    case kTransformScale:
      x = static_cast<float>(c.x + double(v.x) * (double(x) - c.x));
      y = static_cast<float>(c.y + (double(y) - c.y) * v.y);
      break;
  }
  r.x = x;
  r.y = y;
}

bool IsTransformed(std::uint8_t t, bool pathFile, int mode) {
  if (t == kPathDraw || t == kPathMove || t == kPathDraw3D) return true;
  if (pathFile && t == kPathRapid3D) return true;
  return (t == kPathBoundsMin || t == kPathBoundsMax) &&
         (mode == kTransformShift || mode == kTransformScale);
}

}  // namespace

std::string RewriteScratchName(std::string_view name) {
  return std::string(name) + ".$$$";
}

void PathFileBounds(std::string_view name, PathBounds& bounds) {
  XYZBoundsInit(bounds);
  const int kind = FileKindByExt(name);
  if (kind != kDatPathOpen && kind != kDatPath2DOpen) return;
  const bool pathFile = kind == kDatPathOpen;
  std::int16_t slot = 0;
  DatOpen(name, kind, slot, 0);
  if (slot == 0) return;
  DatBuffers(kind, true);
  auto record = [&](std::int32_t i) {
    return pathFile ? PathBlockBuffer[i] : PathRecord2DTo3D(PathBlockBuffer2D[i]);
  };
  std::int32_t got = 0;
  DatRead(slot, 2, got);
  if (got < 2) {
    bounds.min = PathRecord{kPathBoundsMin, 0, 0, 0};
    bounds.max = PathRecord{kPathBoundsMax, 0, 0, 0};
  } else {
    if (record(0).type == kPathBoundsMin) {
      bounds.min = record(0);
      bounds.max = record(1);
    }
    // Compared as floats, so that a pair stored 0.1 apart counts as thin.
    const bool wide = static_cast<float>(double(bounds.max.x) - bounds.min.x) > 0.1f &&
                      static_cast<float>(double(bounds.max.y) - bounds.min.y) > 0.1f;
    if (!wide) {
      XYZBoundsInit(bounds);
      if (pathFile) bounds.min.z = 10000.0f, bounds.max.z = -10000.0f;
      DatSeek(slot, 0);
      // Its own loop: drawing files of 9-byte records come through it too.
      do {
        DatRead(slot, kDatBlockRecords, got);
        for (std::int32_t i = 0; i < got; ++i) {
          const PathRecord r = record(i);
          const bool counts = r.type == kPathDraw || r.type == kPathMove || r.type == kPathCorner ||
                              (pathFile && r.type == kPathDraw3D);
          if (!counts) continue;
          if (r.x < bounds.min.x) bounds.min.x = r.x;
          if (r.x > bounds.max.x) bounds.max.x = r.x;
          if (r.y < bounds.min.y) bounds.min.y = r.y;
          if (r.y > bounds.max.y) bounds.max.y = r.y;
          if (pathFile) {
            if (r.z < bounds.min.z) bounds.min.z = r.z;
            if (r.z > bounds.max.z) bounds.max.z = r.z;
          }
        }
      } while (got == kDatBlockRecords);
    }
  }
  bounds.min.type = kPathBoundsMin;
  bounds.max.type = kPathBoundsMax;
  DatBuffers(kind, false);
  CloseSlot(slot);
}

void PathFileCopy(std::string_view source, std::string_view target, int flags,
                  std::int16_t colour) {
  const bool draw = flags & kCopyDraw;
  if (draw) HideCursor();
  const int sourceKind = FileKindByExt(source);
  const int targetKind = FileKindByExt(target);
  auto isPathKind = [](int k) { return k == kDatPathOpen || k == kDatPath2DOpen; };
  if (!isPathKind(sourceKind) || !isPathKind(targetKind)) return;
  std::int16_t in = 0;
  DatOpen(source, sourceKind, in, 0);
  if (in == 0) return;
  DatBuffers(sourceKind, true);
  if (targetKind != sourceKind) DatBuffers(targetKind, true);
  std::int16_t out = 0;
  DatOpen(target, (flags & kCopyCreate) ? targetKind + 1 : targetKind, out);
  if (out != 0) {
    const std::int32_t total = SlotRecordCount(in);
    if (total > 0) {
      if (!draw) ProgressStart(total);
      if (!(flags & kCopyCreate)) {
        // A memory file opens at its start; it is appended to at its end too.
        if (IsDiskSlotNumber(out))
          DatSeekEnd(out);
        else
          DatSeek(out, SlotRecordCount(out));
      }
    }
    const bool toPathFile = targetKind == kDatPathOpen;
    std::int32_t readSoFar = 0, got = 0, kept = 0, written = 0;
    // Its own loop: files of either record size, and the bar moves before
    // the block is taken.
    do {
      DatRead(in, kDatBlockRecords, got);
      if (got <= 0) break;
      readSoFar += got;
      if (draw) {
        SetDrawMode(kRopCopyPen, colour);
        SetFillStyle(8, colour);
      } else {
        ProgressStep(readSoFar);
      }
      kept = 0;
      // Kept records are packed towards the start of the target's buffer;
      // when both kinds share one buffer the write index never passes the
      // read index.
      for (std::int32_t i = 0; i < got; ++i) {
        PathRecord r = sourceKind == kDatPathOpen ? PathBlockBuffer[i]
                                                  : PathRecord2DTo3D(PathBlockBuffer2D[i]);
        if (draw) DrawPathRecord(r);
        const std::uint8_t t = r.type;
        if (toPathFile) {
          if (t == kPathBlank) continue;
          if ((flags & kCopyDropHeaders) && IsBoundsOrHeaderType(t)) continue;
          if ((flags & kCopyDropPens) && t == kPathPen) continue;
          PathBlockBuffer[kept++] = r;
        } else {
          if (t == kPathBlank || (IsBoundsOrHeaderType(t) && t != kPathTool157)) continue;
          if ((flags & kCopyDropPens) && t == kPathPen) continue;
          if (t == kPathTool157)
            PathBlockBuffer2D[kept++] = PathRecord2D{kPathPen, r.z, 0.0f};
          else
            PathBlockBuffer2D[kept++] = PathRecord2D{t, r.x, r.y};
        }
      }
      written = 0;
      if (kept > 0) DatWrite(out, kept, written);
    } while (got == kDatBlockRecords && written == kept);
    if (written < kept) ShowErrorNo(kShortWriteMessage);
    CloseSlot(out);
  }
  if (targetKind != sourceKind) DatBuffers(targetKind, false);
  DatBuffers(sourceKind, false);
  CloseSlot(in);
  if (draw) FlushDashedPolyline();
}

void PathFileTransform(std::string_view name, const PathRecord2D& centre,
                       const PathRecord2D& values, int mode) {
  const int kind = FileKindByExt(name);
  if (kind != kDatPathOpen && kind != kDatPath2DOpen) return;
  if (mode < kTransformShift || mode > kTransformScale) return;  // nothing would change
  const bool pathFile = kind == kDatPathOpen;
  Rewrite result = RewriteBlocks(name, kind, true, [&](std::int32_t got, std::int32_t) {
    for (std::int32_t i = 0; i < got; ++i) {
      if (pathFile) {
        PathRecord& r = PathBlockBuffer[i];
        if (IsTransformed(r.type, true, mode)) TransformPoint(r, centre, values, mode);
      } else {
        PathRecord2D& r = PathBlockBuffer2D[i];
        if (IsTransformed(r.type, false, mode)) TransformPoint(r, centre, values, mode);
      }
    }
  });
  if (result == Rewrite::ShortWrite) ShowErrorNo(kShortWriteMessage);
}

bool PathFileRewrite(std::string_view name,
                     const std::function<void(PathRecord* records, std::int32_t count)>& change) {
  const Rewrite result =
      RewriteBlocks(name, kDatPathOpen, false,
                    [&](std::int32_t got, std::int32_t) { change(PathBlockBuffer, got); });
  if (result == Rewrite::ShortWrite) ShowErrorNo(kShortWriteMessage);
  return result == Rewrite::Done;
}

void PathFileRotate(std::string_view name, const PathRecord2D& centre, float angle) {
  const int kind = FileKindByExt(name);
  if (kind != kDatPathOpen && kind != kDatPath2DOpen) return;
  const bool pathFile = kind == kDatPathOpen;
  bool hasPair = false;
  PathBounds2D box;
  XYBoundsInit(box);
  auto rotate = [&](auto& r) {
    double px = r.x, py = r.y;
    RotatePointPolar(px, py, centre.x, centre.y, angle);
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    r.x = x;
    r.y = y;
    // Plain comparisons: the packed fields cannot bind to std::min's
    // references.
    if (x < box.min.x) box.min.x = x;
    if (x > box.max.x) box.max.x = x;
    if (y < box.min.y) box.min.y = y;
    if (y > box.max.y) box.max.y = y;
  };
  RewriteBlocks(
      name, kind, false,
      [&](std::int32_t got, std::int32_t first) {
        if (first == 0 && got >= 2) {
          std::uint8_t t0 = pathFile ? PathBlockBuffer[0].type : PathBlockBuffer2D[0].type;
          std::uint8_t t1 = pathFile ? PathBlockBuffer[1].type : PathBlockBuffer2D[1].type;
          hasPair = t0 == kPathBoundsMin && t1 == kPathBoundsMax;
        }
        for (std::int32_t i = 0; i < got; ++i) {
          if (pathFile) {
            PathRecord& r = PathBlockBuffer[i];
            if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D ||
                r.type == kPathRapid3D)
              rotate(r);
          } else {
            PathRecord2D& r = PathBlockBuffer2D[i];
            if (r.type == kPathDraw || r.type == kPathMove) rotate(r);
          }
        }
      },
      [&](std::int16_t target) {
        if (!hasPair) return true;
        if (pathFile) {
          PathBlockBuffer[0] = PathRecord{kPathBoundsMin, box.min.x, box.min.y, 0.0f};
          PathBlockBuffer[1] = PathRecord{kPathBoundsMax, box.max.x, box.max.y, 0.0f};
        } else {
          PathBlockBuffer2D[0] = box.min;
          PathBlockBuffer2D[1] = box.max;
        }
        std::int32_t written = 0;
        DatSeek(target, 0);
        DatWrite(target, 2, written);
        return written == 2;
      });
}

std::int32_t AllocPathList(PathList& list) {
  std::int32_t n = std::max<std::int32_t>(list.count, 0);
  delete[] list.records;
  // A count read from a damaged file may ask for more than there is.
  list.records = n > 0 ? new (std::nothrow) PathRecord[static_cast<std::size_t>(n)] : nullptr;
  if (!list.records) n = 0;
  list.count = list.capacity = n;
  return n;
}

std::int32_t FreePathList(PathList& list) {
  delete[] list.records;
  list.records = nullptr;
  list.count = list.capacity = 0;
  return 0;
}

void LoadPathList(std::string_view name, PathList& list) {
  FreePathList(list);
  FileRec f;
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord), 0);
  if (!f.isOpen()) return;
  const std::int32_t expected = FileSizeChecked(f);
  list.count = expected;
  std::int32_t got = 0;
  if (AllocPathList(list) == expected && expected > 0)
    FileBlockReadL(f, list.records, expected, got);
  FileClose(f);
  if (got < expected || list.count != expected) FreePathList(list);
}

void SavePathList(std::string_view name, const PathList& list, std::int32_t& written) {
  written = 0;
  FileRec f;
  FileAssign(f, name);
  FileRewrite(f, sizeof(PathRecord));
  if (!f.isOpen()) return;
  if (list.count > 0 && list.records) FileBlockWriteL(f, list.records, list.count, written);
  FileClose(f);
}

}  // namespace pelo
