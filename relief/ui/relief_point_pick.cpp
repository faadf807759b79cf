/*
 * Turns the position of the view cursor into a cell of the working relief and gives access to the
 * heights stored there. A pick loop takes one tracking step per pass, maps CursorPoint through the
 * header to a column and row, and reads height, slopes and colour from the cell file when the cell
 * changes. ReliefCellFile has to be opened first, because its bounds, offsets and colour factor
 * come from the header read at that moment. Both read-outs end in one writer, which also keeps the
 * text in the shared LastReliefReadout.
 */
#include "relief/ui/relief_point_pick.h"

#include <algorithm>
#include <cmath>

#include "dialogs/message_area.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"
#include "relief/ui/relief_ui_state.h"

namespace pelo {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295769;

}  // namespace

ReliefCell ReliefCellUnderCursor(const ReliefHeader& h) {
  if (CrossX < ViewRect.left || CrossX > ViewRect.right || CrossY < ViewRect.top ||
      CrossY > ViewRect.bottom)
    return {};
  // The negated comparisons also refuse a step that is not a number. Passing this test keeps the
  // divisions below defined and the upper clamp limits at 0 or more.
  if (h.columns == 0 || h.rows == 0 || !(h.xStep > 0) || !(h.yStep > 0)) return {};
  const double c = std::nearbyint((double(CursorPoint.x) - h.xOrigin) / h.xStep);
  // World y grows upwards while stored rows count downwards, so the row is mirrored. With 100
  // rows, y origin 0 and y step 0.1, a cursor at y = 9.9 gives 100 - 99 - 1 = row 0, and y = 0
  // gives row 99.
  const double r = std::nearbyint(h.rows - (double(CursorPoint.y) - h.yOrigin) / h.yStep - 1);
  // Clamping happens before the conversion to int, because a far-off cursor could give a value
  // that int cannot hold.
  return {static_cast<int>(std::clamp(c, 0.0, h.columns - 1.0)),
          static_cast<int>(std::clamp(r, 0.0, h.rows - 1.0))};
}

ReliefCell TakeReliefCursorCell(const ReliefHeader& h) {
  // A short wait for input between two looks keeps the loops off the
  // processor.
  if (MainWindow)
    MainWindow->WaitMessage(5);
  else
    SleepMs(5);
  TrackViewCursor();
  return ReliefCellUnderCursor(h);
}

// Inverse of the rounding in ReliefCellUnderCursor, so the result is the middle of the cell's
// catchment, not its edge. The sum is formed in double and narrowed once at the end.
float ReliefCellX(const ReliefHeader& h, int column) {
  return static_cast<float>(column * double(h.xStep) + h.xOrigin);
}
float ReliefCellY(const ReliefHeader& h, int row) {
  return static_cast<float>((h.rows - 1 - row) * double(h.yStep) + h.yOrigin);
}

bool ReliefCellFile::open(const std::string& name, bool writable) {
  if (!(writable ? io_.openReadWrite(name) : io_.openRead(name))) return false;
  // A file with a header but no cells is refused too. The slot is released here because callers do
  // not close after a failed open.
  if (io_.size() <= kReliefHeaderBytes || io_.read(&header_, sizeof header_) != sizeof header_) {
    io_.close();
    return false;
  }
  ValidateReliefHeader(header_);
  // The factor depends on rawMax and rawMin, so it is taken after the header has been repaired. It
  // is not renewed by write, which keeps colours comparable during an edit.
  factor_ = PaletteScaleFactor(header_.rawMax, header_.rawMin);
  return true;
}

bool ReliefCellFile::inside(int column, int row) const {
  return column >= 0 && row >= 0 && column < header_.columns && row < header_.rows;
}

// Byte position of a cell; the 64 records ahead of the cells take 128 bytes. With 100 columns,
// column 5 of row 2 is record 64 + 200 + 5 = 269, byte 538. The product is formed in 64 bits so
// that large reliefs do not overflow int. Negative positions would wrap, so callers test inside
// first.
std::uint64_t ReliefCellFile::offset(int column, int row) const {
  return 2 * (64 + std::uint64_t(row) * header_.columns + std::uint64_t(column));
}

// Gives 0 for a position outside the relief or a failed seek, which a caller cannot tell from a
// stored height of 0.
std::int16_t ReliefCellFile::read(int column, int row) {
  std::int16_t v = 0;
  if (inside(column, row) && io_.seek(offset(column, row))) io_.read(&v, sizeof v);
  return v;
}

bool ReliefCellFile::write(int column, int row, std::int16_t value) {
  return inside(column, row) && io_.seek(offset(column, row)) && io_.write(&value, sizeof value);
}

