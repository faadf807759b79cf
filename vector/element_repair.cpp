/*
 * Two jobs on files of path records: replacing values that cannot be right, and moving a tool path
 * in depth. The repair goes over a file twice, first on copies of its blocks to count the bad
 * values, then, when there are some, as a rewrite with the same RepairRecords. The depth shift
 * renames the file to its backup name, streams it through a buffer of 1000 records into a new file
 * under the old name, and finally deletes the backup or renames it back. That choice rests on the
 * write flag, the scan's result and the global ErrorState together.
 */
#include "vector/element_repair.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "vector/element_extents.h"
#include "vector/element_scan.h"

namespace pelo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The highest seven exponent bits all set: infinite, not a number or at
// least 2^127.
bool Damaged(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return ((bits >> 24) & 0x7F) == 0x7F;
}

// The repairs take and give values, so that no reference to a packed
// record field is ever formed.
float Coordinate(float v, std::int32_t& n, float replacement = 0.0f) {
  // The bit test is needed beside the size test: a NaN compares false with any limit and would
  // pass fabs(v) > 100000.
  if (Damaged(v) || std::fabs(v) > 100000.0f) {
    v = replacement;
    ++n;
  }
  return v;
}

float Angle(float v, std::int32_t& n, double turn) {
  if (!std::isfinite(v)) {
    // Whole turns cannot be taken off a value that is not a number.
    v = 0.0f;
    ++n;
  } else if (Damaged(v) || std::fabs(v) > turn) {
    // trunc rounds toward zero, so the sign stays: with turn 360, -725 loses two whole turns and
    // becomes -5. The sum is done in double to keep the small rest exact enough.
    v = static_cast<float>(double(v) - std::trunc(double(v) / turn) * turn);
    ++n;
  }
  return v;
}

float Range(float v, std::int32_t& n, float lo, float hi) {
  // Written as a negated "inside" test so that a NaN, which fails both comparisons, is replaced
  // too. The replacement 0 lies inside all the ranges passed below.
  if (!(v >= lo && v <= hi)) {
    v = 0.0f;
    ++n;
  }
  return v;
}

}  // namespace

std::int32_t RepairRecords(PathRecord* records, std::int32_t count) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    PathRecord& r = records[i];
    switch (r.type) {
      case 1:
      case 7:
        r.x = Coordinate(r.x, n);
        r.y = Coordinate(r.y, n);
        // For these two types the z field is read as an integer, so the float checks do not apply
        // to it; a negative value becomes 0.
        if (r.zInt() < 0) {
          r.setZInt(0);
          ++n;
        }
        break;
      case 5:
      case 10:
      case 11:
      case 12:
      case 14:
      case 15:
      case 16:
      case 17:
      case 18:
      case 25:
      case 26:
      case 27:
      case 129:
      case 150:
      case 154:
      case 155:
      case 156:
      case 158:
        r.x = Coordinate(r.x, n);
        r.y = Coordinate(r.y, n);
        r.z = Coordinate(r.z, n);
        break;
      case 6:
        // The x of this type falls back to 1 instead of 0, unlike the other coordinates.
        r.x = Coordinate(r.x, n, 1.0f);
        r.y = Coordinate(r.y, n);
        r.z = Coordinate(r.z, n);
        break;
      case 13:
        r.x = Coordinate(r.x, n);
        r.y = Angle(r.y, n, kTwoPi);
        r.z = Angle(r.z, n, kTwoPi);
        break;
      case 128:
        r.x = Range(r.x, n, -1.0f, 50.0f);
        break;
      case 132:
        r.x = Angle(r.x, n, 360.0);
        r.y = Coordinate(r.y, n);
        r.z = Coordinate(r.z, n);
        break;
      case 133:
        r.x = Range(r.x, n, 0.0f, 3.0f);
        r.y = Range(r.y, n, 0.0f, 100.0f);
        r.z = Coordinate(r.z, n);
        break;
      case 151:
        r.x = Coordinate(r.x, n);
        r.y = Coordinate(r.y, n);
        break;
      case 157:
        r.x = Range(r.x, n, 0.0f, 100000.0f);
        if (Damaged(r.y) || std::fabs(r.y) > 999999.0f) {
          r.y = 0.0f;
          ++n;
        }
        r.z = Range(r.z, n, 0.0f, 9999.0f);
        break;
      // Types not listed pass unchanged and add nothing to the count.
      default:
        break;
    }
  }
  return n;
}

void RepairElementFile(const std::string& name, std::int32_t& repairs) {
  repairs = 0;
  bool stopped = false;
  std::vector<PathRecord> copy;
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t count, std::int32_t) {
    // The scan hands out const records, so the trial repair works on a copy and the file stays
    // untouched during this pass.
    copy.assign(r, r + count);
    repairs += RepairRecords(copy.data(), count);
    if (CheckEscAbort()) {
      stopped = true;
      return false;
    }
    return true;
  });
  if (stopped) {
    // A stopped check returns before the rewrite, so values already counted are not repaired in
    // the file either.
    repairs = -1;
    return;
  }
  if (repairs > 0)
    PathFileRewrite(name, [](PathRecord* r, std::int32_t count) { RepairRecords(r, count); });
}

