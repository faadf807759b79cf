/*
 * Draws the progress bar in the side panel and writes text into a grid of fixed cells.
 * ProgressStart sets the bar's position, end and total, which the update, step and tick calls then
 * read and advance, so it must run first. All bar calls do nothing while ProgressEnabled is off;
 * the cell functions do not look at it. The text functions share DrawCellString, which handles
 * each character on its own.
 */
#include "platform/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr int kBarWidth = 175;
constexpr ColorCode kBarColor = 12;
constexpr ColorRef kCellGreyRGB = MakeRgb(192, 192, 200);

int FieldLeft() {
  return ScreenMaxX - kBarWidth;
}

void FillField() {
  SetFillStyle(1, kColorFace);
  DrawBox(FieldLeft(), SidePanelRect.top, ScreenMaxX, SidePanelRect.top + 16);
}

// Position 50 of 200 gives 43.75, rounded to 44 pixels from the left edge. The clamp keeps an
// extreme position within range before the cast to int.
int BarX(std::int32_t position) {
  const double x =
      ProgressBarLeft + std::nearbyint(static_cast<double>(position) / ProgressTotal * kBarWidth);
  return static_cast<int>(std::clamp(x, -32768.0, 32767.0));
}

void Fill(int x1, int x2, ColorCode color) {
  SetFillStyle(1, color);
  DrawBox(x1, ProgressBarBottom - 14, x2, ProgressBarBottom);
}

// The glyphs of the control characters: for each code, the bit rows from
// the text y down (the high bit is the leftmost pixel).
struct Glyph {
  std::uint8_t code;
  std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {1, {0, 0, 0, 0, 0, 0, 255}},
    {4, {28, 44, 204, 204, 204, 208, 224}},
    {8, {88, 100, 68, 68, 68, 0, 124}},
    {15, {30, 18, 24, 16, 48, 80, 240}},
    {19, {198, 198, 198, 198, 198, 198, 198}},
    {21, {16, 48, 127, 255, 127, 48, 16}},
    {24, {16, 56, 124, 16, 16, 16, 16}},
    {25, {16, 16, 16, 16, 124, 56, 16}},
    {26, {8, 12, 254, 12, 8, 0, 0}},
    {27, {32, 96, 254, 96, 32, 0, 0}},
    {29, {40, 108, 254, 108, 40, 0, 0}},
    {30, {16, 56, 124, 254, 0, 0, 0}},
    {31, {0, 0, 0, 254, 124, 56, 16}},
};

void DrawGlyph(int x, int y, const Glyph& g) {
  for (int row = 0; row < 7; ++row)
    for (int bit = 0; bit < 8; ++bit)
      if (g.rows[row] & (0x80 >> bit)) DrawPixelGrey(x + bit, y + row, 12);
}

// Both edges are inclusive: column 2, row 1 and length 3 cover x 16..39 and y 20..31.
void CellBox(int col, int row, std::size_t length, ColorRef rgb) {
  FillBoxRGB(8 * col, 16 * row + 4, 8 * (col + static_cast<int>(length)) - 1, 16 * row + 15, rgb);
}

}  // namespace

void ProgressStart(std::int32_t total) {
  if (!ProgressEnabled) return;
  HideCursor();
  SetCopyPen();
  FillField();
  SetColor(kBarColor);
  DrawRectOutline(FieldLeft(), SidePanelRect.top, ScreenMaxX, SidePanelRect.top + 16);
  ProgressBarLeft = static_cast<std::int16_t>(FieldLeft());
  ProgressBarBottom = static_cast<std::int16_t>(SidePanelRect.top + 15);
  ProgressBarEnd = ProgressBarLeft;
  // BarX and ProgressStep divide by the total, so it must not be 0.
  ProgressTotal = total > 0 ? total : 1;
  ProgressTickCount = 0;
}

void ProgressStartStage(std::int32_t total) {
  ProgressStart(total);
}

void ProgressUpdate(std::int32_t position) {
  if (!ProgressEnabled) return;
  const int x = BarX(position);
  // A position that falls back or adds less than a pixel draws nothing; otherwise only the new
  // stretch is painted.
  if (x <= ProgressBarEnd) return;
  const int end = std::min<int>(x, ScreenMaxX);
  Fill(ProgressBarEnd, end, kBarColor);
  ProgressBarEnd = static_cast<std::int16_t>(end);
}

