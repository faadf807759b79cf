#include "platform/tool_header.h"

#include <cstring>
#include <string>

#include "platform/file_io.h"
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
  std::memcpy(bytes + 1, chars11.data(), 11);
  bytes[11] = 0;
  std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + 1, bytes, 12);
  return r;
}

PathRecord Rec(std::uint8_t type, float x, float y, float z) {
  return PathRecord{type, x, y, z};
}

}  // namespace

void ToolToHeaderRecords(std::int32_t number, const ToolRecord& tool, PathHeaderBlock& block,
                         float operationCode) {
  PathRecord* r = block.records;
  r[0] = Rec(kPathBoundsMin, 0, 0, 0);
  r[0].setZInt(1);
  r[1] = Rec(kPathBoundsMax, 0, 0, 0);
  r[2] = Rec(kPathHeader6, 1.0f, 0, 0);
  r[3] = Rec(kPathHeader7, 1.0f, 0, 0);
  r[3].setZInt(number);
  r[4] = Rec(kPathTool150, tool.ShankRadius, tool.TipRadius, tool.FlankAngle);
  r[5] = Rec(kPathTool151, tool.BallRadius, 0, 0);
  r[5].setZInt(static_cast<std::int32_t>(PenColorToRGB(tool.ToolColor)));

  std::string name = tool.Name.str();
  if (name.size() < 11) name.resize(11, ' ');
  std::string rest = name.substr(10);
  if (rest.size() < 11) rest.resize(11, ' ');
  r[6] = NameRecord(kPathToolName1, name.substr(0, 11));
  r[7] = NameRecord(kPathToolName2, rest.substr(0, 11));

  r[8] = Rec(kPathTool154, 0, 0, 0);
  r[9] = Rec(kPathTool155, operationCode, 0, tool.PlungeFeed);
  r[10] = Rec(kPathTool156, tool.FeedXY, tool.PlungeDepth, tool.FlyHeight);
  r[11] =
      Rec(kPathTool157, tool.SpindleSpeed, tool.ToolLife, static_cast<float>(tool.ChangeStation));
  r[12] = Rec(kPathBlockEnd, 0, 0, 0);
}

void FillPathHeaderRecords(std::uint16_t number, const ToolRecord& tool, PathHeaderBlock& block,
                           float operationValue) {
  ToolToHeaderRecords(number, tool, block, operationValue);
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

}  // namespace pelo
