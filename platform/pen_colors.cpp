/*
 * Maps pen numbers and RGB values to colour codes by small fixed tables. PenTextColor and
 * RecordColorIndex build on the two lookups, and the only outside state read is WorkAreaColor, for
 * pen 0.
 */
#include "platform/pen_colors.h"

#include "platform/drawing.h"

namespace pelo {

ColorCode PenColorIndex(int pen) {
  static constexpr ColorCode kCodes[11] = {0, 6, 2, 3, 1, 5, 14, 10, 11, 9, 13};
  // Pen 60 gives 10 and then code 13; pen 49 gives 22 and then code 27. The result stays within
  // 0..26, so the last return yields 16..31.
  const int i = (pen % 50) % 27;
  if (i < 0) return 6;
  // Pen 0 is grey on the work area, light grey when the work area is black.
  if (i == 0) return WorkAreaColor == kColorBlack ? 7 : 8;
  if (i <= 10) return kCodes[i];
  return static_cast<ColorCode>(i + 5);
}

std::uint8_t RgbToPenColor(std::uint32_t rgb) {
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  struct Entry {
    int r, g, b;
    std::uint8_t index;
  };
  static constexpr Entry kTable[] = {
      {0, 0, 0, 0},      {0, 0, 128, 1},    {0, 128, 0, 2},     {0, 128, 128, 3},
      {128, 0, 128, 5},  {128, 0, 0, 6},    {192, 192, 192, 7}, {128, 128, 128, 8},
      {0, 0, 255, 9},    {0, 255, 0, 10},   {0, 255, 255, 11},  {255, 0, 0, 12},
      {255, 0, 255, 13}, {255, 255, 0, 14},
  };
  // Only an exact match of all three components counts; white too comes out as 15 through the
  // fallback.
  for (const Entry& e : kTable)
    if (e.r == r && e.g == g && e.b == b) return e.index;
  return 15;
}

ColorCode RecordColorIndex(const PathRecord& record) {
  if (record.type != kPathTool151) return 0;
  return RgbToPenColor(static_cast<std::uint32_t>(record.zInt()));
}

ColorCode PenTextColor(int pen) {
  switch (PenColorIndex(pen)) {
    case 7:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
      return kColorBlack;
    default:
      return 15;
  }
}

}  // namespace pelo
