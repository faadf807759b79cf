/*
 * Writes a path file as an LDP project: header, drawing records, trailer, tool entries and a list
 * of block numbers. WriteLangLdp prepares a scratch copy and walks it twice, first to count tools
 * and blocks against the table's limit, then to write the records and fill the entries through
 * FillEntry. The entries follow the records in the file because their lengths and counts are known
 * only after the second walk. For the same reason the record count in the header is filled in
 * last.
 */
#include "formats/lang_ldp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "formats/path_file_blocks.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_state.h"
#include "platform/tool_record.h"
#include "toolpath/tool_header_records.h"
#include "vector/element_queries.h"
#include "vector/lg1_file.h"

namespace pelo {

namespace {

constexpr std::int32_t kListBuffer = 5001;

std::int16_t Rounded16(float v) {
  // A value that is not finite becomes 0, and one out of range stops at the limit: 40000 gives
  // 32767.
  const double r = std::isfinite(v) ? std::nearbyint(double(v)) : 0.0;
  return static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0));
}

bool CopyFile(const std::string& source, const std::string& target) {
  FileRec out;
  FileAssign(out, target);
  // The unit is one PathRecord, so the counts passed and returned below are records, not bytes.
  FileRewrite(out, sizeof(PathRecord));
  if (!out.isOpen()) return false;
  bool ok = true;
  const bool read =
      ReadPathFileBlocks(source, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
        std::int32_t written = 0;
        if (n > 0) FileBlockWriteL(out, r, n, written);
        ok = written == n;
        return ok;
      });
  // The close stands first so that it runs even when the copying failed.
  return FileCloseSucceeded(out) && ok && read;
}

LdpToolEntry StartEntry() {
  LdpToolEntry e;
  // The entry goes to the file as raw bytes, so padding and unused fields are cleared as well.
  std::memset(&e, 0, sizeof e);
  std::memset(e.name, ' ', sizeof e.name);
  e.colour = 0x800000;
  return e;
}

// Stores a length byte and the characters without a terminator. Text longer than room is cut, and
// the rest of the field keeps its earlier fill. room must not exceed 255, or the length would
// wrap.
void SetShortString(std::uint8_t& length, char* chars, std::size_t room, const std::string& text) {
  const std::size_t n = std::min(room, text.size());
  length = static_cast<std::uint8_t>(n);
  std::memcpy(chars, text.data(), n);
}

ToolRecord ZeroTool() {
  ToolRecord tool;
  std::memset(&tool, 0, sizeof tool);
  return tool;
}

// The values of a tool block as its header records give them, and its
// colour as the RGB value of the 151 record, which the entry keeps whole.
struct KeptTool {
  ToolRecord tool = ZeroTool();
  std::int32_t colour = 0;
};

// Joins what the earlier header records left in k with the speed, life and station that come
// straight from the 157 record.
void FillEntry(LdpToolEntry& e, const KeptTool& k, const PathRecord& r157) {
  const ToolRecord& t = k.tool;
  std::string name = t.Name.str();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  ToolRecord widthTool = t;  // the width computation marks its copy
  const float width = ToolWidthAtDepth(widthTool);

  e.shankRadius = t.ShankRadius;
  e.tipRadius = t.TipRadius;
  e.ballRadius = t.BallRadius;
  e.feedXY = t.FeedXY;
  e.cuttingDepth = t.PlungeDepth;
  e.flyHeight = t.FlyHeight;
  e.cuttingWidth = width;
  e.spindleSpeed = r157.x;
  e.toolLife = r157.y;
  e.zero36 = 0;
  e.angle = Rounded16(t.FlankAngle);
  e.station = Rounded16(r157.z);
  // The zero byte counts in the stored length: "Mill" is stored with length 5.
  name.push_back('\0');
  SetShortString(e.nameLength, e.name, sizeof e.name, name);
  e.colour = k.colour;
  // A plunge feed of 0.8 is stored as 800; anything above 32.767 ends at the 16-bit limit.
  const float feed = std::isfinite(+t.PlungeFeed) ? t.PlungeFeed * 1000.0f : 0.0f;
  e.plungeFeed = Rounded16(feed);
}

}  // namespace

bool LdpFilterIsValid(const std::string& fileName) {
  if (fileName.empty()) return false;
  std::string folder;
  ExtractDir(fileName, folder);
  // A bare file name has no folder part and is checked against the current folder.
  return DirExists(folder.empty() ? std::string(".") : folder);
}

