#include "toolpath/contour_joining.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "platform/quiet_files.h"
#include "platform/path_drawing.h"
#include "vector/contour_files.h"

namespace pelo {

namespace {

constexpr int kCopyPen = 13;
constexpr std::int16_t kReversedColour = 12;
constexpr std::int16_t kOpenChainColour = 14;

constexpr std::int64_t kBlock = kDatBlockRecords;
// Records read beyond a short contour, so that the pieces that follow it in
// the file, which a chain often takes next, need no read of their own.
constexpr std::int64_t kReadAhead = 64;
// Records of a contour kept in memory while the result is split; the rest
// goes through the spill file.
constexpr std::size_t kSplitBufferRecords = 1000;
// A piece closer than this to the chain's end loses its first point.
constexpr double kSamePoint = 0.001;

void SetCode(std::int32_t code) {
  if (ErrorState <= 0) ErrorState = code;
}

// One contour of the source: a move and the records up to the next move.
struct ContourEntry {
  std::int64_t move;  // record index of the move
  std::int64_t last;  // record index of the last record
  float startX, startY;
  float endX, endY;  // x and y of the last record, whatever its type
};

bool IsClosed(const ContourEntry& c) {
  return c.startX == c.endX && c.startY == c.endY;
}

double Distance(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// A source file read in order block by block, or anywhere in short ranges;
// a failed read sets kJoinTransferShort.
class RecordSource {
 public:
  explicit RecordSource(std::string_view name) {
    SysAssign(file_, name);
    ResetQuiet(file_, sizeof(PathRecord), 0);
    if (file_.isOpen()) records_ = SysFileSize(file_);
    window_.resize(static_cast<std::size_t>(kBlock));
  }
  ~RecordSource() {
    if (file_.isOpen()) CloseQuiet(file_);
  }
  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;

  // The next block of the whole file in order; fewer than kBlock at its end.
  std::int32_t readNextBlock(const PathRecord*& records) {
    std::int32_t got = 0;
    BlockReadQuiet(file_, window_.data(), static_cast<std::int32_t>(kBlock), got);
    windowStart_ = size_;
    windowCount_ = got;
    size_ += got;
    records = window_.data();
    return got;
  }
  std::int64_t size() const { return size_; }
  // Whether the reads in order stopped before the end of the file.
  bool stoppedEarly() const { return size_ < records_; }

  // n (at most kBlock) records from first on; those behind them (or, read
  // backwards, before them) come along. nullptr when the read failed.
  const PathRecord* range(std::int64_t first, std::int64_t n, bool backwards) {
    if (first >= windowStart_ && first + n <= windowStart_ + windowCount_)
      return &window_[static_cast<std::size_t>(first - windowStart_)];
    std::int64_t len = std::min(std::max(n, kReadAhead), kBlock);
    std::int64_t from = backwards ? std::max<std::int64_t>(0, first + n - len) : first;
    len = std::min(len, size_ - from);
    windowStart_ = from;
    windowCount_ = 0;
    if (len < n) {
      SetCode(kJoinTransferShort);
      return nullptr;
    }
    IOResult();
    SysSeek(file_, from);
    std::int32_t got = 0;
    if (IOResult() == 0) BlockReadQuiet(file_, window_.data(), static_cast<std::int32_t>(len), got);
    windowCount_ = got;
    if (got < len) {
      SetCode(kJoinTransferShort);
      return nullptr;
    }
    return &window_[static_cast<std::size_t>(first - from)];
  }

 private:
  FileRec file_;
  std::vector<PathRecord> window_;
  std::int64_t windowStart_ = 0;
  std::int64_t windowCount_ = 0;
  std::int64_t size_ = 0;
  std::int64_t records_ = 0;  // whole records in the file
};

// A created file written in blocks; a short write sets kJoinTransferShort.
class RecordSink {
 public:
  explicit RecordSink(std::string_view name) {
    SysAssign(file_, name);
    RewriteQuiet(file_, sizeof(PathRecord));
    buffer_.reserve(static_cast<std::size_t>(kBlock));
  }
  ~RecordSink() { close(); }
  RecordSink(const RecordSink&) = delete;
  RecordSink& operator=(const RecordSink&) = delete;

  void put(const PathRecord& r) {
    buffer_.push_back(r);
    ++count_;
    if (buffer_.size() >= static_cast<std::size_t>(kBlock)) flush();
  }
  void flush() {
    if (buffer_.empty()) return;
    const auto n = static_cast<std::int32_t>(buffer_.size());
    std::int32_t written = 0;
    BlockWriteQuiet(file_, buffer_.data(), n, written);
    if (written < n) SetCode(kJoinTransferShort);
    buffer_.clear();
  }
  void close() {
    flush();
    if (file_.isOpen()) CloseQuiet(file_);
  }
  std::int64_t count() const { return count_; }

 private:
  FileRec file_;
  std::vector<PathRecord> buffer_;
  std::int64_t count_ = 0;
};

// Reads the whole source into the contour table. A move opens an entry; a
// move right after a move takes the entry over, so lone moves vanish.
// Records before the first move belong to no contour. Returns the number of
// records read.
std::int64_t BuildContourTable(RecordSource& in, std::vector<ContourEntry>& table) {
  bool afterMove = false;
  const PathRecord* block = nullptr;
  std::int32_t got = 0;
  do {
    const std::int64_t base = in.size();
    got = in.readNextBlock(block);
    for (std::int32_t k = 0; k < got; ++k) {
      const PathRecord& r = block[k];
      const std::int64_t index = base + k;
      if (r.type == kPathMove) {
        if (!afterMove) table.push_back({});
        ContourEntry& c = table.back();
        c.move = index;
        c.startX = r.x;
        c.startY = r.y;
        afterMove = true;
      } else {
        afterMove = false;
        if (table.empty()) continue;
      }
      ContourEntry& c = table.back();
      c.last = index;
      c.endX = r.x;
      c.endY = r.y;
    }
  } while (got == kBlock);
  // A read that failed half way would pass the rest of the file over.
  if (in.stoppedEarly()) SetCode(kJoinTransferShort);
  return in.size();
}

// The contour in its own order; its move gets moveType, or is left out.
void CopyForward(RecordSource& in, RecordSink& out, const ContourEntry& c, std::uint8_t moveType,
                 bool skipMove) {
  for (std::int64_t pos = c.move; pos <= c.last;) {
    const std::int64_t n = std::min(kBlock, c.last - pos + 1);
    const PathRecord* p = in.range(pos, n, false);
    if (p == nullptr) return;
    for (std::int64_t k = 0; k < n; ++k) {
      PathRecord r = p[k];
      if (pos + k == c.move) {
        if (skipMove) continue;
        r.type = moveType;
      }
      out.put(r);
    }
    pos += n;
  }
}

// The contour from its last record back to its move, every record a draw;
// the last record is left out on request.
void CopyBackward(RecordSource& in, RecordSink& out, const ContourEntry& c, bool skipLast) {
  for (std::int64_t high = c.last; high >= c.move;) {
    const std::int64_t n = std::min(kBlock, high - c.move + 1);
    const PathRecord* p = in.range(high - n + 1, n, true);
    if (p == nullptr) return;
    for (std::int64_t k = n - 1; k >= 0; --k) {
      if (skipLast && high - (n - 1 - k) == c.last) continue;
      PathRecord r = p[k];
      r.type = kPathDraw;
      out.put(r);
    }
    high -= n;
  }
}

// A candidate end for the chain: -1 the chain's own start, 2j the start of
// contour j, 2j + 1 its end. The nearest wins, and of equal distances the
// smaller order, which is the order in which the plain search meets them.
struct Candidate {
  double distance = std::numeric_limits<double>::infinity();
  std::int64_t order = std::numeric_limits<std::int64_t>::max();
  bool found = false;
};

constexpr std::int64_t kOwnStart = -1;

bool Beats(double d, std::int64_t order, const Candidate& best) {
  if (!best.found) return true;
  return d < best.distance || (d == best.distance && order < best.order);
}

// Every free contour after the chain's first one, in table order.
Candidate PlainSearch(const std::vector<ContourEntry>& table,
                      const std::vector<std::uint8_t>& taken, std::size_t first, double x, double y,
                      double tolerance) {
  double best = std::numeric_limits<double>::infinity();
  std::int64_t order = 0;
  const ContourEntry& own = table[first];
  const double d0 = Distance(x, y, own.startX, own.startY);
  if (d0 < best) {
    best = d0;
    order = kOwnStart;
  }
  for (std::size_t j = first + 1; j < table.size() && best != 0.0; ++j) {
    if (taken[j]) continue;
    const double ds = Distance(x, y, table[j].startX, table[j].startY);
    if (ds < best) {
      best = ds;
      order = static_cast<std::int64_t>(2 * j);
      if (best == 0.0) break;
    }
    const double de = Distance(x, y, table[j].endX, table[j].endY);
    if (de < best) {
      best = de;
      order = static_cast<std::int64_t>(2 * j + 1);
    }
  }
  Candidate c;
  if (best <= tolerance) c = {best, order, true};
  return c;
}

// The free contour ends in square cells of twice the tolerance, so that
// every end within the tolerance of a point lies in the few cells that the
// square of the tolerance around the point touches. A cell keeps its ends
// in candidate order; ends of contours taken into a chain are dropped as
// the cells are looked at. Ends that are not finite are never within a
// tolerance of anything and are left out.
class ContourEndGrid {
 public:
  ContourEndGrid(const std::vector<ContourEntry>& table, const std::vector<std::uint8_t>& taken,
                 double tolerance)
      : cellSize_(tolerance > 0.0 ? 2.0 * tolerance : 1.0) {
    struct Keyed {
      std::uint64_t key;
      End end;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(table.size() * 2);
    for (std::size_t j = 0; j < table.size(); ++j) {
      if (taken[j]) continue;
      const ContourEntry& c = table[j];
      const auto order = static_cast<std::int64_t>(2 * j);
      if (std::isfinite(c.startX) && std::isfinite(c.startY))
        keyed.push_back({Key(Cell(c.startX), Cell(c.startY)), {c.startX, c.startY, order}});
      if (std::isfinite(c.endX) && std::isfinite(c.endY))
        keyed.push_back({Key(Cell(c.endX), Cell(c.endY)), {c.endX, c.endY, order + 1}});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return a.key != b.key ? a.key < b.key : a.end.order < b.end.order;
    });
    ends_.reserve(keyed.size());
    for (const Keyed& k : keyed) {
      if (cells_.empty() || cells_.back().key != k.key)
        cells_.push_back({k.key, ends_.size(), ends_.size()});
      ends_.push_back(k.end);
      cells_.back().end = ends_.size();
    }
    std::size_t slots = 16;
    while (slots < 2 * cells_.size()) slots *= 2;
    slotMask_ = slots - 1;
    slots_.assign(slots, Slot{0, 0});
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      std::size_t h = Hash(cells_[c].key);
      while (slots_[h].cell != 0) h = (h + 1) & slotMask_;
      slots_[h] = {cells_[c].key, static_cast<std::uint32_t>(c + 1)};
    }
  }

  // Improves best by the free ends within tolerance of (x, y).
  void search(double x, double y, double tolerance, const std::vector<std::uint8_t>& taken,
              Candidate& best) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // A little wider than the tolerance, so that no rounding of the cell
    // bounds can hide an end that lies just within it.
    const double reach = tolerance * (1.0 + 1e-6) + 1e-6;
    const std::int64_t x0 = Cell(x - reach), x1 = Cell(x + reach);
    const std::int64_t y0 = Cell(y - reach), y1 = Cell(y + reach);
    for (std::int64_t cx = x0; cx <= x1; ++cx)
      for (std::int64_t cy = y0; cy <= y1; ++cy)
        if (CellRange* cell = find(Key(cx, cy))) searchCell(*cell, x, y, tolerance, taken, best);
  }

