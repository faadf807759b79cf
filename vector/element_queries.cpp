/*
 * Answers questions about element files: whether they hold certain record types, whether their
 * contours close, how deep their 3D draws go and which record lies nearest to a point. Most checks
 * hand ScanElementFile a callback that returns false as soon as the answer is known. The nearest
 * search works on a loaded path list instead, and FindNearestRecord keeps the last list in
 * LastNearest for repeated queries on an unchanged file. FixDeepLineRecords is the one function
 * here that changes a file.
 */
#include "vector/element_queries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/plane_geometry.h"
#include "platform/tool_header.h"
#include "platform/world_view.h"
#include "vector/element_scan.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

// Only flat draws qualify, the limit itself included; a 3D draw may lie at any depth.
bool IsDeepDraw(const PathRecord& r) {
  return r.type == kPathDraw && r.z <= kDeepDrawZ;
}

// The records kept by FindNearestRecord, with what identified the file.
struct NearestCache {
  std::string name;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  std::vector<PathRecord> head, tail;
  PathList list;
  // While true, list belongs to the cache and stays loaded between calls; while false, none of the
  // other fields may be relied on.
  bool valid = false;
};

constexpr std::int64_t kSampleRecords = 64;

// The first and last records of the file, read quietly: a rewrite of the
// same size within one tick of the file clock still shows in them.
void ReadSamples(const std::string& name, std::vector<PathRecord>& head,
                 std::vector<PathRecord>& tail) {
  head.clear();
  tail.clear();
  FileRec f;
  SysAssign(f, name);
  const int mode = FileMode;
  // FileMode is shared by other file opens, so it is put back before the error check that can
  // return early.
  FileMode = 0;
  SysReset(f, sizeof(PathRecord));
  FileMode = mode;
  if (IOResult() != 0) return;
  const std::int64_t size = SysFileSize(f);
  std::int64_t got = 0;
  head.resize(static_cast<std::size_t>(std::min(size, kSampleRecords)));
  SysBlockRead(f, head.data(), static_cast<std::int64_t>(head.size()), got);
  head.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
  // With 100 records the head is 0 to 63 and the tail 36 to 99; up to 64 records, both samples
  // hold the whole file.
  const std::int64_t from = std::max<std::int64_t>(size - kSampleRecords, 0);
  SysSeek(f, from);
  tail.resize(static_cast<std::size_t>(size - from));
  SysBlockRead(f, tail.data(), static_cast<std::int64_t>(tail.size()), got);
  tail.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
  SysClose(f);
  IOResult();
}

bool SameRecords(const std::vector<PathRecord>& a, const std::vector<PathRecord>& b) {
  // The empty test comes first because data() of an empty vector may be null, which memcmp must
  // not be given even for zero bytes.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PathRecord)) == 0);
}
NearestCache LastNearest;

bool FileStamp(const std::string& name, std::uintmax_t& size,
               std::filesystem::file_time_type& time) {
  // The error_code overloads report a missing file as false instead of throwing; FindNearestRecord
  // then works without the cache.
  std::error_code ec;
  size = std::filesystem::file_size(name, ec);
  if (ec) return false;
  time = std::filesystem::last_write_time(name, ec);
  return !ec;
}

}  // namespace

int FixDeepLineRecords(const std::string& name, int mode) {
  bool found = false;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i)
      if (IsDeepDraw(r[i])) {
        found = true;
        return false;
      }
    return true;
  });
  // The read-only scan comes first, so a file without such draws is never rewritten. The result
  // tells what that scan found and is therefore 1 after a repair too.
  if (found && mode == 2) {
    PathFileRewrite(name, [](PathRecord* r, std::int32_t n) {
      for (std::int32_t i = 0; i < n; ++i)
        if (IsDeepDraw(r[i])) {
          r[i].type = kPathMove;
          r[i].z = 0.0f;
        }
    });
  }
  return found ? 1 : 0;
}

