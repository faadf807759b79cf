/*
 * Mirrors, inverts and turns relief files by reading the content under its backup name and writing
 * the result under the original name. 16-bit inversions run row by row through ReliefStreamInvert,
 * while other transforms go to the whole-file routines. Rotation uses ReliefEditFromBackup, which
 * does its own backup and restore.
 */
#include "relief/relief_transform.h"

#include <algorithm>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/progress_bar.h"
#include "relief/relief_filters.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr int kReliefDisplay = 7;

std::int16_t InvertRaw(std::int16_t v, int lo, int hi, bool negate) {
  // Missing heights pass through unchanged. With lo -100 and hi 300, a height of 250 becomes -50,
  // so the range keeps both its ends.
  if (v <= kReliefNoHeight) return v;
  return ReliefSaturateRaw(negate ? -static_cast<double>(v) : static_cast<double>(lo + hi - v));
}

}  // namespace

bool ReliefStreamInvert(const std::string& source, const std::string& destination,
                        std::uint8_t mode) {
  ReliefIoFile in(ReliefIoFile::kSlot);
  // The slot has shown its own error box.
  if (!in.openRead(source)) return false;
  bool ok = false;
  ReliefHeader header{};
  if (in.read(&header, sizeof header) == sizeof header) {
    ValidateReliefHeader(header);
    ReliefIoFile out(ReliefIoFile::kSlot);
    if (out.create(destination) && out.write(&header, sizeof header)) {
      const int lo = header.rawMin, hi = header.rawMax;
      // The difference is taken in int, since a full 16-bit range such as -32000 to 32000 spans
      // 64000 and would overflow the row type.
      const bool negate = hi - lo >= 32768;
      std::vector<std::int16_t> row(header.columns), reversed(header.columns);
      const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
      ProgressStart(std::max(header.rows - 1, 1));
      ok = true;
      for (unsigned r = 0; r < header.rows && ok; ++r) {
        ProgressUpdate(static_cast<std::int32_t>(r));
        // A short row would leave a relief with fewer rows than its header.
        if (in.read(row.data(), rowBytes) != rowBytes) {
          ok = false;
          break;
        }
        for (std::int16_t& v : row) v = InvertRaw(v, lo, hi, negate);
        if (mode == kReliefInvertMirrorX) {
          std::reverse_copy(row.begin(), row.end(), reversed.begin());
          ok = out.write(reversed.data(), rowBytes);
        } else {
          ok = out.write(row.data(), rowBytes);
        }
      }
      ProgressClear();
      // Closing can fail as well, so its result counts before success is reported.
      if (!out.close()) ok = false;
    }
  }
  in.close();
  if (!ok) {
    ReliefShowErrorNo(8);
    ErrorState = 102;
  }
  return ok;
}

bool ReliefTransformFile(const std::string& name, std::uint8_t mode) {
  const bool work = name == GetReliefWorkFileName();
  const std::string source = work ? GetReliefBackupFileName() : BakFileName(name);
  if (work) {
    BackupReliefWorkFile();
  } else {
    // The move must come before the transform, which reads from the backup name and creates the
    // file anew under its own name.
    ReliefRenameReplacing(name, source);
  }
  bool ok;
  // Float rows cannot go through the stream, which handles 16-bit cells only.
  if (ReliefFileIsSingle(source) || mode == kReliefMirrorX || mode == kReliefMirrorY) {
    ok = ReliefMirrorOrInvertFile(source, name, mode) && ReliefFileHasData(name);
  } else {
    ok = ReliefStreamInvert(source, name, mode);
    if (ok) ReliefRecountMinMax(GetReliefWorkFileName());
  }
  if (!ok && ReliefFileExists(source)) ReliefRenameReplacing(source, name);
  if (work) RedrawCurrentView(name, kReliefDisplay);
  return ok;
}

void ReliefRotateWork(bool flag) {
  ReliefEditFromBackup([flag](const std::string& source, const std::string& target) {
    return ReliefRotateFile(source, target, flag);
  });
  // Runs after a failed turn too, when the view shows the restored relief.
  RedrawCurrentView(GetReliefWorkFileName(), kReliefDisplay);
}

}  // namespace pelo
