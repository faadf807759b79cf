/*
 * Looks after the working relief RELAR0.TMR and its backups, and writes new reliefs of constant
 * height. An edit moves the work file to RELAR0.BAK, reads from there and writes a new work file;
 * if it fails, the backup is moved back. New reliefs start from a box, the work area or dialog
 * values: sides and steps become cell counts, a header is built, and the header and equal rows are
 * written. A separate pass copies a 16-bit relief into a clamped height range.
 */
#include "relief/relief_work_files.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/stored_settings.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"

namespace pelo {

namespace {

constexpr const char* kWork = "RELAR0.TMR";
constexpr const char* kBackup = "RELAR0.BAK";

float RoundTo3(float value) {
  return std::nearbyint(value * 1000.0f) / 1000.0f;
}

}  // namespace

std::string GetReliefWorkFileName() {
  return kWork;
}
std::string GetReliefBackupFileName() {
  return kBackup;
}

void BackupReliefWorkFile() {
  ReliefRenameReplacing(kWork, kBackup);
}
void BackupRelar0File() {
  BackupReliefWorkFile();
}

namespace {

// Moves a file to its backup name through the logging wrappers.
void RenameToBackup(const char* name, const char* backup) {
  // The old backup goes even when there is no file to move, so a stale one cannot be taken for the
  // current state.
  ReliefDeleteIfExists(backup);
  if (!ReliefFileExists(name)) return;
  FileRec file;
  FileAssign(file, name);
  FileRename(file, backup);
}

}  // namespace

void ReliefBackupWorkFile() {
  RenameToBackup(kWork, kBackup);
}
// Unlike the moves, this leaves the work file in place; the blocks are copied only when LinkFileAs
// reports failure.
void ReliefKeepUndoCopy() {
  ReliefDeleteIfExists(kBackup);
  if (!ReliefFileExists(kWork)) return;
  if (!LinkFileAs(kWork, kBackup)) CopyFileBlocks(kWork, kBackup);
}
void BackupReducedRelief() {
  RenameToBackup("RELAR1.TMR", "RELAR1.BAK");
}

void ReliefRestoreFromBackup() {
  // Checked before the work file is deleted, because an empty backup would otherwise cost the user
  // the current relief.
  if (!ReliefFileHasData(kBackup)) return;
  ReliefDeleteIfExists(kWork);
  ReliefRenameReplacing(kBackup, kWork);
}

void ReliefSaveSecondBackup() {
  ReliefRenameReplacing(kWork, "RELAR00.BAK");
}
void ReliefRestoreSecondBackup() {
  ReliefRenameReplacing("RELAR00.BAK", kWork);
}

void ReliefUndoCommand() {
  if (!ReliefFileHasData(kBackup)) {
    ReliefShowErrorNo(42);
    return;
  }
  if (!ReliefAskYesNoMsg(38)) return;
  // The rename uses up the backup, so a second undo straight afterwards ends at message 42.
  ReliefRenameReplacing(kBackup, kWork);
  ReliefViewChanged();
}

void ReliefDeleteScratchFiles() {
  for (const char* name : {kBackup, "RELAR1.TMR", "RELAR1.BAK", "RELAR2.TMR", "RELAR2.BAK"})
    ReliefDeleteIfExists(name);
  // The empty file leaves undo without data: ReliefUndoCommand then shows message 42 and
  // ReliefRestoreFromBackup does nothing.
  CreateEmptyFile(kBackup);
}

// True means that the copy failed, the reverse of most bool results here. Message 8 is shown for a
// failed write, not for a file that cannot be opened.
bool CopyFileBlocks(const std::string& source, const std::string& target) {
  constexpr std::size_t kBlock = 100000;
  std::vector<char> block(kBlock);
  ReliefIoFile in(ReliefIoFile::kLogged);
  ReliefIoFile out(ReliefIoFile::kLogged);
  if (!in.openRead(source) || !out.create(target)) return true;
  bool failed = false;
  for (;;) {
    const std::size_t got = in.read(block.data(), kBlock);
    if (got > 0 && !out.write(block.data(), got)) failed = true;
    // A block that is not full marks the end. A file of 250000 bytes takes three reads, and one of
    // exactly 200000 also takes three, the last returning 0.
    if (got < kBlock || failed) break;
  }
  if (failed) ReliefShowErrorNo(8);
  out.close();
  in.close();
  return failed;
}

// Writes from the current file position, so the header has to be written first.
bool ReliefWriteConstantRows(const ReliefHeader& header, ReliefIoFile& file,
                             std::int16_t rawValue) {
  std::vector<std::int16_t> row(header.columns, rawValue);
  for (unsigned r = 0; r < header.rows; ++r) {
    if (!file.write(row.data(), row.size() * sizeof(std::int16_t))) return false;
  }
  return true;
}

void WriteWorkReliefConstant(const ReliefHeader& header, std::int16_t rawValue) {
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.create(kWork)) return;
  if (file.write(&header, sizeof header)) ReliefWriteConstantRows(header, file, rawValue);
  file.close();
}

