// Piece chaining: the pieces of one level joined into closed loops, nearest
// free piece first (lowest number on ties).

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/error_state.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// kTrial marks pieces taken by a trial chain and is reset to kFree afterwards; kWritten is final.
constexpr std::uint8_t kFree = 0, kTrial = 1, kWritten = 255;

// Record numbers of the opening move and the last record of a piece, with the coordinates of both.
struct Piece {
  std::int32_t move, last;
  float sx, sy, ex, ey;
};

double Distance(double x0, double y0, float x1, float y1) {
  const double dx = x0 - x1, dy = y0 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Buckets of the start points of the pieces not written yet.
class StartIndex {
 public:
  // Holds a reference, so the vector must outlive the index and stay unchanged. The cell size aims
  // at about one piece per cell: 100 pieces over 50 by 50 give sqrt(2500 / 100) = 5. The second
  // term limits the grid to about 2048 cells along the longer side.
  StartIndex(const std::vector<Piece>& pieces) : pieces_(pieces) {
    // Without pieces there are no buckets, and Remove and Nearest must not be called.
    if (pieces.empty()) return;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Piece& p : pieces) {
      minX = std::min(minX, double(p.sx));
      minY = std::min(minY, double(p.sy));
      maxX = std::max(maxX, double(p.sx));
      maxY = std::max(maxY, double(p.sy));
    }
    const double w = std::max(maxX - minX, 1e-6), h = std::max(maxY - minY, 1e-6);
    cell_ = std::max(std::sqrt(w * h / pieces.size()), std::max(w, h) / 2048);
    if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
    ox_ = minX;
    oy_ = minY;
    cols_ = static_cast<int>(std::min(w / cell_, 2048.0)) + 1;
    rows_ = static_cast<int>(std::min(h / cell_, 2048.0)) + 1;
    buckets_.resize(static_cast<std::size_t>(cols_) * rows_);
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(pieces.size()); ++j)
      buckets_[Bucket(CellX(pieces[j].sx), CellY(pieces[j].sy))].push_back(j);
  }

  // Filling the gap with the last entry changes the order in the bucket, so Nearest settles ties
  // by number and not by position.
  void Remove(std::int32_t j) {
    std::vector<std::int32_t>& b = buckets_[Bucket(CellX(pieces_[j].sx), CellY(pieces_[j].sy))];
    auto it = std::find(b.begin(), b.end(), j);
    if (it != b.end()) {
      *it = b.back();
      b.pop_back();
    }
  }

  // Lowest-numbered free piece after i among the nearest to (x, y), if nearer
  // than best; i otherwise. Rings of cells around the cell of (x, y) are
  // searched until no unvisited cell can hold a point at best or nearer.
  std::int32_t Nearest(double x, double y, std::int32_t i, double& best,
                       const std::vector<std::uint8_t>& state) const {
    std::int32_t chosen = i;
    const int cx = std::clamp(CellX(x), 0, cols_ - 1), cy = std::clamp(CellY(y), 0, rows_ - 1);
    for (int r = 0;; ++r) {
      const int x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
      for (int gy = std::max(y0, 0); gy <= std::min(y1, rows_ - 1); ++gy) {
        const bool edgeRow = gy == y0 || gy == y1;
        for (int gx = std::max(x0, 0); gx <= std::min(x1, cols_ - 1); ++gx) {
          // Inner rows of a ring have only two cells to visit, as the rest belonged to smaller
          // rings. Around column 5 with r = 2 the loop goes from 3 directly to 7.
          if (!edgeRow && gx != x0 && gx != x1) {
            if (gx < x1) gx = x1 - 1;
            continue;
          }
          for (const std::int32_t j : buckets_[static_cast<std::size_t>(gy) * cols_ + gx]) {
            if (j <= i || state[j] != kFree) continue;
            const double d = Distance(x, y, pieces_[j].sx, pieces_[j].sy);
            // Equal distances are compared only between pieces. A piece exactly as far away as the
            // incoming best does not win, so closing the loop takes precedence over joining
            // another piece.
            if (d < best || (d == best && chosen != i && j < chosen)) {
              best = d;
              chosen = j;
            }
          }
        }
      }
      // The nearest point any cell outside this square could hold.
      double bound = 1e300;
      bool more = false;
      if (x0 > 0) more = true, bound = std::min(bound, std::max(0.0, x - (ox_ + x0 * cell_)));
      if (x1 < cols_ - 1)
        more = true, bound = std::min(bound, std::max(0.0, ox_ + (x1 + 1) * cell_ - x));
      if (y0 > 0) more = true, bound = std::min(bound, std::max(0.0, y - (oy_ + y0 * cell_)));
      if (y1 < rows_ - 1)
        more = true, bound = std::min(bound, std::max(0.0, oy_ + (y1 + 1) * cell_ - y));
      // An equal bound keeps the search going, since a lower number at the same distance may lie
      // further out. The small reduction allows for rounding in the cell edges.
      if (!more || bound * (1 - 1e-12) > best) break;
    }
    return chosen;
  }

 private:
  int CellX(double x) const {
    const double c = std::floor((x - ox_) / cell_);
    // Limited before the cast, because converting a double outside the range of int is undefined.
    return c < 0 ? (c < -1e6 ? -1000000 : static_cast<int>(c))
                 : (c > 1e6 ? 1000000 : static_cast<int>(c));
  }
  int CellY(double y) const {
    const double c = std::floor((y - oy_) / cell_);
    return c < 0 ? (c < -1e6 ? -1000000 : static_cast<int>(c))
                 : (c > 1e6 ? 1000000 : static_cast<int>(c));
  }
  // Clamping puts starts on the far edge into the last row or column. Filling and Remove both use
  // this mapping, so a piece is looked for where it was stored.
  std::size_t Bucket(int gx, int gy) const {
    gx = std::clamp(gx, 0, cols_ - 1);
    gy = std::clamp(gy, 0, rows_ - 1);
    return static_cast<std::size_t>(gy) * cols_ + gx;
  }

  const std::vector<Piece>& pieces_;
  double cell_ = 1, ox_ = 0, oy_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<std::vector<std::int32_t>> buckets_;
};

