#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>  // path_record.h uses offsetof without including it
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_raster.h"

namespace pelo {

// The writable surface of the rasterisers: the working relief's geometry
// with 16-bit cells that start without height. A grid made by ReliefGridAlloc
// holds its rows upwards from the y origin (row 0 at the y origin), the
// reverse of a relief file; a grid loaded from a file keeps the file's order.
struct ReliefGrid : ReliefRaster {
  // The row the rasterisers write through.
  std::int16_t* currentRow = nullptr;
};

void ReliefGridAlloc(ReliefGrid& grid, int& counter);
bool ReliefGridAllocRows(ReliefGrid& grid);
void ReliefGridFill(ReliefGrid& grid, std::int16_t rawValue);
void ReliefGridSelectRow(ReliefGrid& grid, int& rowIndex, float y);
float ReliefSnapCoordinate(const ReliefGrid& grid, float y);
// The row of y, held to the grid; 0 for a y that is no number. Inline: the
// rasterisers ask it for every scan line.
inline int ReliefGridRowOfY(const ReliefHeader& header, float y) {
  const double index = std::nearbyint((static_cast<double>(y) - header.yOrigin) / header.yStep);
  const double last = header.rows > 0 ? header.rows - 1 : 0;
  if (!(index >= 0.0)) return 0;
  return static_cast<int>(std::min(index, last));
}
void ReliefGridRange(float& start, float& end, const ReliefGrid& grid, const PathBounds2D& area);
// A horizontal line in colour 7 on the screen row, under the cells from the
// first to the last column, in the world view mapping.
void ReliefDrawSpan(const ReliefGrid& grid, int firstColumn, int lastColumn, int screenRow);
void ReliefGridCombine(ReliefGrid& grid, int mode);
void ReliefSafetyCopy(const ReliefGrid& grid);
void ReliefGridCommit(ReliefGrid& grid, int counter, int mode);
void ReliefGridFree(ReliefGrid& grid);
void ReliefGridLoad(const std::string& name, ReliefGrid& grid);
void ReliefGridSave(const ReliefGrid& grid, const std::string& name, bool reverse);
void ReliefFillRowGaps(ReliefGrid& grid, int maximumDistance);
void ReliefFillBetweenRows(ReliefGrid& grid);

// Gap filling of one row, as ReliefFillRowGaps does it for every row.
void ReliefFillRowGapsInRow(std::int16_t* row, std::size_t count, int maximumDistance);

inline constexpr std::size_t kCurrentPathCapacity = 100000;
// Loads up to 100000 records of the current path file into buffer.
void LoadCurrentPathWithBounds(std::vector<PathRecord>& buffer, PathBounds2D& bounds, int& count);

}  // namespace pelo
