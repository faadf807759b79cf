/*
 * Turns a one-bit raster file into contours of neighbouring pixels. prepare must return kReady
 * before run is called: it works out the block layout, opens both files and loads the first
 * blocks. run scans the rows for the ends of filled runs and gives unvisited ones to follow, which
 * walks the outline and sends its pixels through emit to the sink. Pixel access goes through
 * slotFor, which may replace a loaded block, so a Slot reference is good only until the next such
 * call.
 */
#include "toolpath/bitmap_trace_engine.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "toolpath/bitmap_trace_state.h"

namespace pelo {

namespace {

constexpr std::int64_t kBlockBits = 524280;
constexpr std::int64_t kMemorySpare = 10000;
constexpr std::uint8_t kPixelMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

void OpenFile(FileRec& f, const std::string& name, bool create, bool quiet) {
  if (quiet) {
    SysAssign(f, name);
    if (create) {
      SysRewrite(f, 1);
    } else {
      // FileMode is global, so it is changed for this one reset and then put back for other users.
      const int mode = FileMode;
      FileMode = 2;
      SysReset(f, 1);
      FileMode = mode;
    }
  } else {
    FileAssign(f, name);
    if (create)
      FileRewrite(f, 1);
    else
      FileReset(f, 1, 2);
  }
}

std::int64_t ReadAt(FileRec& f, std::int64_t at, void* buffer, std::int64_t count) {
  SysSeek(f, at);
  std::int64_t got = 0;
  SysBlockRead(f, buffer, count, got);
  return got;
}

void WriteAt(FileRec& f, std::int64_t at, const void* buffer, std::int64_t count) {
  SysSeek(f, at);
  std::int64_t written = 0;
  SysBlockWrite(f, buffer, count, written);
}

}  // namespace

TraceRaster::TraceRaster(int width, int height, std::string rasterName, std::string planeName,
                         int holdBack, bool quiet)
    : width_(width),
      height_(height),
      rasterName_(std::move(rasterName)),
      planeName_(std::move(planeName)),
      holdBack_(std::max(1, holdBack)),
      quiet_(quiet) {}

TraceRaster::~TraceRaster() {
  if (!open_) return;
  if (quiet_) {
    SysClose(raster_);
    SysClose(plane_);
  } else {
    FileClose(raster_);
    FileClose(plane_);
  }
}

TraceStart TraceRaster::prepare() {
  if (width_ < 8 || width_ % 8 != 0 || height_ < 1) return TraceStart::kBadRaster;
  // Blocks hold whole rows, so no row is split between slots. A width of 1000 gives 524 rows of
  // 125 bytes, 65500 bytes a block, and a height of 1200 rounds up to 3 blocks. A width above
  // 524280 gives 0 rows and is refused.
  rowsPerBlock_ = kBlockBits / width_;
  if (rowsPerBlock_ == 0) return TraceStart::kBadRaster;
  bytesPerRow_ = width_ / 8;
  blockBytes_ = rowsPerBlock_ * bytesPerRow_;
  blockCount_ = (height_ + rowsPerBlock_ - 1) / rowsPerBlock_;
  if (FileSizeByName2(rasterName_) < bytesPerRow_ * height_) return TraceStart::kBadRaster;

  std::int64_t free = BitmapTraceFreeDisk ? BitmapTraceFreeDisk() : DiskFreeClamped(0);
  if (blockCount_ * blockBytes_ * 2 >= free) return TraceStart::kNoDisk;

  OpenFile(raster_, rasterName_, false, quiet_);
  OpenFile(plane_, planeName_, true, quiet_);
  // Set once both files are open; after an early return above, the destructor has nothing to
  // close.
  open_ = true;

  // The frame rows are emptied in the file itself.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerRow_), 0);
  // With the side columns cleared in loadBlock this makes an empty border, so a run of pixels ends
  // within its row. It has to come before the loads below, which read the same file.
  WriteAt(raster_, (height_ - 1) * bytesPerRow_, row.data(), bytesPerRow_);
  WriteAt(raster_, 0, row.data(), bytesPerRow_);

  slotOfBlock_.assign(static_cast<std::size_t>(blockCount_), -1);
  const std::int64_t memory = BitmapTraceFreeMemory ? BitmapTraceFreeMemory() : AvailPhysMemory2();
  // The first block is loaded whatever the memory. The free memory was read once, so the slots
  // taken since are subtracted here, two planes each. With 65500-byte blocks and 300000 bytes
  // free, a second slot passes (159000 > 131000) and a third does not (28000).
  slots_.emplace_back();
  loadBlock(slots_.back(), 0, false);
  while (static_cast<std::int64_t>(slots_.size()) < blockCount_ &&
         memory - kMemorySpare - 2 * blockBytes_ * static_cast<std::int64_t>(slots_.size()) >
             2 * blockBytes_) {
    slots_.emplace_back();
    loadBlock(slots_.back(), static_cast<std::int64_t>(slots_.size()) - 1, false);
  }
  paged_ = static_cast<std::int64_t>(slots_.size()) < blockCount_;
  if (paged_) {
    // slotFor later reads the visits of blocks it has not yet written, so the plane must be zero
    // over its full length.
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(blockBytes_), 0);
    for (std::int64_t k = 0; k < blockCount_; ++k)
      WriteAt(plane_, k * blockBytes_, zero.data(), blockBytes_);
  }
  return TraceStart::kReady;
}

