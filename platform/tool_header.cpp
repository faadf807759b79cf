/*
 * Translates a tool into the block of header records that stands for it in a path file, and reads
 * such records back into a tool. Writing fills the whole block at once; reading takes one record
 * at a time and reports which part of the tool it supplied, so the caller loops over the records.
 * The tool's number is written but not read back here, and record types without tool data are
 * answered with None.
 */
#include "platform/tool_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/file_io.h"
#include "platform/pen_colors.h"
#include "platform/quiet_files.h"
#include "platform/settings_defaults.h"

namespace pelo {

namespace {

// A name record: bytes 1..12 hold a string of length 11 whose 11th
// character is 0, so readers find 10 characters of the name in it.
PathRecord NameRecord(std::uint8_t type, const std::string& chars11) {
  PathRecord r;
  PathRecordClear(r);
  r.type = type;
  std::uint8_t bytes[12];
  bytes[0] = 11;
  // The 11 characters must be there, because the copy does not look at the string's length. The 12
  // bytes replace x, y and z, so these hold no numbers in a name record.
  std::memcpy(bytes + 1, chars11.data(), 11);
  bytes[11] = 0;
  std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + 1, bytes, 12);
  return r;
}

PathRecord Rec(std::uint8_t type, float x, float y, float z) {
  return PathRecord{type, x, y, z};
}

// A whole number 0..limit from a float, rounded half to even; anything else,
// a value that is not a number included, gives 0.
std::uint32_t RoundedOrZero(float v, double limit) {
  if (!(v >= 0.0f)) return 0;
  // Rounding comes before the limit test: with limit 255, 255.4 gives 255, but 255.5 becomes 256
  // and so gives 0.
  double r = std::nearbyint(static_cast<double>(v));
  if (r > limit) return 0;
  return static_cast<std::uint32_t>(r);
}

// The name part of a 152 or 153 record: a length byte at the first byte of
// x and at most 10 characters after it.
std::string_view HeaderNamePart(const PathRecord& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record) + 1;
  std::size_t len = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[0]), 10);
  return std::string_view(bytes + 1, len);
}

}  // namespace

void ToolToHeaderRecords(std::int32_t number, const ToolRecord& tool, PathHeaderBlock& block,
                         float operationCode) {
  PathRecord* r = block.records;
  r[0] = Rec(kPathBoundsMin, 0, 0, 0);
  // Rec writes all three coordinates, so the whole number has to be put into z after it.
  r[0].setZInt(1);
  r[1] = Rec(kPathBoundsMax, 0, 0, 0);
  r[2] = Rec(kPathHeader6, 1.0f, 0, 0);
  r[3] = Rec(kPathHeader7, 1.0f, 0, 0);
  r[3].setZInt(number);
  r[4] = Rec(kPathTool150, tool.ShankRadius, tool.TipRadius, tool.FlankAngle);
  r[5] = Rec(kPathTool151, tool.BallRadius, 0, 0);
  r[5].setZInt(static_cast<std::int32_t>(PenColorToRGB(tool.ToolColor)));

  std::string name = tool.Name.str();
  // Padding keeps substr(10) valid for short names. The second part starts at index 10, not 11,
  // because NameRecord zeroes the 11th character: "Ball nose 6 mm" is stored as "Ball nose " and
  // "6 mm". In all, 20 characters of a name fit.
  if (name.size() < 11) name.resize(11, ' ');
  std::string rest = name.substr(10);
  if (rest.size() < 11) rest.resize(11, ' ');
  r[6] = NameRecord(kPathToolName1, name.substr(0, 11));
  r[7] = NameRecord(kPathToolName2, rest.substr(0, 11));

  r[8] = Rec(kPathTool154, 0, 0, 0);
  r[9] = Rec(kPathTool155, operationCode, 0, tool.PlungeFeed);
  // The code comes from the caller and y is 0; the tool's own OperationCode and OperationSubKind
  // are not written. A file from WriteToolHeaderFile therefore reads back as 40 and 0.
  r[10] = Rec(kPathTool156, tool.FeedXY, tool.PlungeDepth, tool.FlyHeight);
  r[11] =
      Rec(kPathTool157, tool.SpindleSpeed, tool.ToolLife, static_cast<float>(tool.ChangeStation));
  r[12] = Rec(kPathBlockEnd, 0, 0, 0);
}

void FillPathHeaderRecords(std::uint16_t number, const ToolRecord& tool, PathHeaderBlock& block,
                           float operationValue) {
  ToolToHeaderRecords(number, tool, block, operationValue);
}

std::int16_t HeaderRecordStation(const PathRecord& r) {
  const double v = std::nearbyint(double(r.z));
  // Written as a negated range test so that a value that is not a number also ends up as 0.
  if (!(v >= -32768.0 && v <= 32767.0)) return 0;
  return static_cast<std::int16_t>(v);
}

void WriteToolHeaderFile(const ToolRecord& tool, std::int32_t number, std::string_view fileName) {
  PathHeaderBlock block;
  ToolToHeaderRecords(number, tool, block, 40.0f);
  FileRec f;
  SysAssign(f, fileName);
  RewriteQuiet(f, sizeof(PathRecord));
  std::int32_t written = 0;
  BlockWriteQuiet(f, block.records, kPathHeaderRecords, written);
  CloseQuiet(f);
}

ToolHeaderPart HeaderRecordToTool(const PathRecord& r, ToolRecord& tool) {
  switch (r.type) {
    case kPathTool150:
      tool.ShankRadius = r.x;
      tool.TipRadius = r.y;
      tool.FlankAngle = r.z;
      return ToolHeaderPart::Shape;
    case kPathTool151:
      tool.BallRadius = r.x;
      tool.ToolColor =
          static_cast<std::int16_t>(RgbToPenColor(static_cast<std::uint32_t>(r.zInt())));
      return ToolHeaderPart::Colour;
    case kPathToolName1:
      tool.Name.set(HeaderNamePart(r));
      return ToolHeaderPart::NameStart;
    case kPathToolName2: {
      // Appends to the name already in the tool, so the first name record must have been read
      // before, and this one only once.
      std::string name = tool.Name.str();
      name += HeaderNamePart(r);
      tool.Name.set(name);
      return ToolHeaderPart::NameRest;
    }
    case kPathTool155:
      tool.OperationCode = static_cast<std::uint8_t>(RoundedOrZero(r.x, 255));
      tool.OperationSubKind = static_cast<std::uint8_t>(RoundedOrZero(r.y, 255));
      tool.PlungeFeed = r.z;
      return ToolHeaderPart::Plunge;
    case kPathTool156:
      tool.FeedXY = r.x;
      tool.PlungeDepth = r.y;
      tool.FlyHeight = r.z;
      return ToolHeaderPart::Cutting;
    case kPathTool157:
      tool.SpindleSpeed = r.x;
      tool.ToolLife = r.y;
      tool.ChangeStation = static_cast<std::uint16_t>(RoundedOrZero(r.z, 65535));
      // No record carries this field; clearing it keeps a reused tool from holding on to an
      // earlier value.
      tool.WidthCapped = 0;
      return ToolHeaderPart::Machine;
    default:
      return ToolHeaderPart::None;
  }
}

}  // namespace pelo
