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
// At most ten characters of the name text in bytes 1..12 of a tool-name
// record (a length byte, then the characters), converted from the DOS code
// page to ANSI as OemConvert says.
std::string NcNameRecordChars(const PathRecord& r);

}  // namespace pelo
