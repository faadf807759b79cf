/*
 * Cuts a window out of a 16-bit relief file in two passes through a scratch file. The first pass
 * copies the window and finds its lowest and highest present height; the second subtracts the
 * lowest from every present cell and moves the z origin up by the same amount. Two passes are
 * needed because the minimum is known only once the whole window has been read. The outcome is
 * left in OperationState, and the scratch file is deleted whether or not the passes succeed.
 */
#include "relief/relief_crop.h"

#include <algorithm>
#include <vector>

#include "platform/error_state.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"

namespace pelo {

namespace {

// A single fixed name, so two crops must not run at the same time.
constexpr const char* kScratch = "SRELAR1.BAK";

// Reads the header of a 16-bit relief file; false for a short one.
bool ReadHeader(ReliefIoFile& file, ReliefHeader& header) {
  if (file.read(&header, sizeof header) != sizeof header) return false;
  SanitizeReliefHeader(header);
  return true;
}

// First pass: the kept window into the scratch copy, with the range of its
// present heights in the header.
bool WriteWindow(ReliefIoFile& in, const ReliefHeader& source, ReliefHeader& kept, int x0, int y0,
                 int y1) {
  ReliefIoFile out(ReliefIoFile::kQuiet);
  // This header only reserves the space; it is written again once the range is known.
  if (!out.create(kScratch) || !out.write(&kept, sizeof kept)) return false;
  std::vector<std::int16_t> row(source.columns);
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  const std::size_t keptBytes = kept.columns * sizeof(std::int16_t);
  int lo = 32767, hi = -32767;
  for (int r = y0; r < y1; ++r) {
    if (!in.seek(sizeof(ReliefHeader) + static_cast<std::uint64_t>(r) * rowBytes) ||
        in.read(row.data(), rowBytes) != rowBytes)
      return false;
    const std::int16_t* cells = row.data() + x0;
    for (std::size_t c = 0; c < kept.columns; ++c) {
      // Missing cells stay out of the range but are still copied, so that the second pass can
      // recognise them.
      if (cells[c] <= kReliefNoHeight) continue;
      lo = std::min<int>(lo, cells[c]);
      hi = std::max<int>(hi, cells[c]);
    }
    if (!out.write(cells, keptBytes)) return false;
  }
  // A window without any height keeps a range of zero.
  if (lo > hi) lo = hi = 0;
  kept.rawMin = static_cast<std::int16_t>(lo);
  kept.rawMax = static_cast<std::int16_t>(hi);
  kept.zMin = static_cast<float>(lo) * kept.zStep;
  kept.zMax = static_cast<float>(hi) * kept.zStep;
  if (!out.seek(0) || !out.write(&kept, sizeof kept)) return false;
  // The second pass opens this file by name, so it has to be closed first, and a failed close
  // fails the crop.
  return out.close();
}

// Second pass: the scratch copy lowered to start at raw 0 (or -1).
bool WriteLowered(const std::string& destination, int floorFlag) {
  ReliefIoFile in(ReliefIoFile::kQuiet);
  ReliefHeader header{};
  if (!in.openRead(kScratch) || !ReadHeader(in, header)) return false;
  // Kept aside because rawMin is overwritten below while each cell still needs the old value.
  const int oldMin = header.rawMin;
  const std::int16_t floor = floorFlag == 1 ? -1 : 0;
  // Real heights stay the same: with a minimum of 200 and a step of 0.01 the origin rises by 2.0,
  // and raw 450 becomes 250.
  header.zOrigin += static_cast<float>(oldMin) * header.zStep;
  header.rawMax = static_cast<std::int16_t>(header.rawMax - oldMin);
  header.rawMin = floor;
  header.zMin = static_cast<float>(header.rawMin) * header.zStep;
  header.zMax = static_cast<float>(header.rawMax) * header.zStep;
  ReliefIoFile out(ReliefIoFile::kQuiet);
  if (!out.create(destination) || !out.write(&header, sizeof header)) return false;
  std::vector<std::int16_t> row(header.columns);
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  for (unsigned r = 0; r < header.rows; ++r) {
    if (in.read(row.data(), rowBytes) != rowBytes) return false;
    // With a floor of -1 missing cells remain distinct from the lowest height, which is now 0;
    // with a floor of 0 they merge with it.
    for (std::int16_t& v : row)
      v = v <= kReliefNoHeight ? floor : static_cast<std::int16_t>(v - oldMin);
    if (!out.write(row.data(), rowBytes)) return false;
  }
  return out.close();
}

}  // namespace

void ReliefCropFile16(const std::string& source, const std::string& destination, int x0,
                      bool originFlag, int floorFlag, int y1, int x1, int y0) {
  OperationState = 0;
  ReliefIoFile in(ReliefIoFile::kQuiet);
  ReliefHeader header{};
  if (!in.openRead(source) || !ReadHeader(in, header)) {
    OperationState = 2;
    return;
  }
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, header.columns - 1);
  y1 = std::min(y1, header.rows - 1);
  const int columns = x1 - x0, rows = y1 - y0;
  // Tested on the clamped window, so one lying wholly outside the relief ends here too.
  if (columns <= 0 || rows <= 0 || header.rowFormat == kReliefFloatRows) {
    OperationState = 2;
    return;
  }
  ReliefHeader kept = header;
  kept.columns = static_cast<std::uint16_t>(columns);
  kept.rows = static_cast<std::uint16_t>(rows);
  if (originFlag) {
    kept.xOrigin += static_cast<float>(x0) * header.xStep;
    // Row 0 is the top while y runs upward, so the origin moves by the rows dropped below: 100
    // rows cut at y1 = 80 with a step of 0.5 raise it by 10.
    kept.yOrigin += static_cast<float>(header.rows - y1) * header.yStep;
  }
  // The second pass runs only after a complete first one.
  const bool ok = WriteWindow(in, header, kept, x0, y0, y1) && WriteLowered(destination, floorFlag);
  in.close();
  ReliefDeleteIfExists(kScratch);
  if (!ok) OperationState = kIoBlockReadWrite;
}

bool ReliefCrop(const std::string& source, const std::string& target,
                const ReliefRasterWindow& window, bool originFlag, int floorFlag) {
  // right and bottom are passed as exclusive ends.
  ReliefCropFile16(source, target, window.left, originFlag, floorFlag, window.bottom, window.right,
                   window.top);
  return OperationState == 0;
}

}  // namespace pelo
