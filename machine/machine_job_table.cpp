#include "machine/machine_job_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "machine/job_table_state.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/quiet_files.h"
#include "platform/tool_header.h"
#include "platform/view_tracking.h"
#include "toolpath/tool_header_records.h"

namespace pelo {
namespace {

constexpr int kNoToolQuestion1 = 841;
constexpr int kNoToolQuestion2 = 1925;
constexpr int kNoDataMessage = 42;
constexpr int kToolDialogTitle = 540;
constexpr int kTooManyToolsMessage = 4577;
constexpr std::int32_t kNoToolEnd = 12;

// Characters 1 to 10 of the short text of a tool name record (152, 153):
// its length byte is the first byte after the type.
void SetDepthSteps(ToolRecord& tool, float depth) {
  // By index: the record is packed, so its floats take no references.
  for (std::size_t i = 0; i < sizeof tool.PassDepths / sizeof(float); ++i)
    tool.PassDepths[i] = depth;
}

// What the scan keeps between two records.
struct Scan {
  MachineJob& job;
  bool includeBounds;
  float zOffset;
  bool penUp = true;
  bool toolSeen = false;
  bool tooMany = false;
  PathRecord previous{};
  std::int32_t index = 0;  // of the record in the file

  ToolRecord& item() { return job.Items[static_cast<std::size_t>(job.ToolCount)]; }
  JobToolBlock& block() { return job.Blocks[static_cast<std::size_t>(job.ToolCount)]; }
  bool full() const { return job.ToolCount >= kJobToolBlocks; }

  void growXY(float x, float y) {
    // Path records are packed: their fields go to std::min by value.
    job.BoundsMin.x = std::min(+job.BoundsMin.x, x);
    job.BoundsMin.y = std::min(+job.BoundsMin.y, y);
    job.BoundsMax.x = std::max(+job.BoundsMax.x, x);
    job.BoundsMax.y = std::max(+job.BoundsMax.y, y);
  }

  void closeBlock() {
    SetDepthSteps(item(), block().MaximumDepth);
    ++job.ToolCount;
  }