void CreateEmptyWorkRelief(std::uint16_t rows, std::uint16_t columns, std::int16_t rawFill,
                           float zOrigin, float yOrigin, float xOrigin, float zStep, float yStep,
                           float xStep, std::int16_t rawMax) {
  DeleteRoTmrFiles();
  ReliefHeader header{};
  ReliefHeaderInit(header, rows, columns, rawFill, rawMax, xStep, yStep, zStep, xOrigin, yOrigin,
                   std::clamp(zOrigin, -kReliefMaxZOrigin, kReliefMaxZOrigin), "DEFREL");
  WriteWorkReliefConstant(header, rawFill);
}

namespace {

// A cell count from a side and a step; 0 when it does not fit a header.
std::uint16_t CellCount(float side, float step) {
  const double cells = std::trunc(static_cast<double>(side) / step) + 1.0;
  // A side of 10 and a step of 2.5 give 5 cells, as both edges count. The negated test catches NaN
  // from 0 / 0, and the upper limit catches infinity from a zero step as well as counts that would
  // wrap in 16 bits. Callers treat 0 as a reason to create nothing.
  if (!(cells >= 1.0) || cells > 65535.0) return 0;
  return static_cast<std::uint16_t>(cells);
}

}  // namespace

void CreateFlatReliefForBox(const ReliefBox& box, float factor, int viewWidth, int viewHeight) {
  const float dx = box.maxX - box.minX;
  const float dy = box.maxY - box.minY;
  const float dz = box.maxZ - box.minZ;
  if (viewWidth < 1 || viewHeight < 1 || !(dx > 0.0f) || !(dy > 0.0f)) return;
  // Changes a pitch so that a whole number of cells, at least one, spans the side: 100 with a
  // pitch of 30 gives 3 cells of 33.33.
  auto wholeCells = [](float side, float pitch) {
    const float cells = std::max(1.0f, std::nearbyint(side / pitch));
    return side / cells;
  };
  const float px = wholeCells(dx, dx / static_cast<float>(viewWidth) * factor);
  const float py = wholeCells(dy, dy / static_cast<float>(viewHeight) * factor);
  // The coarser pitch serves both axes, which keeps the cells square.
  const float pitch = std::max(px, py);
  // The step is chosen for twice the height because raw values here run only upwards from 0, while
  // ReliefNewCreate spreads its range to both sides of 0.
  const float zStep = ReliefZStepForRange(2.0f * dz);
  const std::uint16_t rows = CellCount(dy, pitch);
  const std::uint16_t columns = CellCount(dx, pitch);
  if (rows == 0 || columns == 0) return;
  ReliefHeader header{};
  ReliefHeaderInit(header, rows, columns, 0, ReliefSaturateRaw(std::trunc(dz / zStep)), pitch,
                   pitch, zStep, box.minX, box.minY, 0.0f, "DEFREL");
  WriteWorkReliefConstant(header, 0);
}

void CreateFlatReliefForBox(const ReliefBox& box, float factor) {
  CreateFlatReliefForBox(box, factor, ViewRect.right - ViewRect.left,
                         ViewRect.bottom - ViewRect.top);
}

void ReliefNewFromFrame(float xStep, float yStep, float zSize, float zOrigin) {
  const PathBounds2D workArea = WorkArea;
  const float width = workArea.max.x - workArea.min.x;
  const float height = workArea.max.y - workArea.min.y;
  const float zStep = ReliefZStepForRange(2.0f * zSize);
  const std::uint16_t rows = CellCount(height, yStep);
  const std::uint16_t columns = CellCount(width, xStep);
  if (rows == 0 || columns == 0) return;
  CreateEmptyWorkRelief(rows, columns, 0, zOrigin, workArea.min.y, workArea.min.x, zStep, yStep,
                        xStep, ReliefSaturateRaw(std::trunc(zSize / zStep)));
}

ReliefNewValues ReliefNewProposal(float zSize, float zOrigin) {
  const PathBounds2D workArea = WorkArea;
  ReliefNewValues v{};
  v.xOrigin = workArea.min.x;
  v.yOrigin = workArea.min.y;
  v.zOrigin = zOrigin;
  v.width = workArea.max.x - workArea.min.x;
  v.height = workArea.max.y - workArea.min.y;
  v.zSize = zSize;
  // One step serves both axes, set by the side that is larger in proportion: 1800 by 500 gives
  // max(2, 1) * 0.25 = 0.5.
  const float step = std::max(v.width / 900.0f, v.height / 500.0f) * 0.25f;
  v.xStep = v.yStep = step;
  return v;
}

