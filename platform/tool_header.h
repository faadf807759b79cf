#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

#pragma pack(push, 1)
// The records that describe one tool in a tool-path file: records 0..11 open
// the tool's block, record 12 (type 9) ends it after the tool's paths.
struct PathHeaderBlock {
  PathRecord records[13];
};
#pragma pack(pop)
static_assert(sizeof(PathHeaderBlock) == 169);

inline constexpr int kPathHeaderRecords = 12;

// Fills all 13 records from the tool; number goes into record 3's z as an
// integer, the operation code into record 9's x.
void ToolToHeaderRecords(std::int32_t number, const ToolRecord& tool, PathHeaderBlock& block,
                         float operationCode);

// The header block of tool number n as the exports, the relief machining
// and the machine control write it: ToolToHeaderRecords with the number
// taken as a 16-bit unsigned value and the operation value given as its 32
// bits (80.0, 40.0 or 0 in float form).
void FillPathHeaderRecords(std::uint16_t number, const ToolRecord& tool, PathHeaderBlock& block,
                           float operationValue);

// The records 150..157 of a path header block, which describe its tool.
constexpr bool IsToolHeaderRecord(std::uint8_t type) {
  return type >= kPathTool150 && type <= kPathTool157;
}

// The tool values one header record carries, for readers that act when a
// value arrives rather than once the block is read.
enum class ToolHeaderPart : std::uint8_t {
  None,       // not a tool record
  Shape,      // shank and tip radius, flank angle
  Colour,     // ball radius and pen colour
  NameStart,  // the first part of the name
  NameRest,   // the rest of the name
  Plunge,     // operation code and kind, plunge feed
  Cutting,    // feed, cutting depth, fly height
  Machine,    // spindle speed, tool life, change station
};

// Applies one tool record of a path header block (types 150..157) to a tool
// and says which values it carried; records of other types change nothing.
// A 153 record appends to the name the tool holds, so the 152 record must
// come first.
ToolHeaderPart HeaderRecordToTool(const PathRecord& record, ToolRecord& tool);

// The change station of a 157 record as the signed number the file holds,
// which the NC writer passes on as it stands; 0 beyond 16 bits.
std::int16_t HeaderRecordStation(const PathRecord& record);

// Creates fileName holding records 0..11 of the tool's block (operation code
// 40) through the quiet wrappers; a failure leaves OperationState set.
void WriteToolHeaderFile(const ToolRecord& tool, std::int32_t number, std::string_view fileName);

}  // namespace pelo
