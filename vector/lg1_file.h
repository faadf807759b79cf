#pragma once
// Operations on path files in the program's exchange form (.LG1): the
// conversion of 2D point files and of 2D drawings into 3D tool paths, the
// removal of pen records, the rewrite of the header records and the copy to
// a target medium that may fill up.
#include <cstdint>
#include <string>

#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "platform/tool_header.h"

namespace pelo {

// Writes a 9-byte point file as path records with z 0, appended to the
// vector file or into a new one. Quiet wrappers: a failure is left in
// OperationState; a folder of the name, or a point that is not a number or
// lies beyond any drawing, writes nothing and fails too.
void PointFileToVectorFile(const std::string& pointFile, const std::string& vectorFile,
                           bool append);

// Asks whether to remove the pen records (type 128) and, on yes, removes
// them; a cancel or a no leaves the file as it is. The answer is stored in
// the export settings.
void CompactVectorFile(const std::string& name);

// Converts a path file in place into 3D form: draws after a feed depth
// record go to that depth, moves (with withMoves) become lifts to the lowest
// cutting depth less distance, pen and unlisted records are dropped. A file
// without 3D draws or tool data is only offered the pen removal; a file with
// tool data but no 3D draws is left as it is.
void AddDepthToVectorFile(const std::string& name, bool withMoves, float distance);

// Sets the bounds of every header block to the work area, counts the
// records of each block into its type-1 record, clears the tool colour
// record's y and the 155 record's x and y (and z with clearFeed).
void UpdateFileHeaderRecords(const std::string& name, bool clearFeed);

// Copies a path file to target. When the target's folder has less room than
// the file, the user is asked first (messages 717, 718); when it fills up,
// what fits is written and the next medium is asked for (719, 15) until the
// folder has more than 100 kB free. A partial target stays after a stop.
void CopyVectorFileToDisk(const std::string& source, const std::string& target);

// Completes the header of the block from startRecord to endRecord in an open
// path file slot: the bounds and record count into records 0 to 3 at the
// start, record 12 (the end record) at the end.
void ReadSlotRecords(std::int16_t slot, const PathBounds2D& bounds, PathHeaderBlock& header,
                     std::int32_t& startRecord, std::int32_t& endRecord);

// The scratch copy the LG1 export converts, so the current paths stay as
// they are.
inline constexpr const char* kLg1ScratchFile = "Lg1Exp.TMP";

// The LG1 export of source into target: a scratch copy of source, made 3D
// when asked to, with its headers rewritten, copied to target. False when
// the source could not be copied.
bool ExportLg1File(const std::string& source, const std::string& target, bool convert,
                   bool withMoves, float distance);

}  // namespace pelo