// Works in two passes over the open pieces. The first keeps only chains whose gaps are all below
// d_, tried out before anything is written; the second writes what is left without that limit.
class Chainer {
 public:
  Chainer(const std::vector<PathRecord>& records, std::vector<PathRecord>& out, float d,
          bool useIndex)
      : records_(records), out_(out), d_(d), useIndex_(useIndex) {}

  void Run();

 private:
  // A piece that continues a chain loses its move, so the line runs from the previous end to its
  // second record. A piece with records 4 to 9 then contributes 5 to 9.
  void Copy(std::int32_t j, bool withMove) {
    for (std::int32_t r = withMove ? pieces_[j].move : pieces_[j].move + 1; r <= pieces_[j].last;
         ++r) {
      PathRecord rec = records_[r];
      rec.z = 0;
      out_.push_back(rec);
    }
    state_[j] = kWritten;
    // Only written pieces leave the index. Trial pieces stay in it and are passed over by their
    // state.
    if (index_) index_->Remove(j);
  }
  // Expects in best the distance to beat and returns i when no piece is nearer. The plain loop
  // follows the same rule as the index: only numbers above i count, and the strict comparison
  // leaves ties to the lowest.
  std::int32_t Nearest(double x, double y, std::int32_t i, double& best) const {
    if (index_) return index_->Nearest(x, y, i, best, state_);
    std::int32_t chosen = i;
    for (std::int32_t j = i + 1; j < static_cast<std::int32_t>(pieces_.size()) && best > 0; ++j) {
      if (state_[j] != kFree) continue;
      const double dist = Distance(x, y, pieces_[j].sx, pieces_[j].sy);
      if (dist < best) {
        best = dist;
        chosen = j;
      }
    }
    return chosen;
  }
  bool Chain(std::int32_t i, bool write, bool firstSweep);

  const std::vector<PathRecord>& records_;
  std::vector<PathRecord>& out_;
  double d_;
  bool useIndex_;
  std::vector<Piece> pieces_;
  std::vector<std::uint8_t> state_;
  std::unique_ptr<StartIndex> index_;
};

