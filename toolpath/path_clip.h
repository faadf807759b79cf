#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/path_record.h"

namespace pelo {

// True for the records that the boundary filters pass through unchanged:
// the bounds pair, the tool header records and the block end.
bool IsPathHeaderRecord(std::uint8_t type);

// Writes the copy of source clipped to the rectangle into a new destination,
// shifted by minus (x shift, y shift), and drops the tool blocks that lost
// every cut.
void ClipPathFileToRectangle(std::string_view source, std::string_view destination, bool show,
                             float xMin, float yMin, float xMax, float yMax, float xShift,
                             float yShift);

// Removes every tool block (type 1 to type 9) that holds no draw record.
void DropEmptyToolBlocks(std::string_view name);

// Parity test of a point against the closed contours of a boundary list.
bool PointInBoundary(float x, float y, const PathRecord* boundary, std::int32_t count);

// Appends to destination the pieces of source whose first line has its
// middle inside the boundary.
void KeepPiecesInsideBoundary(std::string_view source, std::string_view destination,
                              const PathRecord* boundary, std::int32_t count,
                              std::int16_t keptColour, std::int16_t droppedColour);

// Writes the copy of source with every line cut where it crosses the
// boundary into a new destination; false when the user stopped it.
bool SplitPathAtBoundary(const PathRecord* boundary, std::int32_t count, std::string_view source,
                         std::string_view destination, bool show);

}  // namespace pelo
