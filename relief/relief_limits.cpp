/*
 * Carries out the cutting and height-zero commands on relief files. The contour crop scans the
 * paths line by line, copies the cells inside into a scratch relief and crops that into the
 * destination. The other commands work on the working relief: they read its header or window,
 * usually copy it to the backup, and write the result under the work name. Results come back
 * through OperationState, ErrorState or a bool, depending on the command.
 */
#include "relief/relief_limits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "relief/mesh_raster.h"
#include "relief/relief_crop.h"
#include "relief/relief_display.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_io.h"
#include "relief/relief_limits_state.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

namespace {

constexpr const char* kContourScratch = "SRELAR0.BAK";
// The message of a height zero that the start-up check would refuse.
constexpr int kZOriginOutOfRange = 4473;

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

// The output row of the contour crop: the scratch row being filled and the
// source row it copies from.
struct ContourRows {
  ReliefIoFile& source;
  ReliefIoFile& scratch;
  const ReliefHeader& header;
  // in holds the source row and out the scratch row being filled; both belong to the row in
  // current and are one grid row wide.
  std::vector<std::int16_t> in, out;
  int current = -1;
  std::uint64_t offset(int row) const {
    // The cast comes first so that the product is formed in 64 bits; 40000 rows of 40000 columns
    // already need 3.2 billion bytes.
    return kReliefHeaderBytes + static_cast<std::uint64_t>(row) * header.columns * 2;
  }
  bool flush() {
    if (current < 0) return true;
    return scratch.seek(offset(current)) && scratch.write(out.data(), out.size() * 2);
  }
  // Loads the scratch row as well as the source row, so spans are added to what the row already
  // holds, at first only missing cells. Scan lines that round to the same row share the buffer
  // without a reload.
  bool select(int row) {
    if (row == current) return true;
    if (!flush()) return false;
    current = row;
    const std::size_t bytes = out.size() * 2;
    return source.seek(offset(row)) && source.read(in.data(), bytes) == bytes &&
           scratch.seek(offset(row)) && scratch.read(out.data(), bytes) == bytes;
  }
};

// The scratch relief: the source's header, every cell missing. 0, 1 (Esc),
// 2 (unreadable source) or the status of a failed transfer.
int ScanContours(const std::string& source, const PathRecord* paths, int count,
                 const PathBounds2D& bounds, ReliefHeader& header) {
  ReliefIoFile in(ReliefIoFile::kQuiet);
  if (!in.openRead(source) || in.read(&header, sizeof header) != sizeof header) return 2;
  SanitizeReliefHeader(header);
  // The steps are tested as not greater than 0, which also turns away NaN; both are divisors
  // further down.
  if (header.rowFormat == kReliefFloatRows || header.rows == 0 || header.columns == 0 ||
      !(header.xStep > 0) || !(header.yStep > 0) || !ReliefDataFits(header, in.size()))
    return 2;
  {
    // The block ends the creating handle before the scratch is opened again, because a created
    // file takes its name only on closing.
    ReliefIoFile blank(ReliefIoFile::kQuiet);
    if (!blank.create(kContourScratch) || !blank.write(&header, sizeof header) ||
        !ReliefWriteConstantRows(header, blank, kReliefNoHeight) || !blank.close())
      return kIoBlockReadWrite;
  }
  ReliefIoFile scratch(ReliefIoFile::kQuiet);
  if (!scratch.openReadWrite(kContourScratch)) return kIoBlockReadWrite;
  ContourRows rows{in, scratch, header, std::vector<std::int16_t>(header.columns),
                   std::vector<std::int16_t>(header.columns)};
  float y = 0, end = 0;
  MeshScanRange(header, bounds.min.y, bounds.max.y, 0.2f, y, end);
  std::vector<float> xs;
  std::vector<bool> used;
  const int lastColumn = header.columns - 1;
  // At most one scan line per grid row (and one more), so a step that
  // vanishes beside a large y still ends.
  for (int line = 0; line <= header.rows + 1 && y >= end; ++line, y -= header.yStep) {
    if (ScanPathCrossings(paths, count, y, header.yStep, xs) > 0) {
      // y grows upward while file rows count from the top. With 100 rows, origin 0 and step 0.5, y
      // 10 gives row 99 - 20 = 79. The clamp holds scan lines just outside the grid on its edge
      // rows.
      const int row = std::clamp(header.rows - 1 - RoundToInt((y - header.yOrigin) / header.yStep),
                                 0, header.rows - 1);
      if (!rows.select(row)) return kIoBlockReadWrite;
      used.assign(xs.size(), false);
      // Pairs crossings from the right, so inside and outside alternate: crossings at 1, 4, 6 and
      // 9 copy 6 to 9 and then 1 to 4, and the gap between 4 and 6 stays missing. That keeps holes
      // open.
      for (;;) {
        const std::size_t high = TakeLargestUnusedCrossing(xs, used);
        if (high == xs.size()) break;
        used[high] = true;
        const std::size_t low = TakeLargestUnusedCrossing(xs, used);
        // A crossing left without a partner copies nothing.
        if (low == xs.size()) break;
        used[low] = true;
        const int from =
            std::clamp(RoundToInt((xs[low] - header.xOrigin) / header.xStep), 0, lastColumn);
        const int to =
            std::clamp(RoundToInt((xs[high] - header.xOrigin) / header.xStep), 0, lastColumn);
        for (int c = from; c <= to; ++c) rows.out[c] = rows.in[c];
        if (ReliefLimitsHooks.drawRowSpan)
          ReliefLimitsHooks.drawRowSpan(header.xOrigin, header.xStep, from, to,
                                        ReliefScreenRowOfY(y));
      }
    }
    if (CheckEscAbort()) {
      // The result is not needed, since ReliefContourCrop deletes the scratch after a stop as
      // well.
      rows.flush();
      return 1;
    }
  }
  if (!rows.flush() || !scratch.close()) return kIoBlockReadWrite;
  return 0;
}

}  // namespace

