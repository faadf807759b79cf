/*
 * Gives the rasterisers a 16-bit height grid shaped like the working relief and merges the result
 * back into the relief file. ReliefGridAlloc sizes and clears the grid, ReliefGridSelectRow moves
 * the write pointer from row to row, and ReliefGridCommit combines, keeps a copy and frees. The
 * current row is shared through the global HeightRowBuffer, and ErrorState carries a failed
 * allocation on to the commit and the gap filling. Grid rows run upwards while file rows run
 * downwards, so the merge pairs them in reverse.
 */
#include "relief/relief_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/world_view.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

namespace {

// Rejects both -32767, the missing mark, and -32768, which ReliefSaturateRaw cannot produce
// either.
bool HasHeight(std::int16_t v) {
  return v >= -32766;
}

// The rasterisers write the current row through the shared row buffer
// pointer, which then points into the grid and owns nothing.
void MakeCurrent(ReliefGrid& grid, std::size_t row) {
  // A row past the end, or a grid without rows, yields a null pointer in both places.
  grid.currentRow = row < grid.rows.size() ? grid.rows[row].data() : nullptr;
  HeightRowBuffer = grid.currentRow;
}

}  // namespace

// On failure ErrorState is set and the grid has no rows, though its header is already filled.
// Callers have to test ErrorState, since nothing is returned.
void ReliefGridAlloc(ReliefGrid& grid, int& counter) {
  ErrorState = 0;
  counter = 0;
  ReliefGridFree(grid);
  ReadWorkReliefHeader(grid.header);
  if (grid.header.rowFormat == kReliefFloatRows ||
      !ReliefDataFits(grid.header, ReliefFileSizeByName(GetReliefWorkFileName()))) {
    // No relief, or one whose header claims more than its file holds.
    ErrorState = kIoBlockReadWrite;
    return;
  }
  if (!ReliefGridAllocRows(grid)) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  ReliefGridFill(grid, kReliefNoHeight);
}

bool ReliefGridAllocRows(ReliefGrid& grid) {
  grid.currentRow = nullptr;
  return AllocReliefRows(grid);
}

// Fills the first row and copies it to the others, then makes row 0 current. Without rows it does
// nothing, and the shared pointer stays as it was.
void ReliefGridFill(ReliefGrid& grid, std::int16_t rawValue) {
  if (grid.rows.empty()) return;
  std::fill(grid.rows[0].begin(), grid.rows[0].end(), rawValue);
  for (std::size_t r = 1; r < grid.rows.size(); ++r) grid.rows[r] = grid.rows[0];
  MakeCurrent(grid, 0);
}

// A y outside the grid selects the nearest edge row instead of failing, so rowIndex stays within
// the header's row count.
void ReliefGridSelectRow(ReliefGrid& grid, int& rowIndex, float y) {
  rowIndex = ReliefGridRowOfY(grid.header, y);
  MakeCurrent(grid, static_cast<std::size_t>(rowIndex));
}

// With origin 0 and step 0.5, y = 1.3 gives index 2.6, hence row 3 and the result 1.5.
float ReliefSnapCoordinate(const ReliefGrid& grid, float y) {
  return grid.header.yOrigin + grid.header.yStep * ReliefGridRowOfY(grid.header, y);
}

// Yields the scan limits from the top (start) to the bottom (end), each widened by a tenth of a
// row so that float rounding does not drop an edge row. With origin 0, step 0.5 and enough rows,
// an area from 2.1 to 7.3 gives start 7.55 and end 2.05.
void ReliefGridRange(float& start, float& end, const ReliefGrid& grid, const PathBounds2D& area) {
  const float margin = 0.1f * grid.header.yStep;
  start = ReliefSnapCoordinate(grid, area.max.y) + margin;
  end = area.min.y - margin;
  if (end < grid.header.yOrigin - margin) end = grid.header.yOrigin - margin;
  // An area far enough above the grid would put end over start; the range collapses to one value
  // instead.
  if (end > grid.header.yOrigin + grid.header.rows * grid.header.yStep) end = start;
}

