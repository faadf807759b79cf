/*
 * Converts the point file of a scan into a relief of 16-bit heights. The settings at the head of
 * the file are read and checked first, since they give the row length and the height scale; the
 * rows behind them are then read in pairs, one forward and one backward. The relief is filled with
 * raw 0 before the rows overwrite it, and a failed write abandons it.
 */
#include "machine/digitise_relief.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "machine/digitise_scan.h"
#include "machine/digitise_settings.h"
#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/layer_files.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_work_files.h"

namespace pelo {

namespace {

constexpr std::uint32_t kPointBytes = 4;

// A count the scan stored as a real: a whole number a relief can hold.
bool GridCount(float value, std::uint16_t& count) {
  // The negated range test also turns away NaN, and it must come before the cast, which is
  // undefined for values the type cannot hold.
  if (!(value >= 1 && value <= static_cast<float>(kDigitiseMaxPoints)) ||
      value != std::trunc(value))
    return false;
  count = static_cast<std::uint16_t>(value);
  return true;
}

bool Finite(float v) {
  return std::isfinite(v);
}

}  // namespace

bool DigitiseBuildRelief() {
  FileRec points;
  const std::int32_t errorBefore = ErrorState;
  // Cleared so that an error noted earlier is not taken for a failure to open this file; the old
  // value returns once the file is open.
  ErrorState = 0;
  FileAssign(points, kDigitisePointFileName);
  if (ErrorState == 0) FileReset(points, kPointBytes, 0);
  if (ErrorState != 0 || !points.isOpen()) return false;
  ErrorState = errorBefore;

  ParDigitise p{};
  std::uint16_t got = 0;
  FileBlockRead(points, &p, sizeof p / kPointBytes, got);
  std::uint16_t columns = 0, rows = 0;
  if (got != sizeof p / kPointBytes || !GridCount(p.PointsPerRow, columns) ||
      !GridCount(p.RowCount, rows) || !(p.ResolutionX > 0) || !(p.ResolutionY > 0) ||
      !Finite(p.ResolutionX) || !Finite(p.ResolutionY) || !Finite(p.ZLow) || !Finite(p.ZHigh) ||
      !(p.ZHigh >= p.ZLow) || !Finite(p.AreaLeftX) || !Finite(p.AreaRightX) ||
      !Finite(p.AreaBottomY) || !Finite(p.AreaTopY)) {
    FileClose(points);
    return false;
  }

  ReliefIoFile relief(ReliefIoFile::kSlot);
  if (!relief.create(GetReliefWorkFileName())) {
    FileClose(points);
    return false;
  }
  // The unary plus makes a temporary copy, as std::min takes references and a packed field cannot
  // be bound to one.
  const float left = std::min(+p.AreaLeftX, +p.AreaRightX);
  const float bottom = std::min(+p.AreaBottomY, +p.AreaTopY);
  const float zStep = ReliefZStepForRange(p.ZHigh - p.ZLow);
  // With ZLow 2 and a zStep of 0.5, a height of 5 becomes raw 6.
  auto raw = [&](float v) { return ReliefRoundRaw((static_cast<double>(v) - p.ZLow) / zStep); };
  ReliefHeader header{};
  ReliefHeaderInit(header, rows, columns, 0, raw(p.ZHigh), p.ResolutionX, p.ResolutionY, zStep,
                   left, bottom, p.ZLow, "RelTast");

  bool ok = relief.write(&header, sizeof header) && ReliefWriteConstantRows(header, relief, 0) &&
            relief.seek(kReliefHeaderBytes);
  std::vector<float> values(columns);
  std::vector<std::int16_t> row(columns);
  // A whole row of the file, or false.
  auto readRow = [&] {
    std::uint16_t n = 0;
    FileBlockRead(points, values.data(), columns, n);
    return n == columns;
  };
  while (ok) {
    // A short read leaves ok true, so the relief is kept with its remaining rows at raw 0.
    if (!readRow()) break;
    std::transform(values.begin(), values.end(), row.begin(), raw);
    ok = relief.write(row.data(), row.size() * sizeof row[0]);
    // The next row was probed backwards: its last value lies at the left.
    if (!ok || !readRow()) break;
    // Values read as 9, 8, 7 are stored as 7, 8, 9.
    std::transform(values.rbegin(), values.rend(), row.begin(), raw);
    ok = relief.write(row.data(), row.size() * sizeof row[0]);
    // Esc is looked at once per pair of rows; it also leaves ok true, so the rows written so far
    // are kept.
    if (CheckEscAbort()) break;
  }
  FileClose(points);
  if (!ok) {
    relief.abandon();
    return false;
  }
  if (!relief.close()) return false;
  // Reduced copies of the relief that was there no longer belong to it.
  DeleteRoTmrFiles();
  return true;
}

}  // namespace pelo