bool PathListContoursClosed(const PathList& list) {
  bool open = false;
  PathRecord start{}, last{};
  std::int32_t points = 0;
  // The starting move counts as a point: a triangle is a move and three draws, 4 points, the last
  // on the start. A move followed directly by another move has 1 point and fails.
  auto passes = [&] { return points >= 3 && PointsCoincide(last, start); };
  for (std::int32_t i = 0; i < list.count; ++i) {
    const PathRecord& r = list.records[i];
    if (r.type == kPathMove) {
      if (open && !passes()) return false;
      open = true;
      start = last = r;
      points = 1;
    } else if (r.type == kPathDraw || r.type == kPathDraw3D) {
      if (!open) {
        // Draws before any move: the contour starts at its first point.
        open = true;
        start = r;
        // Zero, because the shared increment below counts this draw as the first point.
        points = 0;
      }
      last = r;
      ++points;
    }
  }
  // The last contour has no move after it to trigger the test, so it is tested here. A list
  // without moves and draws passes.
  return !open || passes();
}

bool AllContoursClosed(const std::string& name) {
  PathList list;
  LoadPathList(name, list);
  const bool closed = PathListContoursClosed(list);
  FreePathList(list);
  return closed;
}

bool ElementFileHasToolRecords(const std::string& name) {
  bool found = false;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t first) {
    // Looks no further than the first block and record 499, since the callback always ends the
    // scan; types 152 to 154 do not count.
    for (std::int32_t i = 0; i < n && first + i < 500; ++i) {
      const std::uint8_t t = r[i].type;
      if (t == 150 || t == 151 || t == 155 || t == 156 || t == 157) {
        found = true;
        break;
      }
    }
    return false;
  });
  return found;
}

bool HasToolSymbolRecords(const std::string& name) {
  bool found = false;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i)
      if (r[i].type == kPathRotary) {
        found = true;
        break;
      }
    return false;
  });
  return found;
}

int ScanElementFileKinds(const std::string& name) {
  int bits = 0;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::uint8_t t = r[i].type;
      if (t == kPathDraw3D || t == kPathRapid3D) bits |= 1;
      if (IsToolHeaderRecord(t)) bits |= 2;
      // Both bits are set, so further records cannot change the answer.
      if (bits == 3) return false;
    }
    return true;
  });
  return bits;
}

int FirstEnabledRecordKind(const std::string& name, int kinds) {
  // A kind is looked for only when the caller asks for it and its option is on; with none left the
  // file is not even opened. The result is the kind's own bit for the first match in file order:
  // with kinds 3 and both options on, a 3D draw ahead of the first tool header gives 2.
  const bool tools = (kinds & 1) && CheckToolRecordsOption != 0;
  const bool points3D = (kinds & 2) && Check3DPointsOption != 0;
  const bool headers = (kinds & 8) && CheckToolRecordsOption != 0;
  if (!tools && !points3D && !headers) return 0;
  int result = 0;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::uint8_t t = r[i].type;
      if (tools && IsToolHeaderRecord(t))
        result = 1;
      else if (points3D && t == kPathDraw3D)
        result = 2;
      else if (headers && (t == 1 || t == 5 || t == 6 || t == 7 || t == 9))
        result = 8;
      if (result != 0) return false;
    }
    return true;
  });
  return result;
}

bool HasEnabledPointRecords(const std::string& name) {
  // False can also mean that Check3DPointsOption is off, not just that the file has no 3D draws.
  return FirstEnabledRecordKind(name, 2) == 2;
}

void LowestPointDepth(const std::string& name, float& result, float offset) {
  bool any = false;
  float lowest = 0.0f;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i)
      if (r[i].type == kPathDraw3D && (!any || r[i].z < lowest)) {
        lowest = r[i].z;
        any = true;
      }
    return true;
  });
  result = lowest - offset;
}

