#pragma once
// Removing a narrow feature from a relief: the heights of a window are
// replaced by straight ramps across its shorter side.
#include <cstdint>
#include <string>
#include <vector>

#include "relief/relief_io.h"

namespace pelo {

// A relief file opened for reading and writing rows in place, one row held.
class ReliefRowEditor {
 public:
  explicit ReliefRowEditor(ReliefIoFile& file, int columns) : file_(file), row_(columns) {}
  // Makes a file row current, writing the held one back first.
  bool select(int row);
  bool flush();
  int current() const { return current_; }
  std::int16_t& at(int column) { return row_[column]; }

 private:
  ReliefIoFile& file_;
  std::vector<std::int16_t> row_;
  int current_ = -1;
};

// Writes the ramp from grid point (column a, row b) with value start to
// (column e, row d) with value end; the start point is not written, the end
// point keeps end. Each written cell is painted through the paint slot.
void ReliefInterpolateLine(ReliefRowEditor& rows, int a, int b, int start, int end, int d, int e);

// Interpolates columns x0..x1 and file rows y0..y1 of the relief file:
// along the rows when the window is narrower than tall, else down the
// columns. An end without height takes the other end's value; a line with
// both ends missing is left alone. False when the file cannot be edited.
bool ReliefInterpolateWindow(const std::string& name, int x0, int y0, int x1, int y1);

}  // namespace pelo