// Follows nearest pieces from i until its start is at least as near as any free piece. Without
// write it only marks the pieces; it returns false, with the marks left for Run to clear, when a
// gap is too wide.
bool Chainer::Chain(std::int32_t i, bool write, bool firstSweep) {
  const Piece& start = pieces_[i];
  const double sx = start.sx, sy = start.sy;
  double ex = start.ex, ey = start.ey;
  if (write) Copy(i, true);
  for (;;) {
    double best = Distance(ex, ey, start.sx, start.sy);
    const std::int32_t j = Nearest(ex, ey, i, best);
    // The limit covers the closing gap as well: with d_ = 0.5, a best of 0.6 gives the chain up
    // even if that is the way back to the start.
    if (firstSweep && best >= d_) return false;
    if (j == i) {
      if (write) {
        if (best > 0) out_.push_back(PathRecord{kPathDraw, float(sx), float(sy), 0});
      } else {
        state_[i] = kTrial;
      }
      return true;
    }
    ex = pieces_[j].ex;
    ey = pieces_[j].ey;
    if (write)
      Copy(j, false);
    else
      state_[j] = kTrial;
  }
}

// Splits the records at their moves into pieces, copies the closed ones, then chains the rest.
// Each later step relies on state_ and the index, which need the complete list of pieces.
void Chainer::Run() {
  out_.clear();
  if (records_.size() < 4) {
    ErrorState = kOffsetNoData;
    return;
  }
  std::int32_t open = -1;
  auto close = [&](std::int32_t last) {
    if (open < 0) return;
    // A move with nothing after it makes no piece.
    if (last > open) {
      const PathRecord& m = records_[open];
      const PathRecord& e = records_[last];
      pieces_.push_back(Piece{open, last, m.x, m.y, e.x, e.y});
    }
    open = -1;
  };
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(records_.size()); ++r) {
    if (records_[r].type == kPathMove) {
      close(r - 1);
      open = r;
      if (pieces_.size() > 65535) break;
    }
  }
  close(static_cast<std::int32_t>(records_.size()) - 1);
  if (pieces_.size() > 65535) {
    ErrorState = kOffsetTooManyPassPieces;
    return;
  }
  state_.assign(pieces_.size(), kFree);
  if (ErrorState > 0) return;
  if (useIndex_) index_ = std::make_unique<StartIndex>(pieces_);

  const std::int32_t n = static_cast<std::int32_t>(pieces_.size());
  for (std::int32_t i = 0; i < n; ++i) {
    const Piece& p = pieces_[i];
    // Pieces closed to within 0.001 are copied first, as they are, so they cannot be drawn into a
    // chain.
    if (std::fabs(double(p.sx) - p.ex) <= 0.001 && std::fabs(double(p.sy) - p.ey) <= 0.001)
      Copy(i, true);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    if (state_[i] != kFree) continue;
    const bool closed = Chain(i, false, true);
    // Starting at i is enough, because Chain marks only i and higher numbers. Once reset, the
    // writing run makes the same choices as the trial.
    for (std::int32_t j = i; j < n; ++j)
      if (state_[j] == kTrial) state_[j] = kFree;
    if (closed) Chain(i, true, true);
  }
  for (std::int32_t i = 0; i < n; ++i)
    if (state_[i] == kFree) Chain(i, true, false);
  if (ErrorState > 0) return;
  if (out_.size() < 4) {
    ErrorState = kOffsetNoData;
    return;
  }
  for (const std::uint8_t s : state_)
    if (s != kWritten) {
      ErrorState = kOffsetPiecesLeft;
      return;
    }
}

}  // namespace

// pieces and output must be different vectors, since output is cleared before the records are
// read.
void ChainOffsetPiecesData(const std::vector<PathRecord>& pieces, float distance,
                           std::vector<PathRecord>& output, bool useIndex) {
  Chainer chainer(pieces, output, distance, useIndex);
  chainer.Run();
}

void ChainOffsetPieces(const std::string& piecesName, const std::string& outputName,
                       float distance) {
  std::vector<PathRecord> pieces, output;
  OffsetReadRecords(piecesName, pieces);
  ChainOffsetPiecesData(pieces, distance, output);
  OffsetWriteRecords(outputName, output);
}

}  // namespace pelo