 private:
  struct End {
    float x, y;
    std::int64_t order;
  };
  struct CellRange {
    std::uint64_t key;
    std::size_t begin, end;
  };

  // Cell numbers are held within +-2^30 so that two fit one key; the cells
  // at the limits take every point beyond them, which costs time on such
  // points but loses none.
  static constexpr double kCellLimit = 1073741824.0;

  std::int64_t Cell(double v) const {
    const double c = std::floor(v / cellSize_);
    return static_cast<std::int64_t>(std::clamp(c, -kCellLimit, kCellLimit));
  }
  static std::uint64_t Key(std::int64_t cx, std::int64_t cy) {
    const auto bias = static_cast<std::int64_t>(kCellLimit);
    return (static_cast<std::uint64_t>(cx + bias) << 32) | static_cast<std::uint64_t>(cy + bias);
  }

  std::size_t Hash(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & slotMask_;
  }
  CellRange* find(std::uint64_t key) {
    for (std::size_t h = Hash(key);; h = (h + 1) & slotMask_) {
      const Slot& slot = slots_[h];
      if (slot.cell == 0) return nullptr;
      if (slot.key == key) return &cells_[slot.cell - 1];
    }
  }

  void searchCell(CellRange& cell, double x, double y, double tolerance,
                  const std::vector<std::uint8_t>& taken, Candidate& best) {
    std::size_t kept = cell.begin;
    bool done = false;
    for (std::size_t k = cell.begin; k < cell.end; ++k) {
      const End e = ends_[k];
      if (taken[static_cast<std::size_t>(e.order / 2)]) continue;
      ends_[kept++] = e;
      if (done) continue;
      const double d = Distance(x, y, e.x, e.y);
      if (d <= tolerance && Beats(d, e.order, best)) best = {d, e.order, true};
      // The later ends of the cell come later in order and cannot win.
      if (d == 0.0) done = true;
    }
    cell.end = kept;
  }

