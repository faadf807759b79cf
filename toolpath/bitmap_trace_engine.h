#pragma once
// The engine the bitmap outline tracers share: the one-bit raster is read
// in blocks below 64 KiB, scanned row by row for run edges, and every
// outline not yet visited is followed through the eight neighbours of its
// pixels, the visits kept in a second plane of the same layout. The plane
// lives in memory while the blocks fit, otherwise the blocks page through
// the plane file as a window that slides with the follower.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace pelo {

inline constexpr int kTraceDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr int kTraceDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Receives the followed pixels: type 11 starts a contour, 10 continues it.
// turned tells whether the follower's latest step changed direction.
class TracePointSink {
 public:
  virtual ~TracePointSink() = default;
  virtual void point(std::uint8_t type, int x, int y, bool turned) = 0;
  // A failed write ends the scan after the current row.
  virtual bool failed() const = 0;
};

enum class TraceStart {
  kReady,
  kNoDisk,     // twice the raster does not fit the free space
  kBadRaster,  // a width that gives no block, or a file shorter than its rows
};

enum class TraceEnd { kDone, kStopped, kFailed };

class TraceRaster {
 public:
  // holdBack points of each contour are held back: a contour reaches the
  // sink only from its (holdBack + 1)-th point on. quiet uses the file
  // wrappers that do not log.
  TraceRaster(int width, int height, std::string rasterName, std::string planeName, int holdBack,
              bool quiet);
  ~TraceRaster();
  TraceRaster(const TraceRaster&) = delete;
  TraceRaster& operator=(const TraceRaster&) = delete;

  // Checks the raster and the disk, then creates the plane file, clears the
  // frame rows in the raster file and takes as many blocks into memory as
  // the memory allows.
  TraceStart prepare();
  // Scans rows 1 to height - 2; Esc stops between rows.
  TraceEnd run(TracePointSink& sink);

  std::int64_t blockCount() const { return blockCount_; }
  std::int64_t blocksHeld() const { return static_cast<std::int64_t>(slots_.size()); }

 private:
  struct Slot {
    std::vector<std::uint8_t> raster, visits;
    std::int64_t block = -1;
  };
  Slot& slotFor(std::int64_t block);
  void loadBlock(Slot& slot, std::int64_t block, bool visitsFromFile);
  bool filled(int x, int y);
  bool visited(int x, int y);
  void markVisited(int x, int y);
  void follow(int x0, int y0, int direction, TracePointSink& sink);
  void emit(std::uint8_t type, int x, int y, TracePointSink& sink);

  int width_, height_;
  std::string rasterName_, planeName_;
  int holdBack_;
  bool quiet_;
  std::int64_t bytesPerRow_ = 0, rowsPerBlock_ = 0, blockBytes_ = 0, blockCount_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::int32_t> slotOfBlock_;
  std::int64_t lastFetched_ = 0;
  bool paged_ = false;
  FileRec raster_, plane_;
  bool open_ = false;

  struct Held {
    std::uint8_t type;
    int x, y;
  };
  std::vector<Held> ring_;
  bool released_ = false;
  int lastStep_ = 0, stepBefore_ = 0;
};

}  // namespace pelo
