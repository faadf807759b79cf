#pragma once
// Bounding boxes of element files and in-memory path lists. Draws, moves
// and polyline points (10, 11, 17, 18) widen x and y, 3D draws (12) also z,
// and tool data 156 raises the z maximum to its cutting depth; nothing else
// counts. A 3D box always holds z = 0.
#include <string>

#include "platform/path_file_ops.h"
#include "platform/path_record.h"

namespace pelo {

// The 3D box of the file. A leading bounds pair (types 1 and 5) is taken as
// it stands unless scanAll; a file without any counting record gives 26 zero
// bytes. Holds the shared block buffer around the work.
void GetElementFileBox(const std::string& name, bool scanAll, PathBounds& box);
void GetElementFileExtents(const std::string& name, bool scanAll, PathBounds2D& box);
// The same; the caller holds the shared block buffer.
void GetElementFileExtentsNoLock(const std::string& name, bool scanAll, PathBounds2D& box);
// From the first record on, no bounds-pair test; the caller holds the buffer.
void GetPathFileBox3D(const std::string& name, PathBounds& box);
void GetPathListCorners(const PathList& list, PathBounds2D& box);

// out: a's type bytes, the smaller minima and the larger maxima; out may be
// a or b.
void UnionExtents2D(const PathBounds2D& a, const PathBounds2D& b, PathBounds2D& out);
void UnionExtents3D(const PathBounds& a, const PathBounds& b, PathBounds& out);

// True when the box is wider and higher than nothing.
inline bool BoxHasArea(const PathBounds2D& box) {
  return box.max.x > box.min.x && box.max.y > box.min.y;
}

// Widens box by one record under the rules above; true when it counted.
bool ExtendBoxByRecord(PathBounds& box, const PathRecord& r);

}  // namespace pelo