  double cellSize_;
  std::vector<End> ends_;
  std::vector<CellRange> cells_;
  // Open addressing over the cells: the key and the cell's index + 1, 0 for
  // a free slot.
  struct Slot {
    std::uint64_t key;
    std::uint32_t cell;
  };
  std::vector<Slot> slots_;
  std::size_t slotMask_ = 0;
};

}  // namespace

std::int32_t JoinContoursPass(std::string_view source, std::string_view destination,
                              double tolerance, const ContourJoinOptions& options) {
  RecordSource in(source);
  std::vector<ContourEntry> table;
  if (BuildContourTable(in, table) < 4) {
    SetCode(kJoinTooShort);
    return 0;
  }

  RecordSink out(destination);
  std::vector<std::uint8_t> taken(table.size(), 0);
  for (std::size_t j = 0; j < table.size(); ++j)
    if (IsClosed(table[j])) {
      CopyForward(in, out, table[j], kPathMove, false);
      taken[j] = 1;
    }

  std::optional<ContourEndGrid> grid;
  if (options.indexed) grid.emplace(table, taken, tolerance);
  std::int32_t open = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = 1;
    const ContourEntry& first = table[i];
    CopyForward(in, out, first, kPathMove, false);
    double x = first.endX, y = first.endY;
    for (;;) {
      Candidate next;
      if (options.indexed) {
        const double d0 = Distance(x, y, first.startX, first.startY);
        if (d0 <= tolerance) next = {d0, kOwnStart, true};
        if (!(next.found && d0 == 0.0)) grid->search(x, y, tolerance, taken, next);
      } else {
        next = PlainSearch(table, taken, i, x, y, tolerance);
      }
      if (!next.found) {
        ++open;
        break;
      }
      if (next.order == kOwnStart) {
        if (next.distance > 0.0) out.put(PathRecord{kPathDraw, first.startX, first.startY, 0.0f});
        break;
      }
      const auto j = static_cast<std::size_t>(next.order / 2);
      const ContourEntry& piece = table[j];
      taken[j] = 1;
      const bool touching = next.distance < kSamePoint;
      if (next.order % 2 == 0) {
        CopyForward(in, out, piece, kPathDraw, touching);
        x = piece.endX;
        y = piece.endY;
      } else {
        CopyBackward(in, out, piece, touching);
        x = piece.startX;
        y = piece.startY;
      }
    }
  }
  out.close();
  if (out.count() < 2) SetCode(kJoinTooShort);
  return open;
}

