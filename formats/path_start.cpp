/*
 * Loads a path file into memory and works out where a run along it starts, given a tool block, a
 * piece, a record, a distance or a click. CollectPathStats walks the records once and builds
 * tables of pieces and blocks with running length sums; SyncStartPosition searches them to derive
 * the other fields of a start from the one that was set. The tables hold indices into the record
 * list, so both must come from the same records. RecordsFromPosition and ToolBlockRecords cut
 * lists out of the records, and ReplacePathFile writes a list to disk.
 */
#include "formats/path_start.h"

#include <algorithm>
#include <cmath>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/plane_geometry.h"

namespace pelo {
namespace {

bool IsPieceStart(std::uint8_t type) {
  return type == kPathMove || type == kPathArc || type == kPathRapid3D;
}
bool IsDraw(std::uint8_t type) {
  return type == kPathDraw || type == kPathDraw3D;
}

constexpr std::int32_t kHeaderRecords = 12;

}  // namespace

// False when the file does not open or the read comes up short; what was read before that stays in
// records. An empty file gives true and an empty list.
bool LoadPathRecords(const std::string& fileName, std::vector<PathRecord>& records) {
  records.clear();
  FileRec in;
  FileAssign(in, fileName);
  FileReset(in, sizeof(PathRecord), 0);
  if (!in.isOpen()) return false;
  const std::int32_t size = FileSizeChecked(in);
  records.resize(size > 0 ? std::size_t(size) : 0);
  std::int32_t got = 0;
  if (size > 0) FileBlockReadL(in, records.data(), size, got);
  records.resize(std::size_t(std::max(got, 0)));
  FileClose(in);
  return got == size;
}

void CollectPathStats(const std::vector<PathRecord>& records, PathStats& stats) {
  stats = PathStats{};
  stats.recordCount = std::int32_t(records.size());
  // The last entry is the block being read, so back() is valid from the first record on. Each
  // block end appends another, which leaves blockCount + 1 entries after the walk.
  stats.blocks.emplace_back();
  PathRecord previous{};
  std::int32_t lastDraw = 0;
  bool open = false;
  PathStatsPiece piece;
  const auto close = [&] {
    // lastDraw is not reset between pieces: a piece without draws takes over the index of the one
    // before. The values therefore never decrease, which the binary search in PieceAtRecord relies
    // on.
    piece.lastDraw = lastDraw;
    stats.totalLength += piece.length;
    stats.blocks.back().length += piece.length;
    stats.pieces.push_back(piece);
    ++stats.pieceCount;
  };
  for (std::int32_t q = 0; q < stats.recordCount; ++q) {
    const PathRecord& r = records[std::size_t(q)];
    if (r.type == kPathBoundsMin) {
      stats.blocks.back().first = q;
    } else if (r.type == kPathBlockEnd) {
      stats.blocks.back().end = q;
      ++stats.blockCount;
      stats.blocks.emplace_back();
    } else if (IsDraw(r.type)) {
      piece.length += PointDistance(previous, r);
      previous = r;
      lastDraw = q;
    } else if (IsPieceStart(r.type)) {
      if (open) close();
      open = true;
      piece = PathStatsPiece{q, q, 0};
      previous = r;
    } else if (r.type == kPathTool157) {
      ++stats.toolCount;
    }
  }
  // Closed also when no move was seen: a file has at least one piece.
  close();
  // Entry i is the length before piece i, so there is one entry more than pieces: lengths 3 and 5
  // give 0, 3, 8.
  stats.piecePrefix.assign(1, 0.0f);
  for (const auto& p : stats.pieces)
    stats.piecePrefix.push_back(stats.piecePrefix.back() + p.length);
  stats.blockPrefix.assign(1, 0.0f);
  for (const auto& b : stats.blocks)
    stats.blockPrefix.push_back(stats.blockPrefix.back() + b.length);
}

bool CollectPathStats(const std::string& fileName, std::vector<PathRecord>& records,
                      PathStats& stats) {
  // The statistics are collected even after a failed load, so they match whatever records holds.
  const bool ok = LoadPathRecords(fileName, records);
  CollectPathStats(records, stats);
  return ok;
}

namespace {

// The first piece whose last draw is at or after position, pieceCount when none.
std::int32_t PieceAtRecord(const PathStats& s, std::int32_t position) {
  // With last draws at 5 and 9, position 7 gives piece 1. A position between two pieces gives the
  // later one.
  const auto it =
      std::partition_point(s.pieces.begin(), s.pieces.end(),
                           [&](const PathStatsPiece& p) { return p.lastDraw < position; });
  return std::int32_t(it - s.pieces.begin());
}
// The first tool block below toolCount whose end is at or after position.
std::int32_t ToolAtRecord(const PathStats& s, std::int32_t position) {
  // toolCount counts tool records, not block ends, so the smaller of the two numbers keeps the
  // search inside blocks.
  const std::int32_t n = std::min<std::int32_t>(s.toolCount, std::int32_t(s.blocks.size()));
  for (std::int32_t lo = 0, hi = n;;) {
    if (lo >= hi) return lo < n ? lo : s.toolCount;
    const std::int32_t mid = (lo + hi) / 2;
    if (s.blocks[std::size_t(mid)].end < position)
      lo = mid + 1;
    else
      hi = mid;
  }
}
// An index below 0 gives the first sum, 0, and one past the end gives the total, so callers may
// pass a "none found" index.
float PrefixOf(const std::vector<float>& prefix, std::int32_t i) {
  if (prefix.empty()) return 0;
  return prefix[std::size_t(std::clamp<std::int32_t>(i, 0, std::int32_t(prefix.size()) - 1))];
}
// The first index i below count at which the running sum through i reaches d.
std::int32_t FirstReaching(const std::vector<float>& prefix, std::int32_t count, float d) {
  const std::int32_t n = std::min<std::int32_t>(count, std::int32_t(prefix.size()) - 1);
  // The search skips the leading 0, so its offset is the piece or block index. With sums 0, 3, 8 a
  // distance of 3 gives 0, the end of the first item, 4 gives 1, and 9 gives count.
  const auto it = std::lower_bound(prefix.begin() + 1, prefix.begin() + 1 + std::max(n, 0), d);
  const std::int32_t i = std::int32_t(it - (prefix.begin() + 1));
  return i < n ? i : count;
}

}  // namespace

float PartialPieceLength(const std::vector<PathRecord>& records, const PathStats& stats, int piece,
                         std::int32_t position) {
  if (piece < 0 || piece >= stats.pieceCount) return 0;
  const std::int32_t start = stats.pieces[std::size_t(piece)].start;
  // Also covers a position that lies before the piece, as happens between two pieces.
  if (start >= position) return 0;
  const std::int32_t last = std::min<std::int32_t>(position, std::int32_t(records.size()) - 1);
  float length = 0;
  PathRecord previous = records[std::size_t(start)];
  for (std::int32_t q = start + 1; q <= last; ++q) {
    const PathRecord& r = records[std::size_t(q)];
    if (!IsDraw(r.type)) continue;
    length += PointDistance(previous, r);
    previous = r;
  }
  return length;
}

// The field named by what is the input and the others are overwritten. Indices here count from 0.
// An unknown what changes nothing.
void SyncStartPosition(const std::vector<PathRecord>& records, const PathStats& stats, int what,
                       PathStart& start) {
  const auto pieceStart = [&](std::int32_t p) {
    if (stats.pieces.empty()) return 0;
    return stats.pieces[std::size_t(std::clamp<std::int32_t>(p, 0, stats.pieceCount - 1))].start;
  };
  switch (what) {
    case kStartByTool:
      // A tool outside the table keeps the old position, and the piece is then looked up from
      // that.
      if (start.tool >= 0 && start.tool < std::int32_t(stats.blocks.size()))
        start.position = stats.blocks[std::size_t(start.tool)].first;
      start.piece = PieceAtRecord(stats, start.position);
      start.distance = PrefixOf(stats.blockPrefix, start.tool);
      break;
    case kStartByPiece:
      start.position = pieceStart(start.piece);
      start.tool = ToolAtRecord(stats, start.position);
      start.distance = PrefixOf(stats.piecePrefix, start.piece);
      break;
    case kStartByRecord:
      start.tool = ToolAtRecord(stats, start.position);
      start.piece = PieceAtRecord(stats, start.position);
      // With pieces of length 3 and 5, a record 2 into the second piece gives 3 + 2 = 5.
      start.distance = PrefixOf(stats.piecePrefix, start.piece) +
                       PartialPieceLength(records, stats, start.piece, start.position);
      break;
    case kStartByDistance: {
      const float d = start.distance;
      start.tool = FirstReaching(stats.blockPrefix, stats.toolCount, d);
      start.piece = FirstReaching(stats.piecePrefix, stats.pieceCount, d);
      // A distance a rounding above the total stays on the last piece.
      if (start.piece >= stats.pieceCount) start.piece = std::max(stats.pieceCount - 1, 0);
      start.position = pieceStart(start.piece);
      float q = PrefixOf(stats.piecePrefix, start.piece);
      // Walks the draws while their end is still within d, so position is the last record reached
      // and not a point inside a segment. With draws of 4 and 4 from the piece start, d = 5 stops
      // at the first draw. start.distance keeps the value asked for.
      if (d > q && !stats.pieces.empty()) {
        const PathStatsPiece& p = stats.pieces[std::size_t(start.piece)];
        PathRecord previous = records[std::size_t(p.start)];
        for (std::int32_t i = p.start + 1; i <= p.lastDraw; ++i) {
          const PathRecord& r = records[std::size_t(i)];
          if (IsDraw(r.type)) {
            const float step = PointDistance(previous, r);
            if (d < q + step) break;
            start.position = i;
            q += step;
          }
          if (IsDraw(r.type) || IsPieceStart(r.type)) previous = r;
        }
      }
      break;
    }
    default:
      break;
  }
}

StartValueLimits StartLimits(const PathStats& stats, int what) {
  StartValueLimits l;
  switch (what) {
    case kStartByTool:
      // The limits count from 1, unlike the indices in PathStart.
      l.min = 1;
      l.max = float(stats.toolCount);
      break;
    case kStartByPiece:
      l.min = 1;
      l.max = float(stats.pieceCount);
      break;
    case kStartByRecord:
      l.min = float((stats.pieces.empty() ? 0 : stats.pieces[0].start) + 1);
      l.max = float(stats.recordCount - 1 - (stats.toolCount > 0 ? 1 : 0));
      break;
    case kStartByDistance: {
      l.max = stats.totalLength;
      // Rounding first leaves no gap between the ranges: 9999.6 becomes 10000 and takes step 10.
      const double total = std::round(double(stats.totalLength));
      if (total < 10000) {
        l.step = 1;
        l.decimals = 3;
      } else if (total <= 99999) {
        l.step = 10;
        l.decimals = 2;
      } else if (total <= 999999) {
        l.step = 100;
        l.decimals = 1;
      } else {
        l.step = 500;
      }
      break;
    }
    default:
      break;
  }
  return l;
}

float SegmentPickDistance(const PathRecord2D& click, const PathRecord& p, const PathRecord& r) {
  const float m = PointDistance(click, p);
  const float w = PointDistance(click, r);
  const float d = PointDistance(p, r);
  // A click farther from either end than the segment is long takes the distance to the nearer end.
  // For the rest, the foot of the perpendicular lies on the segment.
  if (m > d || d < w) return std::min(m, w);
  const double ax = double(p.x) - click.x, ay = double(p.y) - click.y;
  const double bx = double(r.x) - p.x, by = double(r.y) - p.y;
  const double cross = std::fabs(ax * by - ay * bx);
  const double divisor = std::max(double(m) * d, 0.0001);
  // cross is d times the perpendicular distance, and m cancels out. For p (0, 0), r (10, 0) and a
  // click at (5, 3), cross is 30 and the result 3. The lower bound on the divisor prevents 0 / 0
  // when the click is exactly on p.
  return float(m * cross / divisor);
}

void PickStartAt(const std::vector<PathRecord>& records, const PathRecord2D& click, int kind,
                 std::int32_t& piece, std::int32_t& position) {
  // Draws at 9999 or farther are not picked; with none nearer, the results are 0. On equal
  // distances the earlier draw wins.
  float best = 9999.0f;
  std::int32_t bestRecord = 0, bestPieceStart = 0, bestPiece = 0;
  std::int32_t pieceStart = 0, pieceCounter = 0;
  PathRecord previous{};
  for (std::int32_t q = 0; q < std::int32_t(records.size()); ++q) {
    const PathRecord& r = records[std::size_t(q)];
    if (IsDraw(r.type)) {
      const float distance = SegmentPickDistance(click, previous, r);
      if (distance < best) {
        best = distance;
        bestRecord = q;
        bestPieceStart = pieceStart;
        // The counter is already past the current piece, hence the - 1. It steps on the same
        // records as CollectPathStats, so the index fits stats.pieces.
        bestPiece = std::max(pieceCounter - 1, 0);
      }
    } else if (IsPieceStart(r.type)) {
      pieceStart = q;
      ++pieceCounter;
    }
    // Records of other types are not path points and must not become the start of a segment.
    if (IsDraw(r.type) || IsPieceStart(r.type)) previous = r;
  }
  if (kind == kPickObject) {
    piece = bestPiece;
    position = bestPieceStart;
  } else {
    // Picking a record leaves piece untouched; SyncStartPosition by record can derive it.
    position = bestRecord;
  }
}

// The block's header records, then the path from position to the end of the list, later blocks
// included. Empty when blockStart is outside the list.
std::vector<PathRecord> RecordsFromPosition(const std::vector<PathRecord>& records,
                                            std::int32_t blockStart, std::int32_t position) {
  const std::int32_t n = std::int32_t(records.size());
  std::vector<PathRecord> out;
  if (blockStart < 0 || blockStart >= n) return out;
  const std::int32_t headerEnd = std::min(blockStart + kHeaderRecords, n);
  out.assign(records.begin() + blockStart, records.begin() + headerEnd);
  // A position inside the header moves behind it, so no header record is copied twice.
  std::int32_t q = std::max(position, blockStart + kHeaderRecords);
  std::int32_t count = kHeaderRecords;
  if (q < n) {
    PathRecord r = records[std::size_t(q)];
    if (r.type == kPathDraw) {
      // The cut path has no earlier point to draw from, so the draw becomes a move to its own end
      // point.
      r.type = kPathMove;
      out.push_back(r);
      count = 13;
    } else if (IsPieceStart(r.type)) {
      out.push_back(r);
      count = 13;
    } else if (r.type == kPathDraw3D) {
      // A 3D draw stays in the list, preceded by a move to the same point.
      PathRecord move = r;
      move.type = kPathMove;
      out.push_back(move);
      out.push_back(r);
      count = 14;
    }
  }
  bool counted = false;
  for (++q; q < n; ++q) {
    const PathRecord& r = records[std::size_t(q)];
    ++count;
    if (!counted && r.type == kPathBlockEnd && !out.empty()) {
      // The cut block is shorter, so its record count is stored anew in its first record, with the
      // block end included: 12 header records, a move, 3 draws and the end give 17. Later blocks
      // are copied whole and keep theirs.
      out[0].setZInt(count);
      counted = true;
    }
    out.push_back(r);
  }
  return out;
}

std::vector<PathRecord> ToolBlockRecords(const std::vector<PathRecord>& records,
                                         std::int32_t tool150) {
  const std::int32_t n = std::int32_t(records.size());
  // The block begins four records before tool150; the clamp keeps a smaller index at 0.
  const std::int32_t from = std::clamp<std::int32_t>(tool150 - 4, 0, n);
  std::int32_t to = from;
  while (to < n && records[std::size_t(to)].type != kPathBlockEnd) ++to;
  // The block end record belongs to the result; without one the block runs to the end of the list.
  if (to < n) ++to;
  return {records.begin() + from, records.begin() + to};
}

bool ReplacePathFile(const std::string& fileName, const std::vector<PathRecord>& records) {
  FileRec out;
  FileAssign(out, fileName);
  FileRewriteReplacing(out, sizeof(PathRecord));
  if (!out.isOpen()) return false;
  std::size_t done = 0;
  while (done < records.size()) {
    // 12000 records go out as 5000, 5000 and 2000.
    const std::int32_t chunk = std::int32_t(std::min<std::size_t>(records.size() - done, 5000));
    std::int32_t written = 0;
    FileBlockWriteL(out, records.data() + done, chunk, written);
    if (written != chunk) {
      SysAbandon(out);
      return false;
    }
    done += std::size_t(chunk);
  }
  // Success is known only after the close, so its result is the one returned.
  return FileCloseSucceeded(out);
}

}  // namespace pelo