  // One record; false once nothing more of the file is to be read.
  bool take(const PathRecord& r) {
    if (full()) {
      // Every block after the 200th would run with the 200th's tool.
      const bool more = r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D ||
                        IsToolHeaderRecord(r.type);
      if (more) tooMany = true;
      return !more;
    }
    switch (r.type) {
      case kPathBoundsMin:
        if (toolSeen) closeBlock();
        if (includeBounds) growXY(r.x, r.y);
        break;
      case kPathBoundsMax:
        if (includeBounds) growXY(r.x, r.y);
        break;
      case kPathDraw: {
        growXY(r.x, r.y);
        if (penUp) {
          penUp = false;
          item().JobPathLength += item().PlungeDepth;
          ++block().ContourCount;
          block().MaximumDepth = std::max(+block().MaximumDepth, +item().PlungeDepth);
        }
        item().JobPathLength += static_cast<float>(std::hypot(r.x - previous.x, r.y - previous.y));
        previous = PathRecord{r.type, r.x, r.y, 0.0f};
        break;
      }
      case kPathMove:
        growXY(r.x, r.y);
        previous = PathRecord{r.type, r.x, r.y, 0.0f};
        penUp = true;
        break;
      case kPathDraw3D: {
        if (penUp) {
          ++block().ContourCount;
          penUp = false;
        }
        const double dx = r.x - previous.x, dy = r.y - previous.y, dz = r.z - previous.z;
        item().JobPathLength += static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
        previous = r;
        growXY(r.x, r.y);
        block().MaximumDepth = std::max(+block().MaximumDepth, +r.z);
        const float z = r.z + item().FlyHeight;
        job.BoundsMin.z = std::min(+job.BoundsMin.z, z);
        job.BoundsMax.z = std::max(+job.BoundsMax.z, z);
        break;
      }
      default:
        if (!IsToolHeaderRecord(r.type)) break;
        HeaderRecordToTool(r, item());
        if (r.type == kPathTool150) block().HeaderRecord = index;
        if (r.type == kPathTool156) {
          if (zOffset > 0) item().FlyHeight = zOffset;
          job.BoundsMax.z = std::max(+job.BoundsMax.z, item().PlungeDepth + item().FlyHeight);
        }
        if (r.type == kPathTool157) {
          // A station above 99 names a holder position; the pocket is its
          // last two digits.
          const double station = std::nearbyint(static_cast<double>(r.z));
          const double kept = std::isfinite(station) ? std::fmod(std::fabs(station), 100.0) : 0.0;
          item().ChangeStation = static_cast<std::uint16_t>(kept);
          toolSeen = true;
        }
        break;
    }
    return true;
  }
};

// Scans the file; false when it could not be opened.
bool ScanPathFile(Scan& scan) {
  std::int16_t slot = 0;
  DatOpen(scan.job.PathFileName, kDatPathOpen, slot, 0);
  if (slot == 0) return false;
  DatBuffers(kDatPathOpen, true);
  ForEachSlotRecord(slot, [&](const PathRecord& r) {
    const bool going = scan.take(r);
    ++scan.index;
    return going;
  });
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  return true;
}

// The question and the tool dialog of a file without tool. The status
// becomes 0 only when a complete tool was given and its header written.
void OfferTool(MachineJob& job) {
  ToolRecord& t = job.Items[0];
  InitToolRecord(t, static_cast<std::int16_t>(PenColorIndex(0)));
  t.Name.set("Export Grafik");
  t.PlungeDepth = 1.0f;
  t.FlyHeight = 1.0f;
  t.TipRadius = 0.1f;
  t.FlankAngle = 10.0f;
  t.BallRadius = 0.0f;
  t.ShankRadius = 2.0f;
  t.FeedXY = 1.0f;
  t.PlungeFeed = 0.8f;
  t.SpindleSpeed = 10000;
  t.ToolLife = 0;
  t.ChangeStation = 1;
  job.ToolCount = 1;

  auto table = std::make_unique<ToolTable>();
  std::copy(job.Items.begin(), job.Items.end(), table->tools);
  std::int16_t index = 0;
  const bool chosen =
      JobSelectToolDialog &&
      JobSelectToolDialog(GetMessageText(kToolDialogTitle, -39), *table, index, 0, 128);
  job.Items[0] = table->tools[0];
  if (!chosen || !ToolValuesComplete(job.Items[0])) return;
  if (!PrependToolHeader(job.PathFileName, job.Items[0])) return;
  job.Status = 0;
  SetDepthSteps(job.Items[0], job.Items[0].PlungeDepth);
  job.BoundsMax.z = std::max(+job.BoundsMax.z, t.PlungeDepth + t.FlyHeight);
  // The header now stands in front: its 150 record is the file's fifth.
  job.Blocks[0].HeaderRecord = 4;
}

}  // namespace

void BuildMachinePathTable(MachineJob& job, bool includeBounds, float zOffset) {
  ToolRecord blank;
  InitToolRecord(blank, 0);
  job.Items.assign(kJobToolBlocks, blank);
  job.Blocks.assign(kJobToolBlocks, JobToolBlock{});
  ResetJobStart(job);
  job.PassesDone = 0;
  job.ToolCount = 0;
  job.Status = 0;
  job.BoundsMin = PathRecord{kPathBoundsMin, 10000.0f, 10000.0f, 0.0f};
  job.BoundsMax = PathRecord{kPathBoundsMax, -10000.0f, -10000.0f, -10000.0f};

  Scan scan{job, includeBounds, zOffset};
  const bool opened = ScanPathFile(scan);
  if (!scan.full()) {
    SetDepthSteps(scan.item(), scan.block().MaximumDepth);
    if (scan.toolSeen) ++job.ToolCount;
  }

  if (job.BoundsMin.x >= job.BoundsMax.x && job.BoundsMin.y >= job.BoundsMax.y) job.Status = -2;
  if (!scan.toolSeen) job.Status = -3;

  if (scan.tooMany) {
    job.Status = kJobTooManyTools;
    ShowMessageBox(GetMessageText(kTooManyToolsMessage, -39));
  } else if (job.Status == -3) {
    // A file that could not be opened has had its error shown; there is
    // nothing to give a tool to.
    if (!opened) return;
    if (!AskYesNo(GetMessageText(kNoToolQuestion1, -39) + "\r\n" +
                  GetMessageText(kNoToolQuestion2, -39)))
      return;
    OfferTool(job);
  } else if (job.Status == -2) {
    ShowErrorNo(kNoDataMessage);
  }
  WaitMouseUp();
}

void FreeMachinePathTable(MachineJob& job) {
  std::vector<JobToolBlock>().swap(job.Blocks);
  std::vector<ToolRecord>().swap(job.Items);
}

void ResetJobStart(MachineJob& job) {
  job.StartTool = 1;
  job.StartDepthPass = 1;
  job.StartContour = 1;
  job.StartRecord = FindFirstToolEnd(job);
  job.EndRecord = std::numeric_limits<std::int32_t>::max();
  job.StartCopyColumn = 1;
  job.StartCopyRow = 1;
  job.StoredStartTool = 1;
  job.StoredStartDepthPass = 1;
  job.StoredStartContour = 1;
  job.StoredStartCopyColumn = 1;
  job.StoredStartCopyRow = 1;
  job.StoredStartRecord = kNoToolEnd;
}

std::int32_t FindFirstToolEnd(const MachineJob& job) {
  // A file that cannot be read has no tool record; the scan that follows
  // reports it, so this look stays quiet.
  const std::uint16_t savedState = OperationState;
  FileRec f;
  SysAssign(f, job.PathFileName);
  ResetQuiet(f, sizeof(PathRecord), 0);
  std::int32_t found = kNoToolEnd;
  if (f.isOpen()) {
    std::vector<PathRecord> records(kDatBlockRecords);
    std::int32_t got = 0;
    BlockReadQuiet(f, records.data(), kDatBlockRecords, got);
    for (std::int32_t i = 0; i < got; ++i) {
      if (records[static_cast<std::size_t>(i)].type == kPathTool157) {
        found = i + 1;
        break;
      }
    }
    CloseQuiet(f);
  }
  IOResult();
  OperationState = savedState;
  return found;
}

bool PrependToolHeader(const std::string& pathFile, const ToolRecord& tool) {
  FileRec source;
  FileAssign(source, pathFile);
  FileReset(source, sizeof(PathRecord), 0);
  if (!source.isOpen()) return false;

  FileRec target;
  FileAssign(target, pathFile);
  FileRewriteReplacing(target, sizeof(PathRecord));
  if (!target.isOpen()) {
    FileClose(source);
    return false;
  }

  PathHeaderBlock header;
  FillPathHeaderRecords(1, tool, header, 0.0f);
  bool ok = true;
  auto write = [&](const PathRecord* records, std::int32_t count) {
    std::int32_t written = 0;
    FileBlockWriteL(target, records, count, written);
    if (written != count) ok = false;
  };
  write(header.records, kPathHeaderRecords);

  std::vector<PathRecord> block(kDatBlockRecords);
  const std::int32_t before = ErrorState;
  std::int32_t got = kDatBlockRecords;
  while (ok && got == kDatBlockRecords) {
    got = 0;
    ErrorState = 0;
    FileBlockReadL(source, block.data(), kDatBlockRecords, got);
    if (ErrorState != 0) ok = false;
    if (ok && got > 0) write(block.data(), got);
  }
  if (ok) ErrorState = before;
  if (ok) write(&header.records[kPathHeaderRecords], 1);
  FileClose(source);
  if (!ok) {
    SysAbandon(target);
    return false;
  }
  return FileCloseSucceeded(target);
}

}  // namespace pelo
