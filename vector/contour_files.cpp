/*
 * Reverses or classifies the contours of path files: a file is loaded whole into memory, handed to
 * the contour routines, and the resulting records go back to disk. The two reversals replace their
 * file by way of a scratch file, while the classification appends to a destination that already
 * exists. Success and failure travel in the shared OperationState, where 0 means no error, so the
 * operations clear it before they load and test it before a later step depends on it.
 */
#include "vector/contour_files.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/number_format.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "vector/contour_classify.h"

namespace pelo {

namespace {

constexpr std::int16_t kOuterColour = 10;
constexpr std::int16_t kInnerColour = 9;

void DrawRecords(const PathRecord* records, std::size_t count, std::int16_t colour) {
  SetDrawMode(kRopCopyPen, colour);
  for (std::size_t i = 0; i < count; ++i) DrawPathRecord(records[i]);
}

// Loads the whole file; false (with nothing loaded) when it cannot be read
// whole or holds nothing.
bool LoadWhole(std::string_view name, PathList& list) {
  LoadPathListQuiet(name, list);
  if (list.count > 0) return true;
  FreePathList2(list);
  return false;
}

// Writes the records into a scratch file that replaces name only when every
// record was written; a failure leaves name as it was.
void ReplaceWith(std::string_view name, const std::vector<PathRecord>& records) {
  const std::string scratch = RewriteScratchName(name);
  PathList out;
  // The list borrows the vector's storage for the save; records stays the owner, so this list must
  // not be given to FreePathList2.
  out.records = const_cast<PathRecord*>(records.data());
  out.count = out.capacity = static_cast<std::int32_t>(records.size());
  std::int32_t written = 0;
  SavePathListQuiet(scratch, out, written);
  // A short write that set no code gets one here, say 99 of 100 records written; otherwise the
  // rename would put a cut file in place of name.
  if (written < out.count && OperationState == 0) OperationState = kIoBlockReadWrite;
  if (OperationState == 0)
    RenameFileQuiet(scratch, name);
  else
    DeleteFileIfExists2(scratch);
}

}  // namespace

void ReverseVectorFile(std::string_view name, std::int16_t colour) {
  OperationState = 0;
  PathList list;
  if (!LoadWhole(name, list)) return;
  std::vector<PathRecord> out;
  bool overflow = false;
  ReverseContourRecords(list.records, static_cast<std::size_t>(list.count), out, overflow);
  // The reversed records live in out, so the loaded list can go before the overflow test and
  // neither exit below has to free it.
  FreePathList2(list);
  if (overflow) {
    // A cut contour would lose its end: the file stays as it was.
    OperationState = kContourOverflow;
    return;
  }
  ReplaceWith(name, out);
  // A negative colour means no drawing. The state is tested after the replacement, so contours are
  // not shown when the file could not be rewritten.
  if (colour >= 0 && OperationState == 0) {
    // Each contour starts at its move.
    std::size_t begin = 0;
    // The loop runs one step past the last record so that the final contour is drawn too: with
    // moves at 0 and 4 among 7 records it draws records 0 to 3, then 4 to 6.
    for (std::size_t i = 1; i <= out.size(); ++i)
      if (i == out.size() || out[i].type == kPathMove) {
        DrawRecords(&out[begin], i - begin, colour);
        begin = i;
      }
    FlushDashedPolyline();
  }
}

void ReverseContoursInFile(std::string_view name) {
  // A code left by an earlier step would stop the rename; it is kept for
  // the caller unless this operation fails itself.
  const std::uint16_t earlier = OperationState;
  OperationState = 0;
  PathList list;
  if (LoadWhole(name, list)) {
    std::vector<PathRecord> out;
    ReverseRecordsAsOnePath(list.records, static_cast<std::size_t>(list.count), out);
    FreePathList2(list);
    ReplaceWith(name, out);
  }
  if (OperationState == 0) OperationState = earlier;
}

void ClassifyContoursInOut(std::string_view source, std::string_view destination, bool markZ,
                           bool show, bool careful) {
  // A file shorter than two records ends here with OperationState untouched; the count test after
  // loading then demands at least three records.
  if (FileSizeByName(source) <= static_cast<std::int64_t>(2 * sizeof(PathRecord) - 1)) return;
  OperationState = 0;
  PathList list;
  LoadPathListQuiet(source, list);
  if (list.count <= 2) {
    FreePathList2(list);
    return;
  }
  FileRec out;
  SysAssign(out, destination);
  ResetQuiet(out, sizeof(PathRecord), 2);
  if (!out.isOpen()) {
    FreePathList2(list);
    return;
  }
  // Moves to the end so that the new contours follow the records already in the destination.
  SysSeek(out, SysFileSize(out));
  if (show) ProgressStart(list.count);

  ContourClassifyOptions options;
  options.markZ = markZ;
  options.careful = careful;
  // The first callback writes, draws and asks for Esc, and returns false after a short write or an
  // abort; the second moves the progress bar. Contours appended before a stop stay in the
  // destination.
  std::uint16_t result = ClassifyContourRecords(
      list.records, static_cast<std::size_t>(list.count), options,
      [&](const PathRecord* records, std::size_t count, bool outer) {
        std::int32_t written = 0;
        BlockWriteQuiet(out, records, static_cast<std::int32_t>(count), written);
        if (written < static_cast<std::int32_t>(count)) {
          if (OperationState == 0) OperationState = kIoBlockReadWrite;
          return false;
        }
        if (show) DrawRecords(records, count, outer ? kOuterColour : kInnerColour);
        // Esc is asked after the write, so an abort falls between two deliveries and does not cut
        // one in half.
        if (CheckEscAbort()) {
          OperationState = 1;
          return false;
        }
        return true;
      },
      [&](std::size_t done) {
        if (show) ProgressStep(static_cast<std::int32_t>(done));
      });
  // The classifier's own code is taken over when the callback left none, so an abort or write
  // error keeps its code.
  if (result != 0 && OperationState == 0) OperationState = result;
  if (show) FlushDashedPolyline();
  CloseQuiet(out);
  FreePathList2(list);
}

void FormatDistanceText(const PathRecord& p1, const PathRecord& p2, std::string& text) {
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double r = std::sqrt(dx * dx + dy * dy);
  double angle;
  // The arctangent covers -90 to 90 and a negative dx adds half a turn: the step (-1, -1) gives 45
  // + 180 = 225, and (-1, 1) gives -45 + 180 = 135. Two equal points give 90.
  if (dx != 0.0)
    angle = std::atan(dy / dx) * 180.0 / std::numbers::pi;
  else
    angle = dy >= 0.0 ? 90.0 : -90.0;
  if (dx < 0.0) angle += 180.0;
  std::string part;
  text.clear();
  const char* labels[] = {"dx=", " dy=", " R=", " Wi="};
  const double values[] = {dx, dy, r, angle};
  // Labels and values are paired by index, so both arrays must keep the same order and length.
  for (int i = 0; i < 4; ++i) {
    RealToStr(0, 4, part, static_cast<float>(values[i]));
    text += labels[i];
    text += part;
  }
}

}  // namespace pelo
