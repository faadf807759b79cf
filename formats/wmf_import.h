#pragma once
// The reader of Windows metafiles (with or without the placeable header):
// their polylines, polygons and polypolygons become moves and draws; every
// other record is skipped.
#include <cstdint>
#include <string>

namespace pelo {

struct WmfImportResult {
  bool ran = false;  // the target and the metafile could be opened
  std::int32_t written = 0;
  // The reading ended at a record that cannot be one (a size below three
  // words) or at a record cut by the end of the file.
  bool damaged = false;
};

// Appends the points to target, taken as 1/600 inch (y unturned, no window
// mapping); each polyline or polygon starts with a move and is not closed
// by an extra draw. A point count that does not fit its record is refused
// and the record skipped, as is a record whose parameters exceed 65534
// bytes.
WmfImportResult ReadWmfFile(const std::string& metafile, const std::string& target);

}  // namespace pelo
