#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// The x and y extents of an in-memory block of path records: the draws,
// moves, 3D draws and 3D rapids widen the box from minimum 100000 and
// maximum -100000; fewer than 2 records leave those start values. On the
// way every draw whose z is -10000 or less becomes a move (such a z tags a
// piece start). The block may be of any size.
void RecordBlockExtents2D(PathRecord* records, std::size_t count, PathBounds2D& box);

// The same for blocks of a fixed buffer: a block of 100000 records or more
// only sets OperationState to 1101.
void GetRecordBlockExtents2D(PathRecord* records, std::int32_t count, PathBounds2D& box);

}  // namespace pelo
