#pragma once

#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// Fills the pre-scan fields of the state from SourcePathFile.
void NcScanPathFile(NcWriterState& st);
// Adds the XY distance from LastPosition to the record to PathLength.
void AddPathLength(NcWriterState& st, const PathRecord& rec);
// The tool-life check of the move writers.
void NcCheckPathLength(NcWriterState& st);

}  // namespace pelo
