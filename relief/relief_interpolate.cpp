/*
 * Replaces the cells of a window with straight ramps, working directly in the relief file through
 * a one-row buffer. ReliefInterpolateWindow opens and checks the file, picks the direction and
 * reads the two end heights of each line; ReliefInterpolateLine computes the cells between and
 * passes them to Store. Store asks ReliefRowEditor for the row, which writes the held row back
 * before it loads another. The last row touched exists only in the buffer until flush, so flush
 * has to run before the file is closed.
 */
#include "relief/relief_interpolate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "relief/relief_header.h"
#include "relief/relief_limits_state.h"

namespace pelo {

bool ReliefRowEditor::flush() {
  if (current_ < 0) return true;
  const std::size_t bytes = row_.size() * 2;
  return file_.seek(kReliefHeaderBytes + static_cast<std::uint64_t>(current_) * bytes) &&
         file_.write(row_.data(), bytes);
}

bool ReliefRowEditor::select(int row) {
  if (row == current_) return true;
  if (!flush()) return false;
  // Until the read succeeds no row counts as held, so a half-read buffer cannot be flushed over a
  // good row later.
  current_ = -1;
  const std::size_t bytes = row_.size() * 2;
  if (!file_.seek(kReliefHeaderBytes + static_cast<std::uint64_t>(row) * bytes) ||
      file_.read(row_.data(), bytes) != bytes)
    return false;
  current_ = row;
  return true;
}

namespace {

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

void Store(ReliefRowEditor& rows, int column, int row, int value) {
  if (!rows.select(row)) return;
  rows.at(column) = static_cast<std::int16_t>(value);
  if (ReliefLimitsHooks.paintCell) ReliefLimitsHooks.paintCell(column, row, value);
}

}  // namespace

void ReliefInterpolateLine(ReliefRowEditor& rows, int a, int b, int start, int end, int d, int e) {
  // A missing end takes the other's height; with both missing the line
  // stays as it is.
  const bool startMissing = start <= kReliefNoHeight, endMissing = end <= kReliefNoHeight;
  if (startMissing && endMissing) return;
  if (startMissing) start = end;
  if (endMissing) end = start;
  const int dx = e - a, dy = d - b;
  // The longer axis sets the signed step count, so consecutive cells leave no gap. From column 4
  // to 8 in one row, heights 100 to 200, n is 4 and columns 5, 6, 7 get 125, 150, 175.
  const int n = std::abs(dx) > std::abs(dy) ? dx : dy;
  // Also catches n of 0, which would divide by zero below.
  if (std::abs(n) < 2) {
    Store(rows, e, d, end);
    return;
  }
  const int r = n > 0 ? 1 : -1;
  for (int t = r; t != n; t += r) {
    const int row = RoundToInt(static_cast<double>(t) * dy / n + b);
    const int column = RoundToInt(static_cast<double>(t) * dx / n + a);
    const int value = RoundToInt(static_cast<double>(t) * (end - start) / n + start);
    Store(rows, column, row, value);
  }
}

bool ReliefInterpolateWindow(const std::string& name, int x0, int y0, int x1, int y1) {
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.openReadWrite(name)) return false;
  ReliefHeader header{};
  if (file.size() <= kReliefHeaderBytes || file.read(&header, sizeof header) != sizeof header)
    return false;
  ValidateReliefHeader(header);
  if (header.rowFormat == kReliefFloatRows || !ReliefDataFits(header, file.size())) return false;
  x0 = std::clamp(x0, 0, header.columns - 1);
  // The lower bound x0 collapses a reversed window: x0 9 with x1 3 becomes the single column 9.
  x1 = std::clamp(x1, x0, header.columns - 1);
  y0 = std::clamp(y0, 0, header.rows - 1);
  y1 = std::clamp(y1, y0, header.rows - 1);
  ReliefRowEditor rows(file, header.columns);
  if (x1 - x0 < y1 - y0) {
    const int s = x0 == 0 ? x0 : x0 - 1;
    for (int g = y0; g <= y1; ++g) {
      if (!rows.select(g)) return false;
      ReliefInterpolateLine(rows, s, g, rows.at(x0), rows.at(x1), g, x1);
    }
  } else {
    const int f = y0 == 0 ? y0 : y0 - 1;
    for (int i = x0; i <= x1; ++i) {
      if (!rows.select(y1)) return false;
      // Copied out before the next select, because at() refers to the one buffer that select
      // overwrites.
      const int end = rows.at(i);
      if (!rows.select(f)) return false;
      const int start = rows.at(i);
      ReliefInterpolateLine(rows, i, f, start, end, y1, i);
    }
  }
  return rows.flush() && file.close();
}

}  // namespace pelo