// Rewrites the working relief in place, row by row. Mode 0 replaces file heights with grid
// heights, mode 5 subtracts the grid from the file, and cells the grid left without height keep
// their file value.
void ReliefGridCombine(ReliefGrid& grid, int mode) {
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.openReadWrite(GetReliefWorkFileName())) return;
  ReliefHeader header{};
  if (file.read(&header, sizeof header) != sizeof header || header.rowFormat == kReliefFloatRows) {
    file.close();
    return;
  }
  std::vector<std::int16_t> row(header.columns);
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  const std::size_t common = std::min<std::size_t>(grid.header.columns, header.columns);
  int low = 32767, high = -32767;
  for (std::size_t j = 0; j < header.rows && j < grid.rows.size(); ++j) {
    const std::uint64_t at = kReliefHeaderBytes + j * rowBytes;
    if (!file.seek(at) || file.read(row.data(), rowBytes) != rowBytes) break;
    // With 100 rows, file row 0 meets grid row 99.
    const auto& cells = grid.rows[grid.rows.size() - 1 - j];
    for (std::size_t c = 0; c < common && c < cells.size(); ++c) {
      const std::int16_t g = cells[c];
      std::int16_t& f = row[c];
      if (HasHeight(g)) {
        if (mode == 0) {
          f = g;
        } else if (mode == 5 && HasHeight(f)) {
          // A cell without height stays without; differences saturate.
          f = ReliefSaturateRaw(static_cast<double>(f) - g);
        }
      }
      low = std::min<int>(low, f);
      high = std::max<int>(high, f);
    }
    // Reading moved the file position past the row, so it is set back before writing.
    if (!file.seek(at) || !file.write(row.data(), rowBytes)) break;
    // Rows written before an abort stay changed.
    if (j % 4 == 0 && CheckEscAbort()) break;
  }
  header.rawMin = static_cast<std::int16_t>(low);
  header.rawMax = static_cast<std::int16_t>(high);
  if (file.seek(0)) file.write(&header, sizeof header);
  file.close();
}

void ReliefSafetyCopy(const ReliefGrid& grid) {
  ReliefGridSave(grid, "ROSICH.TMR", false);
}

// The file is touched only when ErrorState is 0; a negative counter merges without the copy. The
// grid is freed in either case, so it must be allocated again before further use.
void ReliefGridCommit(ReliefGrid& grid, int counter, int mode) {
  if (ErrorState == 0) {
    ReliefGridCombine(grid, mode);
    if (counter >= 0) ReliefSafetyCopy(grid);
  }
  ReliefGridFree(grid);
}

void ReliefGridFree(ReliefGrid& grid) {
  // Compared before the rows go, so that the shared pointer does not outlive them; a buffer set by
  // someone else is left alone.
  if (HeightRowBuffer != nullptr && HeightRowBuffer == grid.currentRow) HeightRowBuffer = nullptr;
  FreeReliefRows(grid);
  grid.currentRow = nullptr;
}

// Reads into a local grid, so a refused file leaves the caller's grid untouched. A row cut short
// sets ErrorState, but the rows are still handed over.
void ReliefGridLoad(const std::string& name, ReliefGrid& grid) {
  ReliefIoFile file(ReliefIoFile::kLogged);
  if (!file.openRead(name)) return;
  const std::uint64_t size = file.size();
  if (size <= 256) return;
  ReliefGrid loaded;
  if (file.read(&loaded.header, sizeof loaded.header) != sizeof loaded.header ||
      loaded.header.rowFormat == kReliefFloatRows || !ReliefDataFits(loaded.header, size) ||
      !ReliefGridAllocRows(loaded)) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  const std::size_t rowBytes = std::size_t{loaded.header.columns} * sizeof(std::int16_t);
  for (auto& row : loaded.rows) {
    if (file.read(row.data(), rowBytes) != rowBytes) {
      ErrorState = kIoBlockReadWrite;
      break;
    }
  }
  file.close();
  // Moves only the raster part; currentRow lies outside it and would still refer to the replaced
  // rows.
  static_cast<ReliefRaster&>(grid) = std::move(loaded);
  grid.currentRow = nullptr;
}

// With reverse set the last row goes out first, which turns an upward grid into the order of a
// relief file.
void ReliefGridSave(const ReliefGrid& grid, const std::string& name, bool reverse) {
  if (!grid.hasRows() || grid.isFloat()) return;
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.create(name)) return;
  if (file.write(&grid.header, sizeof grid.header)) {
    for (std::size_t i = 0; i < grid.rows.size(); ++i) {
      const auto& row = grid.rows[reverse ? grid.rows.size() - 1 - i : i];
      if (!file.write(row.data(), row.size() * sizeof(std::int16_t))) break;
    }
  }
  file.close();
}