void ProgressStep(std::int32_t position) {
  if (!ProgressEnabled) return;
  const int x = BarX(position);
  if (x <= ProgressBarEnd) return;
  const int end = std::min<int>(x, ScreenMaxX);
  // The percentage lies across the bar, so both parts are repainted in full to remove the old
  // figure before the new one is written.
  Fill(end, ScreenMaxX, kColorFace);
  Fill(ProgressBarLeft, end, kBarColor);
  ProgressBarEnd = static_cast<std::int16_t>(end);
  // The cap holds the text at 100% when position runs past the total.
  const double percent =
      std::min(100.0, std::nearbyint(static_cast<double>(position) / ProgressTotal * 100));
  SetColor(kColorBlack);
  SetTextJustify(1, 2);
  // 87 is half of the 175 pixel width, which puts the text at the middle of the bar.
  TextOutStd(ProgressBarLeft + 87, ProgressBarBottom - 11,
             std::to_string(static_cast<long>(percent)) + "%");
  SetTextJustify(0, 2);
  SetCopyPen();
}

void ProgressTick() {
  if (!ProgressEnabled) return;
  // Here ProgressTotal is the number of calls per pixel, not an amount of work.
  if (++ProgressTickCount < ProgressTotal) return;
  ProgressTickCount = 0;
  ++ProgressBarEnd;
  // Wraps to one pixel right of the left edge, the column where the first line was drawn. In XOR
  // mode the next pass over the same columns therefore takes the earlier lines away again.
  if (ProgressBarEnd >= ScreenMaxX) ProgressBarEnd = static_cast<std::int16_t>(ScreenMaxX - 174);
  SetDrawMode(kRopXorPen, XorColor);
  DrawLine(ProgressBarEnd, ProgressBarBottom, ProgressBarEnd, ProgressBarBottom - 14);
  SetCopyPen();
}

void ProgressClear() {
  if (!ProgressEnabled) return;
  FillField();
}

void TextCellOut(int col, int row, const std::string& s, ColorCode backColor, ColorCode textColor,
                 bool inverse) {
  if (s.empty()) return;
  // The swap comes before the test for kColorFace, so in inverse mode it is the text colour passed
  // in that can select the grey cell.
  if (inverse) std::swap(backColor, textColor);
  if (backColor == kColorFace) {
    CellBox(col, row, s.size(), kCellGreyRGB);
  } else {
    SetFillStyle(1, backColor);
    DrawBox(8 * col, 16 * row + 4, 8 * (col + static_cast<int>(s.size())) - 1, 16 * row + 15);
  }
  SetColor(textColor);
  DrawCellString(8 * col, 16 * row + 5, s);
  MovePending = 1;
}

void TextCellWrite(int col, int row, const std::string& s, ColorCode backColor,
                   ColorCode textColor) {
  TextCellOut(col, row, s, backColor, textColor, false);
  SetCopyPen();
}

// Draws over whatever is already there. Only one of the colours is used: colorA when inverse,
// otherwise colorB.
void TextCellOutNoBack(int col, int row, const std::string& s, ColorCode colorA, ColorCode colorB,
                       bool inverse) {
  SetColor(inverse ? colorA : colorB);
  DrawCellString(8 * col, 16 * row + 5, s);
  MovePending = 1;
  SetCopyPen();
}

void TextCellOutNoBackRGB(int col, int row, const std::string& s, ColorRef rgbA, ColorRef rgbB,
                          bool inverse) {
  SetColorRGB(inverse ? rgbA : rgbB);
  DrawCellString(8 * col, 16 * row + 5, s);
  MovePending = 1;
  SetCopyPen();
}

void TextCellFill(int col, int row, int count, ColorRef rgb) {
  // A negative count would turn into a huge length in the cast below.
  if (count <= 0) return;
  CellBox(col, row, static_cast<std::size_t>(count), rgb);
}

void DrawCellString(int x, int y, const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const int cx = x + 8 * static_cast<int>(i);
    // The unsigned form keeps codes above 127 out of the control character branch.
    const auto c = static_cast<std::uint8_t>(s[i]);
    if (c == '_') {
      // The line runs to cx + 9, into the next cell, so that neighbouring underscores join up.
      DrawLine(cx + 1, y + 8, cx + 9, y + 8);
    } else if (c >= 32) {
      TextOutChar(cx, y, s[i]);
    } else {
      // A control character with no entry in the table leaves its cell undrawn but still takes up
      // its 8 pixels.
      for (const Glyph& g : kGlyphs)
        if (g.code == c) DrawGlyph(cx, y, g);
    }
  }
}

// Removes blanks only; tabs and other white space stay.
void TrimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace pelo
