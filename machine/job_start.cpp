/*
 * Finds where a run begins by walking the records of the job's path file, and writes the result
 * into the job's start fields. The searches fetch their records through ReadPathWindow, then go by
 * record type: a move opens a contour, draws extend it, and in the steps another type marks the
 * end of the tool's path. StepJobStart recounts the contour after a change, so the start record
 * and the start contour keep in step. Tool numbers count from 1, while the job's Blocks and Items
 * count from 0. A search that finds nothing leaves the start as it was.
 */
#include "machine/job_start.h"

#include <algorithm>
#include <cmath>

#include "machine/machine_job.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"

namespace pelo {
namespace {

// Records that the start moves search through at most.
constexpr std::int32_t kSearchWindow = 5000;
// A picked point farther than this from every segment picks nothing.
constexpr double kNoSegment = 9999;

bool IsDraw(std::uint8_t type) {
  return type == kPathDraw || type == kPathDraw3D;
}
bool IsPathPoint(std::uint8_t type) {
  return IsDraw(type) || type == kPathMove;
}

// The coordinates are floats; one side is widened first, so the difference is taken in double and
// short segments keep their digits when many are summed.
double DistanceXY(const PathRecord& a, const PathRecord& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The smallest of the stated count and the two table sizes, so a tool number from 1 to this result
// is a valid index into both tables after subtracting 1. A ToolCount of 3 with 3 items but 2
// blocks gives 2.
int BlockCount(const MachineJob& job) {
  return std::min<int>(
      {job.ToolCount, static_cast<int>(job.Items.size()), static_cast<int>(job.Blocks.size())});
}

// The first record after the start tool's records: six before the next
// block's header record, or the largest index for the last block.
std::int32_t ToolSearchEnd(const MachineJob& job, int tool) {
  // Blocks counts from 0, so Blocks[tool] is the block after the 1-based tool; the last block has
  // none and takes the open end.
  if (tool >= 1 && tool < BlockCount(job)) return job.Blocks[tool].HeaderRecord - 6;
  return kJobNoEndRecord;
}

// Distance of p from the segment a to b.
double SegmentDistance(const PathRecord& a, const PathRecord& b, float px, float py) {
  const double ax = px - static_cast<double>(a.x), ay = py - static_cast<double>(a.y);
  const double bx = px - static_cast<double>(b.x), by = py - static_cast<double>(b.y);
  const double sx = static_cast<double>(b.x) - a.x, sy = static_cast<double>(b.y) - a.y;
  const double toStart = std::hypot(ax, ay), toEnd = std::hypot(bx, by);
  const double length = std::hypot(sx, sy);
  // When neither end is farther from p than the segment is long, the foot of the perpendicular
  // lies between the ends. For a (0,0), b (10,0) and p (3,4) the end distances are 5 and about
  // 8.06, the sine is 40 / 50 = 0.8 and the result 5 * 0.8 = 4. The lower bound on the divisor
  // covers p lying exactly on a.
  if (toStart <= length && toEnd <= length) {
    const double sine = std::fabs(sx * ay - sy * ax) / std::max(length * toStart, 0.0001);
    return toStart * sine;
  }
  return std::min(toStart, toEnd);
}

}  // namespace

bool ReadPathWindow(const std::string& name, std::int32_t first, std::int32_t count,
                    std::vector<PathRecord>& out) {
  out.clear();
  // An empty request counts as success with no records, so callers must look at the size of the
  // result before they use an element.
  if (first < 0 || count <= 0) return true;
  std::int16_t slot = 0;
  // An error left over from an earlier file access must not be taken for a failure of this read.
  IoResultPending = 0;
  DatOpen(name, kDatPathOpen, slot);
  if (slot == 0) {
    IoResultPending = 0;
    return false;
  }
  DatBuffers(kDatPathOpen, true);
  const std::int32_t total = DatSlotRecordCount(slot);
  bool ok = true;
  if (first < total) {
    DatSeek(slot, first);
    // Limiting by total - first avoids the sum first + count, which would overflow when the caller
    // passes kJobNoEndRecord to read up to the end of the file.
    std::int32_t left = std::min(count, total - first);
    while (left > 0) {
      std::int32_t got = 0;
      DatRead(slot, std::min(left, kDatBlockRecords), got);
      if (IoResultPending != 0) {
        IoResultPending = 0;
        ok = false;
        break;
      }
      // Without this exit a read that delivers nothing would leave the remaining count unchanged
      // and the loop would not end.
      if (got <= 0) break;
      out.insert(out.end(), PathBlockBuffer, PathBlockBuffer + got);
      left -= got;
    }
  }
  // Reached after a failed read too, so the slot and the buffers are given back; the records read
  // before the failure stay in the result.
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  return ok;
}

// A HeaderRecord of 40 gives 48. A tool number outside the table falls back to record 12, which is
// also the default start of a run.
std::int32_t ToolFirstPathRecord(const MachineJob& job, int tool) {
  if (tool < 1 || tool > static_cast<int>(job.Blocks.size())) return 12;
  return job.Blocks[tool - 1].HeaderRecord + 8;
}

int CountDepthPasses(const MachineJob& job, int tool) {
  if (tool < 1 || tool > BlockCount(job)) return 1;
  const ToolRecord& item = job.Items[tool - 1];
  const float maximum = job.Blocks[tool - 1].MaximumDepth;
  int passes = 1;
  // A step equal to the maximum is not counted, because the pass to the maximum is the 1 already
  // there. Steps 2, 4, 6 and 8 with a maximum of 5 give 3 passes: to 2, to 4 and to 5.
  for (int i = 0; i < 4; ++i)
    if (item.PassDepths[i] < maximum) ++passes;
  return passes;
}

void RestoreJobStartFields(MachineJob& job) {
  job.StartRecord = job.StoredStartRecord;
  job.StartTool = job.StoredStartTool;
  job.StartDepthPass = job.StoredStartDepthPass;
  job.StartContour = job.StoredStartContour;
  job.StartCopyColumn = job.StoredStartCopyColumn;
  job.StartCopyRow = job.StoredStartCopyRow;
  // Lifts the limit that StartAtToolObject sets; otherwise the next full run would still end with
  // that one tool object.
  job.EndRecord = kJobNoEndRecord;
}

bool StepJobStart(MachineJob& job, JobStartStep step, double distance) {
  const std::int32_t start = job.StartRecord;
  std::vector<PathRecord> r;
  std::int32_t moved = start;
  switch (step) {
    case JobStartStep::RecordForward:
      // Past the end of the file the read succeeds with no record, hence the size test. A record
      // that is no path point blocks the step, so the start does not wander into a tool's header.
      if (ReadPathWindow(job.PathFileName, start + 1, 1, r) && r.size() == 1 &&
          IsPathPoint(r[0].type))
        moved = start + 1;
      break;
    case JobStartStep::RecordBack:
      if (start >= 1 && ReadPathWindow(job.PathFileName, start - 1, 1, r) && r.size() == 1 &&
          IsPathPoint(r[0].type))
        moved = start - 1;
      break;
    case JobStartStep::ContourForward: {
      if (!ReadPathWindow(job.PathFileName, start + 1, kSearchWindow, r)) break;
      bool ended = false;
      for (std::size_t i = 0; i < r.size() && !ended; ++i) {
        if (r[i].type == kPathMove) {
          moved = start + 1 + static_cast<std::int32_t>(i);
          ended = true;
        } else if (!IsDraw(r[i].type)) {
          ended = true;
        }
      }
      // Neither a move nor a foreign record came up, so the start goes to the last record read:
      // from 20 with three draws after it, to 23. With nothing read it stays.
      if (!ended) moved = start + static_cast<std::int32_t>(r.size());
      break;
    }
    case JobStartStep::ContourBack: {
      const std::int32_t front = std::max(0, start - kSearchWindow);
      // The window ends one record before the start. From a draw the search therefore finds the
      // move of its own contour, from a move that of the contour before.
      if (!ReadPathWindow(job.PathFileName, front, start - front, r)) break;
      for (std::size_t i = r.size(); i-- > 0;) {
        if (r[i].type == kPathMove) {
          moved = front + static_cast<std::int32_t>(i);
          break;
        }
        if (!IsDraw(r[i].type)) break;
      }
      break;
    }
    case JobStartStep::DistanceForward: {
      if (!ReadPathWindow(job.PathFileName, start, kSearchWindow, r) || r.empty()) break;
      double sum = 0;
      PathRecord previous = r[0];
      for (std::size_t i = 1; i < r.size(); ++i) {
        if (r[i].type == kPathMove) continue;
        if (!IsDraw(r[i].type)) break;
        sum += DistanceXY(previous, r[i]);
        previous = r[i];
        // The start lands on the draw that reaches the distance, not between two records: with
        // draws of 4 mm and a distance of 10 it is the third, at 12 mm. If the path ends sooner,
        // nothing moves.
        if (sum >= distance) {
          moved = start + static_cast<std::int32_t>(i);
          break;
        }
      }
      break;
    }
    case JobStartStep::DistanceBack: {
      const std::int32_t front = std::max(0, start - (kSearchWindow - 1));
      // Here the window includes the start record itself, since the first distance is measured
      // from it.
      if (!ReadPathWindow(job.PathFileName, front, start - front + 1, r) || r.empty()) break;
      double sum = 0;
      std::size_t i = r.size() - 1;
      PathRecord previous = r[i];
      bool reached = false;
      while (i > 0) {
        --i;
        if (r[i].type == kPathMove) continue;
        if (!IsDraw(r[i].type)) break;
        sum += DistanceXY(previous, r[i]);
        previous = r[i];
        if (sum > distance) {
          moved = front + static_cast<std::int32_t>(i);
          reached = true;
          break;
        }
      }
      // Stopped at the tool's header: back to the tool's first path record.
      if (!reached && i < 12) moved = ToolFirstPathRecord(job, job.StartTool);
      break;
    }
  }
  if (moved == start) return false;
  job.StartRecord = moved;
  CountContoursToStart(job);
  return true;
}

void CountContoursToStart(MachineJob& job) {
  const std::int32_t first = ToolFirstPathRecord(job, job.StartTool);
  if (job.StartRecord <= first - 2) {
    job.StartContour = 1;
    return;
  }
  std::vector<PathRecord> r;
  // Reads one record beyond the start, so that a start on a move still sees the draw that makes it
  // a contour. With first 12 and start 20 these are the ten records 12 to 21.
  const std::int32_t count = job.StartRecord + 2 - first;
  if (count <= 0 || !ReadPathWindow(job.PathFileName, first, count, r)) {
    job.StartContour = 0;
    return;
  }
  std::int32_t contours = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (!IsPathPoint(r[i].type)) break;
    // A move counts when a draw follows directly, so several moves in a row open one contour.
    if (r[i].type == kPathMove && i + 1 < r.size() && IsDraw(r[i + 1].type)) ++contours;
  }
  job.StartContour = contours;
}

void FindNearestPathRecord(MachineJob& job, float x, float y, bool contourMode) {
  const std::int32_t first = ToolFirstPathRecord(job, job.StartTool);
  const std::int32_t end = ToolSearchEnd(job, job.StartTool);
  std::vector<PathRecord> r;
  // For the last block the end is the largest index, passed as the count as it is; ReadPathWindow
  // cuts it to the length of the file.
  if (!ReadPathWindow(job.PathFileName, first, end == kJobNoEndRecord ? end : end - first, r)) {
    job.StartContour = 0;
    job.StartRecord = first;
    return;
  }
  double best = kNoSegment;
  std::int32_t bestRecord = -1, bestContourStart = first, bestContour = 0;
  std::int32_t contour = 0, contourStart = first;
  bool havePoint = false;
  PathRecord previous{};
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::int32_t index = first + static_cast<std::int32_t>(i);
    if (r[i].type == kPathMove) {
      ++contour;
      contourStart = index;
    } else if (IsDraw(r[i].type) && havePoint) {
      const double d = SegmentDistance(previous, r[i], x, y);
      // The strict comparison lets the earlier of two equally near segments win.
      if (d < best) {
        best = d;
        bestRecord = index;
        bestContour = contour;
        bestContourStart = contourStart;
      }
    }
    if (IsPathPoint(r[i].type)) {
      previous = r[i];
      havePoint = true;
    }
  }
  // No segment was near enough, or there was none: the start fields stay untouched.
  if (bestRecord < 0) return;
  job.StartContour = bestContour;
  job.StartRecord = contourMode ? bestContourStart : bestRecord;
}