// Interpolates linearly between the heights on both sides of a gap; gaps touching either end of
// the row stay open. maximumDistance counts steps between those two heights, so a single missing
// cell needs at least 2.
void ReliefFillRowGapsInRow(std::int16_t* row, std::size_t count, int maximumDistance) {
  std::size_t i = 1;
  while (i < count) {
    if (row[i] != kReliefNoHeight || !HasHeight(row[i - 1])) {
      ++i;
      continue;
    }
    const std::size_t i0 = i - 1;
    std::size_t i1 = i + 1;
    while (i1 < count && !HasHeight(row[i1])) ++i1;
    if (i1 >= count) return;  // the gap reaches the end of the row
    const std::size_t d = i1 - i0;
    if (d <= static_cast<std::size_t>(std::max(0, maximumDistance))) {
      const float b = row[i0];
      const float slope = (static_cast<float>(row[i1]) - b) / static_cast<float>(d);
      // Heights 100 and 200 four columns apart give a slope of 25 and fill in 125, 150 and 175.
      for (std::size_t k = 1; k < d; ++k) row[i0 + k] = ReliefRoundRaw(b + k * slope);
    }
    // The cell at i1 has height and can serve as the left side of the next gap.
    i = i1 + 1;
  }
}

void ReliefFillRowGaps(ReliefGrid& grid, int maximumDistance) {
  if (ErrorState > 0) return;
  for (auto& row : grid.rows) ReliefFillRowGapsInRow(row.data(), row.size(), maximumDistance);
}

// Closes gaps one row high, leaving the first and last columns alone. Working in place cannot
// chain, because a filled cell already had a height in the row after it. Neighbours 100 and 201
// average 150.5, which rounds to the even 150.
void ReliefFillBetweenRows(ReliefGrid& grid) {
  if (ErrorState > 0 || grid.rows.size() < 3) return;
  for (std::size_t r = 1; r + 1 < grid.rows.size(); ++r) {
    const auto& before = grid.rows[r - 1];
    const auto& after = grid.rows[r + 1];
    auto& row = grid.rows[r];
    const std::size_t columns = std::min({row.size(), before.size(), after.size()});
    for (std::size_t c = 1; c + 1 < columns; ++c) {
      if (row[c] == kReliefNoHeight && HasHeight(before[c]) && HasHeight(after[c])) {
        row[c] = ReliefRoundRaw((static_cast<double>(before[c]) + after[c]) / 2.0);
      }
    }
  }
}

void LoadCurrentPathWithBounds(std::vector<PathRecord>& buffer, PathBounds2D& bounds, int& count) {
  count = 0;
  buffer.assign(kCurrentPathCapacity + 1, PathRecord{});
  ReliefIoFile file(ReliefIoFile::kLogged);
  if (file.openRead("VekAR1.TMP")) {
    // The division drops an incomplete record at the end of the file.
    count = static_cast<int>(file.read(buffer.data(), kCurrentPathCapacity * sizeof(PathRecord)) /
                             sizeof(PathRecord));
    file.close();
  }
  XYBoundsInit(bounds);
  if (count == static_cast<int>(kCurrentPathCapacity)) {
    ReliefShowMessage(ReliefMessageText(1097, 39));
  }
  // Fewer than two records make no line, so the bounds stay as initialised.
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    PathRecord& record = buffer[static_cast<std::size_t>(i)];
    const float x = record.x, y = record.y;  // copies of packed fields
    if (x < bounds.min.x) bounds.min.x = x;
    if (y < bounds.min.y) bounds.min.y = y;
    if (x > bounds.max.x) bounds.max.x = x;
    if (y > bounds.max.y) bounds.max.y = y;
    // A draw to such a depth becomes a move, after its point has already counted towards the
    // bounds.
    if (record.type == kPathDraw && record.z <= -10000.0f) record.type = kPathMove;
  }
}

// Only the columns are converted from world to screen coordinates; screenRow is used as given.
void ReliefDrawSpan(const ReliefGrid& grid, int firstColumn, int lastColumn, int screenRow) {
  const auto screenX = [&grid](int column) {
    return static_cast<int>(std::lrint(
               (grid.header.xOrigin - WorldMinX + column * grid.header.xStep) * ScaleX)) +
           ViewRect.left;
  };
  SetColor(7);
  DrawLine(screenX(firstColumn), screenRow, screenX(lastColumn), screenRow);
}

}  // namespace pelo