// ScanContours also hands back the sanitized header, from which the crop window is computed. The
// destination is touched only after a complete scan, and the scratch is deleted on each outcome,
// after the scan's own handles are gone.
void ReliefContourCrop(const std::string& source, const std::string& destination,
                       const PathRecord* paths, int count, const PathBounds2D& bounds,
                       bool originFlag) {
  OperationState = 0;
  ReliefHeader header{};
  const int state = ScanContours(source, paths, count, bounds, header);
  if (state == 0) {
    RasterIndexBox window;
    ExtentsToRasterIndices(header, bounds, window);
    ReliefCropFile16(kContourScratch, destination, window.firstColumn, originFlag, 1,
                     window.rowOfMinY, window.lastColumn, window.rowOfMaxY);
  } else {
    OperationState = static_cast<std::uint16_t>(state);
  }
  ReliefDeleteIfExists(kContourScratch);
}

void ReliefBorderWork(char mode, float width, float height) {
  // An error already standing would make the check after the border blame the border and restore
  // the backup.
  if (ErrorState != 0) return;
  BackupReliefWorkFile();
  ReliefAddBorder(mode, GetReliefBackupFileName(), GetReliefWorkFileName(), width, height);
  if (ErrorState > 0) ReliefRestoreFromBackup();
  ReliefViewChanged();
}

void ReliefApplyZLimit(int flags, int rawLimit) {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  const bool lower = (flags & 1) != 0;
  // One end is the limit and the other comes from the header. With raw heights 50 to 900 and limit
  // 200, bit 0 set gives 200 to 900, otherwise 50 to 200.
  const int base = lower ? rawLimit : header.rawMin;
  const int top = lower ? header.rawMax : rawLimit;
  const std::string work = GetReliefWorkFileName();
  if (flags & 2) {
    BackupReliefWorkFile();
    ReliefZClampCopy(GetReliefBackupFileName(), work, base, top, false);
  } else {
    ReliefZClampCopy(work, "RELAR2.TMR", base, top, true);
    // The work file is replaced only when the clamp produced data; otherwise it stays as it was.
    if (ReliefFileHasData("RELAR2.TMR")) ReliefRenameReplacing("RELAR2.TMR", work);
  }
  ReliefViewChanged();
}

bool ReliefCropWorkToBox(const PathBounds2D& box, bool originFlag) {
  ReliefRasterWindow window;
  // Taken before the backup step, while the relief still stands under its work name.
  GetWorkReliefWindow(box, window);
  BackupReliefWorkFile();
  if (ReliefCrop(GetReliefBackupFileName(), GetReliefWorkFileName(), window, originFlag, 0))
    return true;
  ReliefRenameReplacing(GetReliefBackupFileName(), GetReliefWorkFileName());
  return false;
}

bool ReliefCopyWithHeader(const ReliefHeader& header) {
  // A nonzero result means the copy failed. Stopping here keeps the header from being overwritten
  // without a backup.
  if (CopyFileBlocks(GetReliefWorkFileName(), GetReliefBackupFileName())) {
    ReliefShowErrorNo(8);
    return false;
  }
  ReliefIoFile work(ReliefIoFile::kSlot);
  // The write starts at the beginning of the file and covers the header alone, so the rows behind
  // it stay.
  if (!work.openReadWrite(GetReliefWorkFileName()) || !work.write(&header, sizeof header))
    return false;
  return work.close();
}

bool ReliefZOriginAllowed(double zOrigin) {
  // The limit itself is allowed on both sides; NaN fails the comparison and is refused.
  return std::fabs(zOrigin) <= kReliefMaxZOrigin;
}

namespace {

bool WriteZOrigin(ReliefHeader header, double zOrigin) {
  // Checked as double, before the value is narrowed to the header's float.
  if (!ReliefZOriginAllowed(zOrigin)) {
    ReliefShowErrorNo(kZOriginOutOfRange);
    return false;
  }
  header.zOrigin = static_cast<float>(zOrigin);
  return ReliefCopyWithHeader(header);
}

}  // namespace

void ReliefSetZOrigin(int kind) {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  const int raw = kind == 1 ? header.rawMin : header.rawMax;
  // A height is raw * zStep + zOrigin, so this origin makes the chosen raw value 0. Raw 40 with
  // step 0.5 gives origin -20.
  WriteZOrigin(header, -static_cast<double>(raw) * header.zStep);
}

bool ReliefShiftZBy(double h, double v) {
  // Equal heights return false without a backup or a write, so false does not imply that a message
  // was shown.
  if (v == h) return false;
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  // Raising the origin raises each height equally: with h 3, v 5 and origin -1 the new origin is
  // 1.
  return WriteZOrigin(header, header.zOrigin + (v - h));
}

}  // namespace pelo
