#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pstring.h"

namespace pelo {

#pragma pack(push, 1)
// One cutter: 140 bytes, stored byte for byte in the settings image (the tool
// table of 200 entries), in tool library files and in drawing files. Lengths
// in mm, angles in degrees, feeds in m/min.
struct ToolRecord {
  std::uint8_t Version;  // 53
  PString<40> Name;
  float PlungeDepth;
  float FlyHeight;
  float TipRadius;
  float FlankAngle;
  float BallRadius;
  float ShankRadius;
  float FeedXY;
  float PlungeFeed;
  float SpindleSpeed;
  float ToolLife;
  std::uint16_t ChangeStation;
  std::int16_t ToolColor;
  float PassDepths[5];
  std::uint8_t PassFlags;
  std::uint8_t Extra107;
  float JobPathLength;
  float StepDepth;
  float ValueBrZ;
  float ValueSof;
  float PlungeAngle;
  float Extra128;
  std::uint8_t OperationCode;
  std::uint8_t OperationSubKind;
  std::uint8_t Reserved134[4];  // left as it is by every writer
  std::uint8_t Reserved138;
  std::uint8_t WidthCapped;
};
#pragma pack(pop)

static_assert(sizeof(ToolRecord) == 140);
static_assert(offsetof(ToolRecord, Name) == 1);
static_assert(offsetof(ToolRecord, PlungeDepth) == 42);
static_assert(offsetof(ToolRecord, FlyHeight) == 46);
static_assert(offsetof(ToolRecord, TipRadius) == 50);
static_assert(offsetof(ToolRecord, FlankAngle) == 54);
static_assert(offsetof(ToolRecord, BallRadius) == 58);
static_assert(offsetof(ToolRecord, ShankRadius) == 62);
static_assert(offsetof(ToolRecord, FeedXY) == 66);
static_assert(offsetof(ToolRecord, PlungeFeed) == 70);
static_assert(offsetof(ToolRecord, SpindleSpeed) == 74);
static_assert(offsetof(ToolRecord, ToolLife) == 78);
static_assert(offsetof(ToolRecord, ChangeStation) == 82);
static_assert(offsetof(ToolRecord, ToolColor) == 84);
static_assert(offsetof(ToolRecord, PassDepths) == 86);
static_assert(offsetof(ToolRecord, PassFlags) == 106);
static_assert(offsetof(ToolRecord, Extra107) == 107);
static_assert(offsetof(ToolRecord, JobPathLength) == 108);
static_assert(offsetof(ToolRecord, StepDepth) == 112);
static_assert(offsetof(ToolRecord, ValueBrZ) == 116);
static_assert(offsetof(ToolRecord, ValueSof) == 120);
static_assert(offsetof(ToolRecord, PlungeAngle) == 124);
static_assert(offsetof(ToolRecord, Extra128) == 128);
static_assert(offsetof(ToolRecord, OperationCode) == 132);
static_assert(offsetof(ToolRecord, OperationSubKind) == 133);
static_assert(offsetof(ToolRecord, Reserved134) == 134);
static_assert(offsetof(ToolRecord, WidthCapped) == 139);

constexpr int kToolCount = 200;
constexpr std::uint8_t kToolRecordVersion = 53;

// Bits of CheckToolValues: which value of a tool is missing for machining.
enum ToolValueCheck : std::uint8_t {
  kToolCheckPlungeDepth = 1,
  kToolCheckCutterSize = 2,
  kToolCheckFeed = 4,
  kToolCheckPlungeFeed = 8,
  kToolCheckChangeStation = 16,
  kToolCheckAll = 31,
};

// Fills the record with the default tool and the given colour index. The four
// reserved bytes at offset 134 keep whatever they held.
void InitToolRecord(ToolRecord& tool, std::int16_t color);

// True for an untouched table entry: empty name and the default cutting
// values. Colour, pass depths, job length, plunge angle, operation and
// reserved bytes are not looked at.
bool ToolRecordIsDefault(const ToolRecord& tool);

// Brings a record of version 52 or lower to version 53 by clearing the fields
// that older versions did not hold.
void UpgradeToolRecord(ToolRecord& tool);

// Bit mask of the values missing among the chosen checks; a value that is not
// a number counts as missing.
std::uint8_t CheckToolValues(const ToolRecord& tool, std::uint8_t checks);
bool ToolValuesComplete(const ToolRecord& tool);

// Replaces every float of the record that is infinite or not a number by the
// value of the default tool, so that no later computation meets one.
// Returns true when something was replaced.
bool ReplaceNonFiniteToolValues(ToolRecord& tool);

// RGB integer (red in the low byte) of a tool colour index, as written into
// the colour record of a path header block.
std::uint32_t ToolPenColorToRGB(std::int16_t color);

// One-line summary of a tool ("T3 FrS=0.100 ..."); removes trailing blanks
// from the tool's name as a side effect.
void FormatToolSummary(ToolRecord& tool, std::string& text);

// A real with 3 decimals, trailing zeros (and a bare point) dropped, no
// leading blanks: 25 -> "25", 0.5 -> "0.5".
std::string ToolRealText(double value);

// The tool table: settings section 15, 200 tool records, entry n for tool
// and layer n. Every access copies the whole section.
constexpr int kParToolTableSection = 15;
constexpr std::size_t kToolTableBytes = sizeof(ToolRecord) * kToolCount;
static_assert(kToolTableBytes == 28000);

struct ToolTable {
  ToolRecord tools[kToolCount];
};
static_assert(sizeof(ToolTable) == kToolTableBytes);

}  // namespace pelo