void FindNearestInRecords(const PathRecord* records, std::int32_t count, PathRecord2D& point,
                          std::int32_t& index, int flags) {
  const double qx = point.x, qy = point.y;
  // Also the search radius: a record 10000 or more away is never found.
  double best = 10000.0;
  std::int32_t found = -1;
  if (!(flags & kNearestSegment)) {
    // Where a closed contour's move and last draw share a place, the penalty makes the draw win: 0
    // against 0.0002. With kNearestMovesEven they tie, and the strict comparison below keeps the
    // earlier record.
    const double movePenalty = (flags & kNearestMovesEven) ? 0.0 : 0.0002;
    // A squared distance above this bound has a root of at least best (the
    // root rounds monotonically, and the penalty only adds), so it needs no
    // root taken.
    double beyond = best * best * (1.0 + 1e-12);
    for (std::int32_t i = 0; i < count; ++i) {
      const PathRecord& r = records[i];
      if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D &&
          r.type != kPathCorner)
        continue;
      const double dx = r.x - qx, dy = r.y - qy;
      const double q = dx * dx + dy * dy;
      if (q > beyond) continue;
      double d = std::sqrt(q);
      if (r.type == kPathMove) d += movePenalty;
      if (d < best) {
        best = d;
        found = i;
        beyond = best * best * (1.0 + 1e-12);
      }
    }
  } else {
    double px = 0.0, py = 0.0;
    for (std::int32_t i = 0; i < count; ++i) {
      const PathRecord& r = records[i];
      if (r.type == kPathDraw || r.type == kPathDraw3D || r.type == kPathCorner) {
        const double d1 = std::hypot(qx - px, qy - py);
        const double d2 = std::hypot(qx - r.x, qy - r.y);
        const double len = std::hypot(r.x - px, r.y - py);
        double d;
        // When neither end is farther away than the segment is long, the foot of the perpendicular
        // lies on the segment and the line distance holds; otherwise the nearer end counts.
        if (d1 > len || d2 > len) {
          d = std::min(d1, d2);
        } else {
          double denom = d1 * len;
          if (std::fabs(denom) < 0.0001) denom = 0.0001;
          // Cross product over length, d1 cancelling out. From 0,0 to 10,0 with the query at 5,3:
          // the product is 30, d1 about 5.83, denom about 58.3, so d is 3. The floor on denom
          // avoids 0/0 when the query sits on the segment's start.
          d = std::fabs((py - qy) * (r.x - px) - (px - qx) * (r.y - py)) / denom * d1;
        }
        if (d < best) {
          best = d;
          found = i;
        }
      }
      if (r.type != 255) {
        px = r.x;
        py = r.y;
      }
    }
  }
  if (found < 0) {
    // The query coordinates stay. Index 0 is also a valid hit, so type 0 is what tells the caller
    // that nothing was found.
    point = PathRecord2D{0, point.x, point.y};
    point.type = 0;
    index = 0;
    return;
  }
  const PathRecord& r = records[found];
  // In segment mode too this is the record at the segment's end, not the closest place on the
  // line.
  point = PathRecord2D{r.type, r.x, r.y};
  index = found;
  if (flags & kNearestMark) {
    SetDrawMode(kRopCopyPen, 13);
    DrawSquareMarker(2, r.x, r.y);
  }
}

void FindNearestRecord(const std::string& name, PathRecord2D& point, std::int32_t& index,
                       int flags) {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  const bool stamped = FileStamp(name, size, time);
  NearestCache& c = LastNearest;
  std::vector<PathRecord> head, tail;
  // Stamp and samples are taken before the load: if the file changes in between, they no longer
  // match at the next call and the list is loaded again.
  if (stamped) ReadSamples(name, head, tail);
  if (!(c.valid && stamped && c.name == name && c.size == size && c.time == time &&
        SameRecords(c.head, head) && SameRecords(c.tail, tail))) {
    ForgetNearestRecordCache();
    LoadPathList(name, c.list);
    if (stamped) {
      c.name = name;
      c.size = size;
      c.time = time;
      c.head = std::move(head);
      c.tail = std::move(tail);
      c.valid = true;
    }
  }
  FindNearestInRecords(c.list.records, c.list.count, point, index, flags);
  // A list loaded without a stamp could not be checked for changes later, so it serves this call
  // only.
  if (!c.valid) FreePathList(c.list);
}

void ForgetNearestRecordCache() {
  FreePathList(LastNearest.list);
  // The samples may stay, because FindNearestRecord tests valid before it compares them.
  LastNearest.valid = false;
  LastNearest.name.clear();
}

}  // namespace pelo
