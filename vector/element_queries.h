#pragma once
// What an element file (a path file of 13-byte records) holds: deep draws,
// closed contours, tool and 3D records, the lowest depth, and the record
// nearest to a point. Each query opens the file, reads it in blocks of 5000
// records and closes it; a file that cannot be opened reads as empty.
#include <cstdint>
#include <string>

#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "vector/view_state.h"

namespace pelo {

// The z at or below which a draw record is a deep draw.
inline constexpr float kDeepDrawZ = -10000.0f;

// 1 when the file holds a draw at z <= -10000. With file mode 2 every such
// draw becomes a move at z 0 (the file is rewritten through a scratch file,
// so a failed write leaves it as it was); other modes stop at the first one.
int FixDeepLineRecords(const std::string& name, int mode);

// Every contour (a move and its draws) has at least 3 points and ends within
// 0.001 of its start; true for a list without contours.
bool PathListContoursClosed(const PathList& list);
bool AllContoursClosed(const std::string& name);

// Tool data (150, 151, 155 to 157) among the first 500 records.
bool ElementFileHasToolRecords(const std::string& name);
// A rotary-axis record (131) among the first 5000 records.
bool HasToolSymbolRecords(const std::string& name);
// Bit 1: a 3D draw or 3D rapid (12, 27); bit 2: tool data (150 to 157).
int ScanElementFileKinds(const std::string& name);

// kinds bit 0 tool data, bit 1 3D draws, bit 3 headers: the kind of the
// first enabled record found (1 tool data, 2 3D draw, 8 header), 0 none.
int FirstEnabledRecordKind(const std::string& name, int kinds);
bool HasEnabledPointRecords(const std::string& name);

// The lowest z of the 3D draws (0 without any), minus offset.
void LowestPointDepth(const std::string& name, float& result, float offset);

// Flags of FindNearestRecord.
constexpr int kNearestSegment = 1;    // nearest segment instead of nearest point
constexpr int kNearestMark = 2;       // mark the found point on the screen
constexpr int kNearestMovesEven = 4;  // moves are not put behind draws on one spot

// The record nearest to the x, y of point: point gets its type, x and y
// (type 0 when nothing is nearer than 10000) and index its position. The
// file's records are kept between calls while the file is unchanged.
void FindNearestRecord(const std::string& name, PathRecord2D& point, std::int32_t& index,
                       int flags);
// The same search over records in memory.
void FindNearestInRecords(const PathRecord* records, std::int32_t count, PathRecord2D& point,
                          std::int32_t& index, int flags);
// Forgets the kept records (tests, and callers that rewrite a file in place
// within one clock tick).
void ForgetNearestRecordCache();

}  // namespace pelo