void StartFromPathLength(MachineJob& job, double length) {
  std::vector<PathRecord> r;
  if (!ReadPathWindow(job.PathFileName, 0, kJobNoEndRecord, r)) return;
  double total = 0, depth = 0;
  bool afterMove = false;
  PathRecord previous{kPathMove, 0, 0, 0};
  std::int32_t contours = 0, lastDraw = -1, lastDrawContours = 0, found = -1;
  for (std::size_t i = 0; i < r.size() && found < 0; ++i) {
    const PathRecord& p = r[i];
    switch (p.type) {
      case kPathTool156:
        depth = p.y;
        break;
      case kPathMove:
        previous = {p.type, p.x, p.y, 0};
        afterMove = true;
        ++contours;
        break;
      case kPathDraw:
      case kPathDraw3D: {
        if (p.type == kPathDraw) {
          // The first 2D draw after a move adds the way down into the work once. With depth 2, a
          // move to (0,0) and a draw to (30,40), the total is 2 + 50 = 52.
          if (afterMove) total += depth;
          total += DistanceXY(previous, p);
          previous = {p.type, p.x, p.y, 0};
        } else {
          total += std::sqrt(std::pow(DistanceXY(previous, p), 2) +
                             std::pow(static_cast<double>(p.z) - previous.z, 2));
          previous = p;
        }
        afterMove = false;
        lastDraw = static_cast<std::int32_t>(i);
        lastDrawContours = contours;
        if (total >= length) found = lastDraw;
        break;
      }
      default:
        break;
    }
  }
  // The file is shorter than the length asked for; without a single draw record the job stays as
  // it is.
  if (found < 0) found = lastDraw;
  if (found < 0) return;
  job.StartRecord = found;
  job.StartContour = lastDrawContours;
  // The tool that mills the record is the one the run must load.
  const int blocks = BlockCount(job);
  // Searching from the last block down, the first header at or before the record belongs to the
  // block that holds it.
  for (int i = blocks; i >= 1; --i) {
    if (job.Blocks[i - 1].HeaderRecord <= found) {
      job.StartTool = static_cast<std::int16_t>(i);
      break;
    }
  }
}

// The index counts from 0 and must lie within job.Blocks; it is not checked here.
void StartAtToolObject(MachineJob& job, int index) {
  job.StartTool = static_cast<std::int16_t>(index + 1);
  job.StartRecord = job.Blocks[index].HeaderRecord + 8;
  // The streaming loop stops before EndRecord: with the next header at 100 the end is 95, and
  // record 94 is the last one sent.
  job.EndRecord =
      index + 1 < BlockCount(job) ? job.Blocks[index + 1].HeaderRecord - 5 : kJobNoEndRecord;
}

}  // namespace pelo
