#pragma once
// Picking a cell of the working relief under the view cursor: the cursor
// cell, the cell file of 2-byte records opened through a file slot, the
// slopes and the two numeric read-outs in the message area.
#include <cstdint>
#include <string>
#include <vector>

#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_view_state.h"

namespace pelo {

struct ReliefCell {
  int column = -1, row = -1;
  bool valid() const { return column >= 0 && row >= 0; }
  bool operator==(const ReliefCell&) const = default;
};

// The cell under the cursor's world point (CursorPoint), clamped into the
// relief; none (-1, -1) when the cursor's screen point lies outside ViewRect.
ReliefCell ReliefCellUnderCursor(const ReliefHeader& header);
// One tracking step of the view cursor, then the cell under it.
ReliefCell TakeReliefCursorCell(const ReliefHeader& header);

// World position of a cell (stored row 0 at the top).
float ReliefCellX(const ReliefHeader& header, int column);
float ReliefCellY(const ReliefHeader& header, int row);

// The working relief as a file of 2-byte records opened through a file slot.
// Cells are read and written one at a time at 64 + row * columns + column;
// positions outside the relief are refused, so nothing lands in the header
// or in another row.
class ReliefCellFile {
 public:
  ReliefCellFile() : io_(ReliefIoFile::kSlot) {}
  // Opens the file and reads its header (repaired); false when the slot does
  // not open, the file holds no more than its header, or the header is short.
  bool open(const std::string& name, bool writable);
  void close() { io_.close(); }
  const ReliefHeader& header() const { return header_; }
  bool inside(int column, int row) const;
  std::int16_t read(int column, int row);
  bool write(int column, int row, std::int16_t value);
  // count values of a row from column on; false when they leave the row.
  bool readRow(int row, int column, int count, std::int16_t* values);
  bool writeRow(int row, int column, int count, const std::int16_t* values);
  // Colour index of a raw height under the header's range.
  int colour(int raw) const;

 private:
  std::uint64_t offset(int column, int row) const;
  ReliefIoFile io_;
  ReliefHeader header_{};
  double factor_ = 1;
};

// Slopes of a cell in degrees: a along the rows, b along the columns, each
// 0 where the relief has no neighbour in that direction.
struct ReliefSlopes {
  float a = 0, b = 0;
};
ReliefSlopes ReliefCellSlopes(ReliefCellFile& file, int column, int row);

// "Z" of a picked point: with the z origin, or the depth below the highest
// raw height. "RZ" of the cell read-out: raw x z step, plus the z origin
// when asked.
double ReliefPickHeight(const ReliefHeader& header, int raw, bool withZOrigin);
double ReliefCellHeight(const ReliefHeader& header, int raw, bool withZOrigin);

// Dark text on light cells, light text on dark cells.
int ReadoutTextColour(int colourIndex);

std::string ReliefPickReadoutText(const ReliefHeader& header, int column, int row, int raw,
                                  float slopeB, float slopeA, bool withZOrigin);
std::string ReliefCellReadoutText(const ReliefHeader& header, int column, int row, int raw,
                                  bool withZOrigin);
void ReliefPickReadout(const ReliefHeader& header, int column, int row, int raw, float slopeB,
                       float slopeA, int textColumn, int textRow, int colourIndex,
                       bool withZOrigin);
void ReliefCellReadout(const ReliefHeader& header, int column, int row, int raw, int textColumn,
                       int textRow, int colourIndex, bool withZOrigin);

// Lets the user pick a cell of the working relief; true when the pick ended
// with the left button alone on a cell. On entry x and y are the start of the
// rubber line, on return the picked cell's world position.
bool PickReliefPointAt(const std::string& prompt, float& x, float& y, bool rubberLine,
                       bool withZOrigin, int& column, int& row, int& raw, int& colour);
bool PickReliefPoint(int& raw, int& colour, bool withZOrigin);
// The same, giving column and row as well (the zero point at a cell).
bool PickReliefCell(int& column, int& row, int& raw, int& colour, bool withZOrigin);

}  // namespace pelo
