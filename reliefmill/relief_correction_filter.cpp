/*
 * Builds two relief filters on the tool compensation surface and installs them in the filter
 * services. Growing runs one pass from the backup into the working relief. Correction runs two
 * passes with an inversion after each, on a relief widened by a border, and then crops the result
 * back. The steps hand over through the work file, its backup and two scratch files, so their
 * order is fixed.
 */
#include "reliefmill/relief_correction_filter.h"

#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/session_state.h"
#include "relief/relief_crop.h"
#include "relief/relief_filter_slots.h"
#include "relief/relief_filters.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_transform.h"
#include "relief/relief_work_files.h"
#include "reliefmill/relief_mill_reduction.h"
#include "reliefmill/relief_tool_compensation.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr const char* kScratch = "RELAR1.TMR";
constexpr const char* kScratchBackup = "RELAR1.BAK";
constexpr int kReliefDisplay = 7;

struct Cutter {
  float tip = 0, angle = 0, ball = 0, shank = 0;
};

// The surface of source into destination; false (ErrorState 10, the reason
// shown) when it failed.
bool Surface(const std::string& source, const std::string& destination, std::uint8_t sweepType,
             const Cutter& c) {
  ReliefToolCompensation(source, destination, sweepType, c.tip, c.angle, c.ball, c.shank);
  const std::uint8_t result = ReliefTakeStateResult();
  if (result == 0) return true;
  ShowReliefModeNotice(result);
  ErrorState = 10;
  return false;
}

// Every way out of the run leaves the normal work mode and no scratch files.
struct RunEnd {
  ~RunEnd() {
    WorkMode = 1;
    ReliefDeleteIfExists(kScratch);
    ReliefDeleteIfExists(kScratchBackup);
  }
};

}  // namespace

void ReliefGrowByBall(std::uint8_t sweepType, float radius) {
  const std::string work = GetReliefWorkFileName(), backup = GetReliefBackupFileName();
  BackupRelar0File();
  // The backup is the source and the working file the destination, so the backup has to be made
  // first. Tip and angle are 0, and ball and shank both take the radius.
  ReliefToolCompensation(backup, work, sweepType, 0, 0, radius, radius);
  if (ReliefTakeStateResult() != 0) {
    ReliefRenameReplacing(backup, work);
  } else {
    ReliefRecountMinMax(work);
  }
}

void ReliefCorrectionRun(std::uint8_t sweepType, std::uint8_t shape, bool redraw, float radius) {
  // Declared before any step that can return, so that its destructor covers each early exit below.
  RunEnd end;
  WorkMode = static_cast<std::uint16_t>(-1);
  MessageAreaClear();
  const std::string work = GetReliefWorkFileName(), backup = GetReliefBackupFileName();
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  ReliefBox box{};
  // The box is taken before the border is added: its minZ becomes the border height and its x and
  // y extents are needed again for the crop.
  ReliefHeaderToBox(header, box, ReliefHeightsWithZOrigin());
  ReliefBackupWorkFile();
  DeleteRoTmrFiles();
  ReliefAddBorder('N', backup, work, radius, box.minZ);
  if (ErrorState > 0) return;
  Cutter cutter;
  if (shape == 0) {
    cutter.tip = radius;
  } else {
    cutter.ball = radius;
  }
  cutter.shank = radius;
  // Raising, inverting, raising again and inverting back makes the closing. With a flat cutter of
  // radius 2, a gap 1 wide and 3 high between walls 10 high is bridged at 10 in the first pass;
  // the second pass takes back the 2 that the outer edges grew, but the gap stays at 10.
  if (!Surface(work, kScratch, sweepType, cutter)) return;
  if (!ReliefTransformFile(kScratch, kReliefInvertZ)) return;
  if (!Surface(kScratch, kScratchBackup, sweepType, cutter)) return;
  if (!ReliefMirrorOrInvertFile(kScratchBackup, kScratch, kReliefInvertZ)) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  // The extent of the relief before the border, its far edges one step out
  // so that the last column and row are kept.
  PathBounds2D bounds{};
  bounds.min.x = box.minX;
  bounds.min.y = box.minY;
  bounds.max.x = box.maxX + header.xStep;
  bounds.max.y = box.maxY + header.yStep;
  ReliefRasterWindow window;
  GetReliefWindowForBox(kScratch, bounds, window);
  const bool cropped = ReliefCrop(kScratch, work, window, true, 0);
  // Set here as well as in RunEnd, because the redraw below runs before that destructor does.
  WorkMode = 1;
  if (!cropped) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  if (redraw) RedrawView(work, bounds, kReliefDisplay);
}

void InstallReliefCorrectionFilter() {
  ReliefFilterServices.correctionRun = ReliefCorrectionRun;
  ReliefFilterServices.growByBall = ReliefGrowByBall;
}

}  // namespace pelo