// slot must be an element of slots_, because its index is taken from its address. The planes are
// zeroed first, so rows that a short last block does not supply stay empty.
void TraceRaster::loadBlock(Slot& slot, std::int64_t block, bool visitsFromFile) {
  const auto bytes = static_cast<std::size_t>(blockBytes_);
  slot.raster.assign(bytes, 0);
  slot.visits.assign(bytes, 0);
  // The old block loses its entry, otherwise slotFor would go on returning this slot for it.
  if (slot.block >= 0) slotOfBlock_[static_cast<std::size_t>(slot.block)] = -1;
  slot.block = block;
  slotOfBlock_[static_cast<std::size_t>(block)] = static_cast<std::int32_t>(&slot - slots_.data());
  ReadAt(raster_, block * blockBytes_, slot.raster.data(), blockBytes_);
  // Pixel 0 and the last pixel of every row are frame.
  for (std::int64_t at = 0; at < blockBytes_; at += bytesPerRow_) {
    slot.raster[static_cast<std::size_t>(at)] &= 0x7F;
    slot.raster[static_cast<std::size_t>(at + bytesPerRow_ - 1)] &= 0xFE;
  }
  if (visitsFromFile) ReadAt(plane_, block * blockBytes_, slot.visits.data(), blockBytes_);
}

TraceRaster::Slot& TraceRaster::slotFor(std::int64_t block) {
  const std::int32_t held = slotOfBlock_[static_cast<std::size_t>(block)];
  if (held >= 0) return slots_[static_cast<std::size_t>(held)];
  // The block at the far end of the window gives way; should the window not
  // be one run of blocks, the block farthest from the wanted one does.
  const auto loaded = static_cast<std::int64_t>(slots_.size());
  // lastFetched_ gives the direction of travel. With blocks 2 to 4 held and 4 fetched last, asking
  // for 5 replaces 2, and asking for 1 replaces 4.
  std::int64_t victim = block > lastFetched_ ? block - loaded : block + loaded;
  if (victim < 0 || victim >= blockCount_ || slotOfBlock_[static_cast<std::size_t>(victim)] < 0) {
    std::int64_t far = -1;
    for (const Slot& s : slots_)
      if (far < 0 || std::abs(s.block - block) > std::abs(far - block)) far = s.block;
    victim = far;
  }
  Slot& slot = slots_[static_cast<std::size_t>(slotOfBlock_[static_cast<std::size_t>(victim)])];
  // Only the visits are saved, since the raster plane does not change after loading. This must
  // happen before loadBlock overwrites the slot.
  WriteAt(plane_, victim * blockBytes_, slot.visits.data(), blockBytes_);
  loadBlock(slot, block, true);
  lastFetched_ = block;
  return slot;
}

// Pixels outside the raster count as empty, so follow can probe neighbours without a range check
// of its own.
bool TraceRaster::filled(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const std::int64_t at = y * bytesPerRow_ + x / 8;
  const Slot& s = slotFor(at / blockBytes_);
  return (s.raster[static_cast<std::size_t>(at % blockBytes_)] & kPixelMask[x % 8]) != 0;
}

bool TraceRaster::visited(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const std::int64_t at = y * bytesPerRow_ + x / 8;
  const Slot& s = slotFor(at / blockBytes_);
  return (s.visits[static_cast<std::size_t>(at % blockBytes_)] & kPixelMask[x % 8]) != 0;
}

// There is no range check here: follow passes only pixels that are filled and so lie inside the
// raster.
void TraceRaster::markVisited(int x, int y) {
  const std::int64_t at = y * bytesPerRow_ + x / 8;
  Slot& s = slotFor(at / blockBytes_);
  s.visits[static_cast<std::size_t>(at % blockBytes_)] |= kPixelMask[x % 8];
}