bool ReliefCellFile::readRow(int row, int column, int count, std::int16_t* values) {
  // An empty count is refused first, since the last column would otherwise lie before the first.
  // With both ends inside the same row, everything between them is inside as well.
  if (count <= 0 || !inside(column, row) || !inside(column + count - 1, row)) return false;
  const std::size_t bytes = std::size_t(count) * 2;
  return io_.seek(offset(column, row)) && io_.read(values, bytes) == bytes;
}

bool ReliefCellFile::writeRow(int row, int column, int count, const std::int16_t* values) {
  if (count <= 0 || !inside(column, row) || !inside(column + count - 1, row)) return false;
  return io_.seek(offset(column, row)) && io_.write(values, std::size_t(count) * 2);
}

int ReliefCellFile::colour(int raw) const {
  return ReliefHeightColourIndex(raw, header_.rawMin, factor_);
}

// Takes the height difference between the two neighbours of the cell; at an edge the cell itself
// stands in for the missing one and the distance shrinks to one step. A raw difference of 20 with
// z step 0.01 over two steps of 0.1 is 0.2 / 0.2, which gives 45 degrees.
ReliefSlopes ReliefCellSlopes(ReliefCellFile& file, int column, int row) {
  const ReliefHeader& h = file.header();
  ReliefSlopes s;
  const int ra = std::max(row - 1, 0), rb = std::min(row + 1, h.rows - 1);
  if (rb > ra && h.yStep > 0) {
    // Lower row minus upper row, so a is positive where the relief falls towards larger y.
    const double d = (file.read(column, rb) - file.read(column, ra)) * double(h.zStep);
    s.a = static_cast<float>(std::atan(d / ((rb - ra) * double(h.yStep))) / kRadiansPerDegree);
  }
  const int cl = std::max(column - 1, 0), cr = std::min(column + 1, h.columns - 1);
  if (cr > cl && h.xStep > 0) {
    // Left minus right, so b is positive where the relief falls towards larger x.
    const double d = (file.read(cl, row) - file.read(cr, row)) * double(h.zStep);
    s.b = static_cast<float>(std::atan(d / ((cr - cl) * double(h.xStep))) / kRadiansPerDegree);
  }
  return s;
}

double ReliefPickHeight(const ReliefHeader& h, int raw, bool withZOrigin) {
  if (withZOrigin) return raw * double(h.zStep) + h.zOrigin;
  // The highest raw height reads 0 and lower ones are negative: raw 800 under rawMax 1000 with z
  // step 0.01 shows -2. ReliefCellHeight would show 8 for the same cell.
  return (raw - h.rawMax) * double(h.zStep);
}

double ReliefCellHeight(const ReliefHeader& h, int raw, bool withZOrigin) {
  return raw * double(h.zStep) + (withZOrigin ? h.zOrigin : 0.0);
}

int ReadoutTextColour(int colourIndex) {
  // Middle of the relief colours, which start at index 32. If PaletteMaxIndex is 255, the
  // threshold is 223 / 2 + 32 = 143, so index 144 gets text colour 32 and index 143 gets 255.
  const int threshold = (PaletteMaxIndex - 32) / 2 + 32;
  return colourIndex > threshold ? 32 : PaletteMaxIndex;
}