LdpResult WriteLangLdp(const std::string& source, const std::string& ldpFile) {
  if (ldpFile.empty() || DatRecordCount(source) <= 0) return LdpResult::kNothing;
  const std::string copy = kLdpScratchFile;
  if (!CopyFile(source, copy)) return LdpResult::kNothing;
  // The pen records that the preparation would also take away never reach
  // the file, so a drawing without 3D draws is left as it is.
  if ((ScanElementFileKinds(copy) & 1) != 0) AddDepthToVectorFile(copy, true, 1.0f);
  UpdateFileHeaderRecords(copy, false);

  // Counted in the copy after both preparation steps, because the second walk reads that same copy
  // and its block ends must fit the table.
  std::int32_t tools = 0, blockEnds = 0, records = 0;
  ReadPathFileBlocks(copy, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      tools += r[i].type == kPathTool150;
      blockEnds += r[i].type == kPathBlockEnd;
    }
    records += n;
    return true;
  });
  // The entry index advances at every block end, so more of them than the
  // table has room for are refused like too many tools.
  if (tools > kLdpMaxTools || blockEnds > kLdpMaxTools) {
    DeleteFileIfExists(copy);
    return LdpResult::kTooManyTools;
  }

  // Created only after the limits have been checked, so a refused drawing leaves an existing file
  // alone.
  FileRec out;
  FileAssign(out, ldpFile);
  FileRewriteReplacing(out, 1);
  if (!out.isOpen()) {
    DeleteFileIfExists(copy);
    return LdpResult::kCannotCreate;
  }
  bool ok = true;
  const auto write = [&](const void* data, std::size_t bytes) {
    // After the first short write the later calls do nothing, so a single test of ok at the end
    // covers them.
    if (!ok || bytes == 0) return;
    std::int32_t written = 0;
    FileBlockWriteL(out, data, static_cast<std::int32_t>(bytes), written);
    ok = written == static_cast<std::int32_t>(bytes);
  };

  LdpHeader header;
  std::memset(&header, 0, sizeof header);
  SetShortString(header.titleLength, header.title, sizeof header.title, "LDRIVER-Projekt-Datei");
  header.one32 = header.one34 = 1;
  header.tools36 = header.tools38 = static_cast<std::int16_t>(tools);
  std::string own;
  SplitPath(ldpFile, 'N', own);
  std::string extension;
  SplitPath(ldpFile, 'E', extension);
  own += extension;
  std::memset(header.name, ' ', sizeof header.name);
  SetShortString(header.nameLength, header.name, sizeof header.name, own);
  // The record count is still 0 here; this write reserves its place.
  write(&header, sizeof header);

  // One entry beyond the table takes what follows the last block end.
  std::vector<LdpToolEntry> entries(kLdpMaxTools + 1, StartEntry());
  std::size_t entry = 0;
  // Not cleared at a block end, so a value whose header record is absent carries over from the
  // tool before.
  KeptTool kept;
  bool blockStart = false;
  PathRecord previous{kPathMove, 0, 0, 0};
  std::int32_t listed = 0;
  std::vector<PathRecord> list;
  list.reserve(kListBuffer);
  const PathBounds2D area = WorkArea;
  const float bounds[4] = {area.min.x, area.min.y, area.max.x, area.max.y};
  ProgressStart(records);
  std::int32_t done = 0;
  ReadPathFileBlocks(copy, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      const PathRecord p = r[i];
      LdpToolEntry& e = entries[entry];
      if (IsToolHeaderRecord(p.type)) {
        HeaderRecordToTool(p, kept.tool);
        if (p.type == kPathTool151) kept.colour = p.zInt();
        // The 157 record completes the tool: values from header records that come after it miss
        // this entry.
        if (p.type == kPathTool157) {
          FillEntry(e, kept, p);
          blockStart = true;
        }
        continue;
      }
      switch (p.type) {
        case kPathDraw:
        case kPathMove:
        case kPathDraw3D:
          if (blockStart) {
            // Taken at the first drawing record after the header and counted from 0: if the blocks
            // before listed 4 records, this one starts at 4.
            e.firstRecord = listed;
            e.recordCount = 0;
            e.drawnLength = 0;
            blockStart = false;
          }
          // A full list goes out before the next record is added, so the file keeps path order and
          // memory use stays bounded; the remainder is written after the walk.
          if (list.size() == static_cast<std::size_t>(kListBuffer)) {
            write(list.data(), list.size() * sizeof(PathRecord));
            list.clear();
          }
          list.push_back(p);
          ++listed;
          ++e.recordCount;
          // Travel adds no length but still moves the previous point, so a draw is measured from
          // where the travel ended. A move to 0,0 and a draw to 3,4 at the same z add 5.
          if (p.type != kPathMove) e.drawnLength = e.drawnLength + PointDistance(previous, p);
          previous = p;
          break;
        case kPathBlockEnd:
          // The second place is not aligned: bytes, not floats, go there.
          std::memcpy(e.area1, bounds, sizeof bounds);
          std::memcpy(e.area2, bounds, sizeof bounds);
          entry = std::min<std::size_t>(entry + 1, kLdpMaxTools);
          break;
        default:
          break;
      }
    }
    done += n;
    ProgressUpdate(done);
    return ok;
  });
  DeleteFileIfExists(copy);
  write(list.data(), list.size() * sizeof(PathRecord));

  LdpTrailer trailer;
  std::memset(&trailer, 0, sizeof trailer);
  SetShortString(trailer.tagLength, trailer.tag, sizeof trailer.tag, "PELO");
  write(&trailer, sizeof trailer);
  // Writes as many entries as the header announces; the spare entry stays in memory unless the
  // count reaches it.
  write(entries.data(), static_cast<std::size_t>(tools) * sizeof(LdpToolEntry));
  // One number more than there are block ends: two of them give 0, 1, 2.
  std::vector<std::int16_t> ends(static_cast<std::size_t>(blockEnds) + 1);
  for (std::size_t i = 0; i < ends.size(); ++i) ends[i] = static_cast<std::int16_t>(i);
  write(ends.data(), ends.size() * sizeof(std::int16_t));
  if (ok) {
    // Going back moves the file position away from the end, so this has to be the last write.
    SysSeek(out, offsetof(LdpHeader, recordCount));
    write(&listed, sizeof listed);
  }
  if (!ok) {
    // Gives the output up instead of closing it, so a partial project does not take the place of
    // an earlier file.
    SysAbandon(out);
    return LdpResult::kWriteFailed;
  }
  return FileCloseSucceeded(out) ? LdpResult::kDone : LdpResult::kWriteFailed;
}

}  // namespace pelo