void RepairLayerFiles(std::int32_t& repairs) {
  repairs = 0;
  for (int layer = 0; layer <= PenMaxIndex; ++layer) {
    std::int32_t n = 0;
    RepairElementFile(LayerFileName(layer), n);
    // The sum of the layers before the stopped one is kept; the -1 itself is not passed on.
    if (n < 0) break;
    repairs += n;
  }
}

void ConfirmShiftPathDepths(const std::string& name, int toolNumber, float offset) {
  const std::string text =
      GetMessageText(1673, 40) + "\n" + RealToStr(8, 3, offset) + "mm\n" + GetMessageText(1674, 40);
  if (AskYesNo(text)) ShiftPathDepths(name, toolNumber, offset);
}

void OfferPathDepthShift(const std::string& name, int toolNumber) {
  PathBounds box;
  GetElementFileBox(name, true, box);
  // The lowest z itself is the offset, and the shift subtracts it: with a minimum of -2.5 a 3D
  // draw at -2.5 ends at 0.
  if (std::fabs(box.min.z) > 0.01f) ConfirmShiftPathDepths(name, toolNumber, box.min.z);
}

void ShiftPathDepths(const std::string& name, int toolNumber, float offset) {
  ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
  ToolRecord* tools = table.tools;
  // A tool number outside 0 to 199 gives depth 0, which holds until a kPathTool156 record sets
  // another.
  float depth = (toolNumber >= 0 && toolNumber < 200)
                    ? tools[static_cast<std::size_t>(toolNumber)].PlungeDepth
                    : 0.0f;
  const std::string bak = BakFileName(name);
  // Cleared first, because the value is read after the rename and again at the end to decide
  // whether the new file counts.
  ErrorState = 0;
  RenameFileEx(name, bak);
  if (ErrorState != 0) return;
  FileRec out;
  FileAssign(out, name);
  FileRewrite(out, sizeof(PathRecord));
  bool ok = out.isOpen();
  std::vector<PathRecord> buffer;
  buffer.reserve(1000);
  auto flush = [&] {
    if (!ok || buffer.empty()) return;
    std::int32_t written = 0;
    FileBlockWriteL(out, buffer.data(), static_cast<std::int32_t>(buffer.size()), written);
    // A short write turns ok off for good: later flushes do nothing, and the visitor returns ok,
    // which ends the scan after the current block.
    if (written < static_cast<std::int32_t>(buffer.size())) ok = false;
    buffer.clear();
  };
  auto put = [&](const PathRecord& r) {
    buffer.push_back(r);
    if (buffer.size() >= 1000) flush();
  };
  PathRecord move{};
  bool afterMove = false;
  std::int32_t total = 0;
  {
    // Opened just to learn the record count for the progress bar; if that fails, total stays 0 and
    // the shift still goes on.
    FileRec probe;
    SysAssign(probe, bak);
    FileMode = 0;
    SysReset(probe, sizeof(PathRecord));
    FileMode = 2;
    if (IOResult() == 0) {
      total = static_cast<std::int32_t>(SysFileSize(probe));
      SysClose(probe);
    }
  }
  ProgressStart(total);
  std::int32_t done = 0;
  const bool read =
      ok && ScanElementFile(bak, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
        for (std::int32_t i = 0; i < n; ++i) {
          PathRecord rec = r[i];
          switch (rec.type) {
            case kPathMove:
              if (rec.z > 0.0f) rec.z = 0.0f;
              put(rec);
              move = rec;
              afterMove = true;
              break;
            case kPathDraw:
              // The first flat draw after a move gets an extra 3D draw at the move's own x, y, so
              // the tool goes down on the spot before it travels. With depth -2 and offset 1, a
              // move to (0, 0) and a draw to (10, 0) give 3D draws to (0, 0, -3) and (10, 0, -3).
              if (afterMove) put(PathRecord{kPathDraw3D, move.x, move.y, depth - offset});
              rec.type = kPathDraw3D;
              rec.z = depth - offset;
              put(rec);
              afterMove = false;
              break;
            case kPathDraw3D:
              rec.z -= offset;
              put(rec);
              afterMove = false;
              break;
            case kPathTool156:
              // The unshifted y is kept as the depth of the draws that follow, since they subtract
              // offset themselves; taking it after the next line would shift them twice.
              depth = rec.y;
              rec.y -= offset;
              put(rec);
              break;
            default:
              put(rec);
              break;
          }
        }
        done += n;
        ProgressStep(done);
        return ok;
      });
  // The rest of the buffer must go out before ok is judged, as this last write can fail too.
  flush();
  if (out.isOpen()) FileClose(out);
  ProgressClear();
  if (ok && read && ErrorState == 0) {
    DeleteFileIfExists(bak);
  } else {
    // The new file is incomplete: the old one comes back.
    RenameFileEx(bak, name);
    ShowErrorNo(8);
  }
}

}  // namespace pelo
