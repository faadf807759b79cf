/*
 * Moves tool values between a ToolRecord and the header records 150..157 of a path file. Reading
 * scans the file block by block and lets HeaderRecordToTool apply each tool record. Rewriting
 * reads eight records, checks their types, lays the values over them and writes them back to the
 * same place, through either a FileRec or a file slot with its PathBlockBuffer.
 */
#include "toolpath/tool_header_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/pen_colors.h"

namespace pelo {

namespace {

// The part goes right behind the type byte, as a length byte and then the characters. Callers pass
// at most 10 characters, which fits the 13-byte record.
void StoreNamePart(PathRecord& record, std::string_view part) {
  auto* bytes = reinterpret_cast<char*>(&record) + 1;
  bytes[0] = static_cast<char>(part.size());
  if (!part.empty()) std::memcpy(bytes + 1, part.data(), part.size());
}

}  // namespace

void ToolToHeaderToolRecords(const ToolRecord& tool, PathRecord rec[8]) {
  rec[0].x = tool.ShankRadius;
  rec[0].y = tool.TipRadius;
  rec[0].z = tool.FlankAngle;
  rec[1].x = tool.BallRadius;
  rec[1].y = 0.0f;
  rec[1].setZInt(static_cast<std::int32_t>(ToolPenColorToRGB(tool.ToolColor)));
  std::string_view name = tool.Name.view();
  StoreNamePart(rec[2], name.substr(0, std::min<std::size_t>(name.size(), 10)));
  // A 14-character name is split 10 and 4; with 10 or fewer, the second part gets length 0.
  StoreNamePart(rec[3], name.size() > 10 ? name.substr(10, 10) : std::string_view());
  // These repeat the shape values of rec[0], so both places must change together.
  rec[4].x = tool.ShankRadius;
  rec[4].y = tool.TipRadius;
  rec[4].z = tool.FlankAngle;
  rec[5].z = tool.PlungeFeed;
  rec[6].x = tool.FeedXY;
  rec[6].y = tool.PlungeDepth;
  rec[6].z = tool.FlyHeight;
  rec[7].x = tool.SpindleSpeed;
  rec[7].y = tool.ToolLife;
  rec[7].z = static_cast<float>(tool.ChangeStation);
}

void ReadToolHeaderFile(const std::string& name, ToolRecord& tool) {
  InitToolRecord(tool, 0);
  FileRec f;
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord), 0);
  if (!f.isOpen()) return;
  PathRecord block[kDatBlockRecords];
  bool done = false;
  while (!done) {
    std::uint16_t got = 0;
    FileBlockRead(f, block, kDatBlockRecords, got);
    for (std::uint16_t n = 0; n < got && !done; ++n) {
      if (!IsToolHeaderRecord(block[n].type)) continue;
      HeaderRecordToTool(block[n], tool);
      done = block[n].type == kPathTool157;
    }
    // A short block means the end of the file; this also ends the loop when nothing was read.
    if (got < kDatBlockRecords) break;
  }
  FileClose(f);
}

namespace {

// The eight records must be the tool records of one block; anything else at
// that position is path data that a rewrite would destroy.
bool AreToolRecords(const PathRecord rec[8]) {
  for (int n = 0; n < 8; ++n)
    if (rec[n].type != kPathTool150 + n) return false;
  return true;
}

}  // namespace

void RewriteToolHeaderBlock(FileRec& file, std::int32_t recNo, const ToolRecord& tool) {
  PathRecord rec[8];
  SysSeek(file, recNo);
  std::uint16_t got = 0;
  FileBlockRead(file, rec, 8, got);
  if (got != 8 || !AreToolRecords(rec)) return;
  ToolToHeaderToolRecords(tool, rec);
  // The read moved the file position past the eight records, so it must be set back before
  // writing.
  SysSeek(file, recNo);
  std::uint16_t written = 0;
  FileBlockWrite(file, rec, 8, written);
}

void RewriteToolHeaderBlockInSlot(int slot, std::int32_t recNo, const ToolRecord& tool) {
  const auto s = static_cast<std::int16_t>(slot);
  DatBuffers(kDatPathOpen, true);
  DatSeek(s, recNo);
  std::int32_t got = 0;
  DatRead(s, 8, got);
  // A mismatch skips the write but still reaches the closing DatBuffers call that pairs with the
  // one above.
  if (got == 8 && AreToolRecords(PathBlockBuffer)) {
    ToolToHeaderToolRecords(tool, PathBlockBuffer);
    DatSeek(s, recNo);
    std::int32_t written = 0;
    DatWrite(s, 8, written);
  }
  DatBuffers(kDatPathOpen, false);
}

}  // namespace pelo
