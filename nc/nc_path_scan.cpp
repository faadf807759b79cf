#include "nc/nc_path_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"
#include "toolpath/tool_header_records.h"

namespace pelo {

namespace {

constexpr ColorCode kColorLightRed = 12;
constexpr ColorCode kColorLightMagenta = 13;
constexpr ColorCode kColorYellow = 14;
// The marker symbol at the point where a worn tool stopped cutting.
constexpr int kReplacementMarker = 6;

// A record of a tool's header: the common reading, then what the writer
// keeps of it: the station as the signed number the file holds, the name in
// the ANSI code page of the program's head lines once the header is whole,
// the first tool's values and the deepest plunge. The 157 record closes the
// tool's entry.
void TakeToolRecord(NcWriterState& st, const PathRecord& r, ToolRecord& tool, bool& firstTool,
                    float& depth) {
  HeaderRecordToTool(r, tool);
  if (r.type == kPathTool156) {
    if (firstTool) {
      st.PlungeDepth3D = r.y;
      st.FirstFlyHeight = r.z;
    }
    if (r.y > depth) depth = r.y;
  } else if (r.type == kPathTool157) {
    tool.ChangeStation = static_cast<std::uint16_t>(HeaderRecordStation(r));
    std::string name = tool.Name.str();
    PStrOemToAnsi(name);
    tool.Name.set(name);
    if (firstTool) {
      st.FirstToolSpindle = r.x;
      st.FirstToolStation = HeaderRecordStation(r);
      st.ToolName = tool.Name.str();
      firstTool = false;
    }
    // The last entry takes every tool beyond the table.
    if (st.FileToolCount < kToolCount - 1) st.FileToolCount += 1;
  }
}

}  // namespace

void NcScanPathFile(NcWriterState& st) {
  if (!st.FileTools) st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
  for (int i = 0; i < kToolCount; ++i) {
    InitToolRecord(st.FileTools[i], static_cast<std::int16_t>(PenColorIndex(i)));
  }
  st.FileToolCount = 0;
  st.FileBoundsMin = PathRecord{kPathBoundsMin, 10000, 10000, 0};
  st.FileBoundsMax = PathRecord{kPathBoundsMax, -10000, -10000, 0};
  st.PlungeDepth3D = 0;
  st.FirstFlyHeight = 0;
  st.FirstToolSpindle = st.SpindleInEffect;
  st.FirstToolStation = static_cast<std::int16_t>(st.ToolInEffect);
  st.RotaryRecordsPresent = false;
  float depth = 0;
  bool firstTool = true;
  bool firstMove = true;

  FileRec file;
  FileAssign(file, st.SourcePathFile);
  FileReset(file, sizeof(PathRecord), 0);
  if (file.isOpen()) {
    std::vector<PathRecord> block(kDatBlockRecords);
    std::int32_t n = 0;
    do {
      FileBlockReadL(file, block.data(), kDatBlockRecords, n);
      for (std::int32_t i = 0; i < n; ++i) {
        const PathRecord& r = block[i];
        ToolRecord& tool = st.FileTools[st.FileToolCount];
        if (IsToolHeaderRecord(r.type)) {
          TakeToolRecord(st, r, tool, firstTool, depth);
          continue;
        }
        switch (r.type) {
          case kPathDraw:
          case kPathMove:
          case kPathDraw3D:
          case kPathRapid3D:
          case kPathMoveNoFeed:
            if (r.x < st.FileBoundsMin.x) st.FileBoundsMin.x = r.x;
            if (r.y < st.FileBoundsMin.y) st.FileBoundsMin.y = r.y;
            if (r.x > st.FileBoundsMax.x) st.FileBoundsMax.x = r.x;
            if (r.y > st.FileBoundsMax.y) st.FileBoundsMax.y = r.y;
            if (r.z > depth) depth = r.z;
            if (firstMove && r.type != kPathDraw && r.type != kPathDraw3D) {
              st.FirstMove = r;
              firstMove = false;
            }
            break;
          case kPathRotary:
            st.RotaryRecordsPresent = true;
            break;
          case kPathType158:
            st.Type158Value = r.z;
            break;
          default:
            break;
        }
      }
    } while (n == kDatBlockRecords);
    FileClose(file);
  }
  if (firstMove) st.FirstMove.x = st.FirstMove.y = st.FirstMove.z = 0;
  depth = std::max(depth, st.PlungeDepth3D);
  st.FileBoundsMin.z = -depth;
  st.FileBoundsMax.z = 0;
}

// A tool without a life is never replaced, however long its path.
static bool HasToolLife(const NcWriterState& st) {
  return st.ToolLifeLimit < kNcNoToolLife;
}

void AddPathLength(NcWriterState& st, const PathRecord& rec) {
  // The length only counts towards the replacement tool, which needs an
  // offset and a tool with a life; without them nobody reads it.
  if (st.Settings.ReplacementToolOffset <= 0 || !HasToolLife(st)) return;
  // The differences of two floats are exact in double; the length only
  // meets the tool's life, a figure of whole metres.
  const double dx = static_cast<double>(rec.x) - st.LastPosition.x;
  const double dy = static_cast<double>(rec.y) - st.LastPosition.y;
  st.PathLength += std::sqrt(dx * dx + dy * dy);
}

void NcCheckPathLength(NcWriterState& st) {
  if (st.PieceStartPending || st.PathLength < st.ToolLifeLimit ||
      st.Settings.ReplacementToolOffset <= 0 || !HasToolLife(st)) {
    return;
  }
  // The move loop sees the pending piece start and the announced tool, and
  // changes to the replacement tool before it goes back to this point.
  st.PieceStartPending = true;
  st.PieceStart = st.LastPosition;
  st.PlungeDepth3D = st.LastPosition.z;
  st.AnnouncedTool += st.Settings.ReplacementToolOffset;

  std::string number;
  IntToStrW32(st.AnnouncedTool, 4, number);
  TextCellWrite(1, 1, GetMessageText(3213, -39) + number, kColorWhite, kColorLightRed);
  st.WaitAfterOutput = true;  // the driver waits so that the user can read it

  SetDrawMode(kRopCopyPen, kColorYellow);
  DrawMarker(kReplacementMarker, st.PieceStart.x, st.PieceStart.y);
  SetDrawMode(kRopCopyPen, kColorLightMagenta);
  WorldMoveTo(st.PieceStart.x, st.PieceStart.y);
}

}  // namespace pelo