namespace {

// Splits the last pass's result into the closed contours (kJoinSourceFile)
// and the open ones (openName). Only moves, draws and 3D draws are kept; a
// move counts only with a point after it. A contour is closed when its last
// point is its move exactly.
void SplitJoinResult(std::string_view openName) {
  RecordSource in(kJoinResultFile);
  RecordSink closedOut(kJoinSourceFile);
  RecordSink openOut(openName);
  std::vector<PathRecord> buffer;
  buffer.reserve(kSplitBufferRecords);
  PathRecord move{};
  PathRecord lastPoint{};
  bool haveMove = false;
  std::int64_t spilled = 0;
  FileRec spill;

  auto emit = [&](RecordSink& sink, bool draw, const PathRecord* records, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      sink.put(records[k]);
      if (draw) DrawPathRecord(records[k]);
    }
  };
  auto spillBuffer = [&] {
    if (spilled == 0) {
      SysAssign(spill, kJoinSpillFile);
      RewriteQuiet(spill, sizeof(PathRecord));
    }
    const auto n = static_cast<std::int32_t>(buffer.size());
    std::int32_t written = 0;
    BlockWriteQuiet(spill, buffer.data(), n, written);
    if (written < n) SetCode(kJoinTransferShort);
    spilled += n;
    buffer.clear();
  };
  auto finish = [&] {
    if (spilled == 0 && buffer.empty()) return;
    const bool closed = lastPoint.x == move.x && lastPoint.y == move.y;
    RecordSink& sink = closed ? closedOut : openOut;
    if (!closed) SetDrawMode(kCopyPen, kOpenChainColour);
    if (spilled > 0) {
      CloseQuiet(spill);
      FileRec back;
      SysAssign(back, kJoinSpillFile);
      ResetQuiet(back, sizeof(PathRecord), 0);
      std::vector<PathRecord> block(static_cast<std::size_t>(kBlock));
      std::int64_t copied = 0;
      std::int32_t got = 0;
      do {
        BlockReadQuiet(back, block.data(), static_cast<std::int32_t>(kBlock), got);
        emit(sink, !closed, block.data(), static_cast<std::size_t>(got));
        copied += got;
      } while (got == kBlock);
      CloseQuiet(back);
      if (copied < spilled) SetCode(kJoinTransferShort);
      CreateEmptyFileQuiet(kJoinSpillFile);
      spilled = 0;
    }
    emit(sink, !closed, buffer.data(), buffer.size());
    buffer.clear();
  };