namespace {
// A read-out number: no leading blanks, and with 3 decimals no trailing
// zeros.
std::string ReadoutNumber(int decimals, double value) {
  std::string t = RealToStr(8, decimals, static_cast<float>(value));
  t.erase(0, t.find_first_not_of(' '));
  // Zeros are stripped only behind a decimal point, otherwise 100 would become 1. So 12.500
  // becomes 12.5, and 3.000 becomes 3 once the bare point is dropped below.
  if (decimals == 3 && t.find('.') != std::string::npos) {
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  return t;
}
}  // namespace

// The slopes arrive as B then A but are printed as A then B; both are floats, so swapped arguments
// would go unnoticed by the compiler.
std::string ReliefPickReadoutText(const ReliefHeader& h, int column, int row, int raw, float slopeB,
                                  float slopeA, bool withZOrigin) {
  const std::string degree = "\xB0";
  return "X=" + ReadoutNumber(3, ReliefCellX(h, column)) + "mm" +
         "  Y=" + ReadoutNumber(3, ReliefCellY(h, row)) + "mm" +
         "  Z=" + ReadoutNumber(4, ReliefPickHeight(h, raw, withZOrigin)) + "mm" +
         "  A=" + ReadoutNumber(2, slopeA) + degree + "  B=" + ReadoutNumber(2, slopeB) + degree;
}

std::string ReliefCellReadoutText(const ReliefHeader& h, int column, int row, int raw,
                                  bool withZOrigin) {
  return "RX=" + ReadoutNumber(3, ReliefCellX(h, column)) +
         "  RY=" + ReadoutNumber(3, ReliefCellY(h, row)) +
         "  RZ=" + ReadoutNumber(4, ReliefCellHeight(h, raw, withZOrigin));
}

namespace {
void WriteReadout(const std::string& text, int textColumn, int textRow, int colourIndex) {
  HideCursor();
  TextCellOut(textColumn, textRow, text, static_cast<ColorCode>(colourIndex),
              static_cast<ColorCode>(ReadoutTextColour(colourIndex)), false);
  LastReliefReadout = text;
}
}  // namespace

void ReliefPickReadout(const ReliefHeader& h, int column, int row, int raw, float slopeB,
                       float slopeA, int textColumn, int textRow, int colourIndex,
                       bool withZOrigin) {
  WriteReadout(ReliefPickReadoutText(h, column, row, raw, slopeB, slopeA, withZOrigin), textColumn,
               textRow, colourIndex);
}

void ReliefCellReadout(const ReliefHeader& h, int column, int row, int raw, int textColumn,
                       int textRow, int colourIndex, bool withZOrigin) {
  WriteReadout(ReliefCellReadoutText(h, column, row, raw, withZOrigin), textColumn, textRow,
               colourIndex);
}

namespace {

// Drawn in XOR mode, so drawing the same line a second time removes it. Each call that shows a
// line needs a later call with exactly the same end points.
void RubberLine(float x1, float y1, float x2, float y2) {
  SetDrawMode(kRopXorPen, kReliefPaletteBase);
  WorldMoveTo(x1, y1);
  WorldLineTo(x2, y2);
  SetCopyPen();
}

void DrawPickMarker(const ReliefHeader& h, int raw, bool withZOrigin) {
  SetDrawMode(kRopCopyPen, 12);
  DrawMarker(6, CursorPoint.x, CursorPoint.y);
  std::int16_t sx, sy;
  WorldToScreen(CursorPoint.x, CursorPoint.y, sx, sy);
  TextOutSmall(sx + 6, sy - 4,
               RealToStr(0, 3, static_cast<float>(ReliefPickHeight(h, raw, withZOrigin))));
}

}  // namespace

// Follows the cursor until some button is down. The read-out, raw and colour belong to the last
// cell visited; when the file does not open, the output arguments stay untouched.
bool PickReliefPointAt(const std::string& prompt, float& x, float& y, bool rubberLine,
                       bool withZOrigin, int& column, int& row, int& raw, int& colour) {
  ShowMessageLine(0, prompt, kColorWhite, kColorBlack);
  ReliefCellFile file;
  if (!file.open(kWorkReliefName, false)) return false;
  const ReliefHeader& h = file.header();
  PathRecord2D lineEnd = CursorPoint;
  if (rubberLine) RubberLine(x, y, lineEnd.x, lineEnd.y);
  ReliefCell read, cell;
  std::uint8_t buttons = 0;
  do {
    cell = TakeReliefCursorCell(h);
    buttons = GetMouseButtons();
    if (cell.valid()) {
      // The old line must be erased with the old lineEnd before that is replaced by the new cursor
      // point.
      if (rubberLine && (CursorPoint.x != lineEnd.x || CursorPoint.y != lineEnd.y)) {
        RubberLine(x, y, lineEnd.x, lineEnd.y);
        lineEnd = CursorPoint;
        RubberLine(x, y, lineEnd.x, lineEnd.y);
      }
      // The file is read only when the cell changes. As read starts at (-1, -1), the first valid
      // cell always passes, so raw is set before the marker below uses it.
      if (!(cell == read)) {
        read = cell;
        raw = file.read(cell.column, cell.row);
        const ReliefSlopes s = ReliefCellSlopes(file, cell.column, cell.row);
        colour = file.colour(raw);
        ReliefPickReadout(h, cell.column, cell.row, raw, s.b, s.a, 1, 2, colour, withZOrigin);
      }
      if (buttons == 2 && !rubberLine) DrawPickMarker(h, raw, withZOrigin);
    }
  } while (buttons == 0);
  // Removes the last line while x and y still hold its start; they are overwritten with the picked
  // position further down.
  if (rubberLine) RubberLine(x, y, lineEnd.x, lineEnd.y);
  file.close();
  // A pick that ends with the cursor off the relief view picks nothing.
  if (!cell.valid()) {
    column = row = -1;
    return false;
  }
  column = read.column;
  row = read.row;
  x = ReliefCellX(h, column);
  y = ReliefCellY(h, row);
  return buttons == 2;
}

bool PickReliefCell(int& column, int& row, int& raw, int& colour, bool withZOrigin) {
  float x = 0, y = 0;
  return PickReliefPointAt("", x, y, false, withZOrigin, column, row, raw, colour);
}

bool PickReliefPoint(int& raw, int& colour, bool withZOrigin) {
  int column = -1, row = -1;
  return PickReliefCell(column, row, raw, colour, withZOrigin);
}

}  // namespace pelo