// Points wait in ring_ until there are more than holdBack_, then go out together, and later ones
// pass straight through. With 6 held back the 7th point releases seven; a shorter contour is
// dropped when the next start clears ring_. Points released together share the turned value of the
// releasing step.
void TraceRaster::emit(std::uint8_t type, int x, int y, TracePointSink& sink) {
  const bool turned = lastStep_ != stepBefore_;
  if (type == 11) {
    ring_.clear();
    released_ = false;
  }
  if (released_) {
    sink.point(type, x, y, turned);
    return;
  }
  ring_.push_back({type, x, y});
  if (static_cast<int>(ring_.size()) > holdBack_) {
    for (const Held& h : ring_) sink.point(h.type, h.x, h.y, turned);
    ring_.clear();
    released_ = true;
  }
}

// direction points at the neighbour the scan found empty: 4 at the left end of a run, 0 at the
// right. The search goes clockwise on the screen from there and needs a filled, unvisited
// neighbour. A lone pixel has none and emits nothing.
void TraceRaster::follow(int x0, int y0, int direction, TracePointSink& sink) {
  int step = -1;
  for (int i = 1; i <= 7; ++i) {
    const int d = (direction - i) & 7;
    const int nx = x0 + kTraceDx[d], ny = y0 + kTraceDy[d];
    if (filled(nx, ny) && !visited(nx, ny)) {
      step = d;
      break;
    }
  }
  if (step < 0) return;
  emit(11, x0, y0, sink);
  int x = x0 + kTraceDx[step], y = y0 + kTraceDy[step];
  markVisited(x, y);
  stepBefore_ = lastStep_;
  lastStep_ = step;
  emit(10, x, y, sink);
  // Every filled pixel is stepped on a bounded number of times; the limit
  // only guards against a walk that never settles.
  std::int64_t budget = 16 * static_cast<std::int64_t>(width_) * height_ + 64;
  while (--budget > 0) {
    if (x == x0 && y == y0) {
      int open = 0, seen = 0;
      for (int d = 0; d < 8; ++d) {
        const int nx = x + kTraceDx[d], ny = y + kTraceDy[d];
        if (!filled(nx, ny)) continue;
        if (visited(nx, ny))
          ++seen;
        else
          ++open;
      }
      // Back at the start, the walk goes on only while an unvisited neighbour remains and fewer
      // than two are visited. Where two one-pixel arms meet at the start, the first arm returns
      // with open 1 and seen 1, so the second is walked too.
      if (!(open >= 1 && seen < 2)) return;
    }
    // After a step right (0) the order is 3, 2, 1, 0, 7, 6, 5 and last 4, the pixel just left.
    // That one is filled, so a step is found in every case.
    const int back = (lastStep_ + 4) & 7;
    int d = back;
    for (int i = 1; i <= 8; ++i) {
      d = (back - i) & 7;
      if (filled(x + kTraceDx[d], y + kTraceDy[d])) break;
    }
    x += kTraceDx[d];
    y += kTraceDy[d];
    markVisited(x, y);
    stepBefore_ = lastStep_;
    lastStep_ = d;
    emit(10, x, y, sink);
  }
}

TraceEnd TraceRaster::run(TracePointSink& sink) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerRow_));
  for (int y = 1; y <= height_ - 2; ++y) {
    if (CheckEscAbort()) return TraceEnd::kStopped;
    const std::int64_t at = y * bytesPerRow_;
    {
      const Slot& s = slotFor(at / blockBytes_);
      // The row is copied because follow may page its block out before the row is finished.
      std::memcpy(row.data(), s.raster.data() + at % blockBytes_, row.size());
    }
    bool inside = false;
    int x = 0;
    for (std::uint8_t byte : row) {
      if ((!inside && byte == 0) || (inside && byte == 0xFF)) {
        x += 8;
        continue;
      }
      // If the second byte is 0x18, pixels 11 and 12 are set: 11 is tried as a left end, then 12
      // as a right end once pixel 13 is found clear.
      for (int bit = 0; bit < 8; ++bit, ++x) {
        const bool set = (byte & kPixelMask[bit]) != 0;
        if (!inside && set) {
          if (!visited(x, y)) follow(x, y, 4, sink);
          inside = true;
        } else if (inside && !set) {
          if (!visited(x - 1, y)) follow(x - 1, y, 0, sink);
          inside = false;
        }
      }
    }
    if (sink.failed()) return TraceEnd::kFailed;
  }
  return TraceEnd::kDone;
}

}  // namespace pelo