  const PathRecord* block = nullptr;
  std::int32_t got = 0;
  do {
    got = in.readNextBlock(block);
    for (std::int32_t k = 0; k < got; ++k) {
      const PathRecord& r = block[k];
      if (r.type == kPathMove) {
        finish();
        move = r;
        haveMove = true;
        continue;
      }
      if ((r.type != kPathDraw && r.type != kPathDraw3D) || !haveMove) continue;
      if (spilled == 0 && buffer.empty()) buffer.push_back(move);
      if (buffer.size() >= kSplitBufferRecords) spillBuffer();
      buffer.push_back(r);
      lastPoint = r;
    }
  } while (got == kBlock);
  if (in.stoppedEarly()) SetCode(kJoinTransferShort);
  finish();
  FlushDashedPolyline();
}

}  // namespace

void JoinPictureContours(std::string_view name, const ContourJoinOptions& options) {
  ErrorState = 0;
  // The copies, reversals and the classification report through
  // OperationState; a code an earlier step left there is kept for the caller.
  const std::uint16_t earlier = OperationState;
  OperationState = 0;

  std::string source(name);
  for (double tolerance = kJoinFirstTolerance;;) {
    const std::int32_t open = JoinContoursPass(source, kJoinResultFile, tolerance, options);
    if (ErrorState > 0 || open == 0) break;
    // The open chains are turned round, so that the next pass extends them
    // at their other end.
    // Without a sound copy for a further pass the last result stands. A
    // reversal that fails leaves the copy as it was, which a further pass
    // can still join.
    OperationState = 0;
    CopyOrAppendFile(kJoinResultFile, kJoinSourceFile, false);
    if (OperationState != 0) break;
    ReverseVectorFile(kJoinSourceFile, kReversedColour);
    tolerance *= 4.0;
    if (tolerance > kJoinLastTolerance) break;
    source = kJoinSourceFile;
    // A result too short for a further pass is still the result: it is
    // split as it stands instead of being dropped for the short source.
    if (PathFileRecordCountQuiet(source) < 4) break;
  }

  if (ErrorState == 0) {
    // The file is written beside itself and replaced only when the split and
    // the classification both succeeded, so a failure loses nothing.
    const std::string scratch = RewriteScratchName(name);
    OperationState = 0;
    SplitJoinResult(scratch);
    if (ErrorState == 0) ClassifyContoursInOut(kJoinSourceFile, scratch, true, true, false);
    if (ErrorState == 0 && OperationState == 0)
      RenameFileQuiet(scratch, name);
    else
      DeleteFileIfExists2(scratch);
  }

  if (ErrorState > 0) ErrorState = 0;
  OperationState = earlier;
}

}  // namespace pelo
