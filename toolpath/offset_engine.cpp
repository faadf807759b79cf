/*
 * Runs the cell computation in fixed order: prepare contours, build the grid, trace the cells,
 * stopping once ErrorState is positive. Stages share one OffsetEngine, whose contours and grid are
 * dropped after tracing, leaving the results in out. The second function wraps this with reading
 * and writing work files.
 */
#include "toolpath/offset_engine.h"

#include <cmath>

#include "platform/error_state.h"
#include "toolpath/offset_work_files.h"

namespace pelo {

void BuildOffsetCellData(OffsetEngine& e, const std::vector<PathRecord>& records, std::uint8_t gl,
                         float reach, float roundingAngle, float innerCornerLimit) {
  // Resetting everything first keeps results of an earlier call out of this one.
  e = OffsetEngine{};
  e.reach = reach;
  e.side = gl == 0 ? 1 : 0;
  if (!(reach > 0) || !std::isfinite(reach)) {
    ErrorState = kOffsetNoData;
    return;
  }
  PrepareOffsetContours(e, records, roundingAngle, innerCornerLimit);
  if (ErrorState > 0) return;
  if (e.segmentTotal > 0) BuildOffsetGrid(e);
  if (ErrorState <= 0) TraceOffsetCells(e);
  e.grid = OffsetGrid{};
  e.prepared.clear();
  e.shifted.clear();
}

void BuildOffsetCells(const std::string& sourceName, std::uint8_t gl, float reach,
                      float roundingAngle, float innerCornerLimit) {
  std::vector<PathRecord> records;
  OffsetReadRecords(sourceName, records);
  OffsetEngine e;
  BuildOffsetCellData(e, records, gl, reach, roundingAngle, innerCornerLimit);
  // With fewer than four records the output files are left untouched.
  if (records.size() < 4) return;
  OffsetWriteRecords(kOffsetVerticesFile, e.out.vertices);
  if (!OffsetWriteRecords(kOffsetCellsFile, e.out.cells) && ErrorState <= 0)
    ErrorState = kOffsetWriteFailed;
  OffsetWriteRecords(kOffsetCellIndexFile, e.out.index);
}

}  // namespace pelo