// Fits each step so that whole cells span the side, and sets ask when this visibly changes the
// covered size. Width 10 with step 3 gives 3 cells of 3.333; over 4 columns that is 13.333 against
// 12, so ask is true.
ReliefNewSteps ReliefNewAdjustedSteps(const ReliefNewValues& entered,
                                      const ReliefNewValues& proposal) {
  ReliefNewSteps result{};
  result.xStep = entered.width / std::max(1.0f, std::nearbyint(entered.width / entered.xStep));
  result.yStep = entered.height / std::max(1.0f, std::nearbyint(entered.height / entered.yStep));
  // Steps left as proposed are adjusted without a question.
  if (entered.xStep == proposal.xStep && entered.yStep == proposal.yStep) return result;
  const float columns = std::trunc(entered.width / entered.xStep) + 1.0f;
  const float rows = std::trunc(entered.height / entered.yStep) + 1.0f;
  const bool same = RoundTo3(columns * entered.xStep) == RoundTo3(columns * result.xStep) &&
                    RoundTo3(rows * entered.yStep) == RoundTo3(rows * result.yStep);
  result.ask = !same;
  return result;
}

// The other way to settle a mismatch: the steps stay and the sides give way, so width 10 with step
// 3 becomes 9.
void ReliefNewKeepSteps(ReliefNewValues& values) {
  values.width = std::nearbyint(values.width / values.xStep) * values.xStep;
  values.height = std::nearbyint(values.height / values.yStep) * values.yStep;
}

void ReliefNewCreate(const ReliefNewValues& values) {
  const float zSize = std::clamp(values.zSize, 0.1f, kReliefMaxZSize);
  const float zStep = ReliefZStepForRange(zSize);
  const auto h = static_cast<std::int16_t>(std::trunc(zSize / 2.0f / zStep));
  const std::uint16_t rows = CellCount(values.height, values.yStep);
  const std::uint16_t columns = CellCount(values.width, values.xStep);
  if (rows == 0 || columns == 0) {
    ErrorState = 1;
    return;
  }
  // Raw 0 lies in the middle of the height range, hence the z origin raised by half of zSize. The
  // fill is one raw step below the lower end -h: a zSize of 8 with a zStep of 0.25 gives h 16 and
  // cells of -17.
  CreateEmptyWorkRelief(rows, columns, static_cast<std::int16_t>(-h - 1),
                        values.zOrigin + zSize / 2.0f, values.yOrigin, values.xOrigin, zStep,
                        values.yStep, values.xStep, h);
  // The work area follows the new relief, so the next ReliefNewProposal starts from these sides.
  WorkArea.min.x = values.xOrigin;
  WorkArea.min.y = values.yOrigin;
  WorkArea.max.x = values.xOrigin + values.width;
  WorkArea.max.y = values.yOrigin + values.height;
}

void ReliefZClampCopy(const std::string& source, const std::string& target, int base, int top,
                      bool markFloor) {
  ReliefIoFile in(ReliefIoFile::kSlot);
  if (!in.openReadWrite(source)) return;
  ReliefHeader header{};
  if (in.read(&header, sizeof header) != sizeof header) return;
  ValidateReliefHeader(header);
  // Tested before the target is created, so a float relief or one with too little data leaves an
  // existing target alone.
  if (header.rowFormat == kReliefFloatRows || !ReliefDataFits(header, in.size())) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  int range = std::clamp(top - base, 0, 65534);
  int floor = base;
  // A range of 32768 or more does not fit a 16-bit cell, so heights are halved and zStep doubled.
  // Base -20000 and top 20000 give range 20000 and floor -10000; a cell of 15000 becomes 7500 +
  // 10000 = 17500. The largest range, 65534, halves to 32767.
  const bool halve = range >= 32768;
  if (halve) {
    range /= 2;
    floor /= 2;
    header.zStep *= 2.0f;
  }
  header.rawMin = markFloor ? -1 : 0;
  header.rawMax = static_cast<std::int16_t>(range);
  ReliefIoFile out(ReliefIoFile::kSlot);
  if (!out.create(target)) return;
  if (!out.write(&header, sizeof header)) return;
  std::vector<std::int16_t> row(header.columns);
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  for (unsigned r = 0; r < header.rows; ++r) {
    if (in.read(row.data(), rowBytes) != rowBytes) break;
    for (std::int16_t& cell : row) {
      int v = halve ? cell / 2 : cell;
      v = std::clamp(v - floor, 0, range);
      // Cells at or below the base become -1, matching the rawMin set above; without markFloor
      // they stay at 0.
      if (markFloor && v <= 0) v = -1;
      cell = static_cast<std::int16_t>(v);
    }
    if (!out.write(row.data(), rowBytes)) break;
    if (CheckEscAbort()) break;
  }
  out.close();
  in.close();
}

bool ReliefEditFromBackup(
    const std::function<bool(const std::string& source, const std::string& target)>& edit) {
  BackupReliefWorkFile();
  const bool ok = edit(kBackup, kWork);
  // The edit's own word is not enough: the work file must also hold data, or the backup replaces
  // it.
  if (ok && ReliefFileHasData(kWork)) return true;
  if (ReliefFileExists(kBackup)) ReliefRenameReplacing(kBackup, kWork);
  return false;
}

}  // namespace pelo
