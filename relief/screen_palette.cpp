/*
 * Builds 256-entry RGB tables in memory and hands ranges of them to the screen palette. The Build
 * functions change just the table they are given; ApplyPaletteEntries is the one place that passes
 * colours on, so a built ramp shows nothing until it is applied. The ramp ends at PaletteMaxIndex,
 * which is read at each call, so a table is valid for the palette size it was built under. The
 * saved palette code links screen and bitmaps: ApplySavedPalette and FillBitmapColourTable both
 * start from it. The drawing functions paint by entry number and depend on the ramp applied at
 * that moment.
 */
#include "relief/screen_palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_settings.h"
#include "relief/relief_view_state.h"

namespace pelo {

namespace {

std::uint8_t Byte(double v) {
  return static_cast<std::uint8_t>(std::clamp<double>(std::nearbyint(v), 0, 255));
}

// Six-bit hardware values become bytes as c * 4 + 3.
std::uint8_t SixBit(int c) {
  // 0 gives 3 and 63 gives 255. Inputs must stay within 0..63: 64 would give 259 and wrap to 3.
  return static_cast<std::uint8_t>(c * 4 + 3);
}

int RampLast() {
  return PaletteMaxIndex;
}

// The colour ramps 1 and 2 in six-bit values for entries 32..255.
Rgb ColourRampEntry(int ramp, int i) {
  // Four segments of 64 entries that meet without a jump, each channel staying within 0..63. Ramp
  // 1 runs from dark magenta over magenta (63), red (127) and yellow (191) to white (255); ramp 2
  // from dark blue over blue, green and yellow to white. The position is the entry number itself,
  // so a palette with fewer entries cuts the ramp off instead of squeezing it.
  int r, g, b;
  if (i < 64) {
    r = ramp == 1 ? i : 0, g = 0, b = i;
  } else if (i < 128) {
    r = ramp == 1 ? 63 : 0, g = ramp == 1 ? 0 : i - 64, b = 127 - i;
  } else if (i < 192) {
    r = ramp == 1 ? 63 : i - 128, g = ramp == 1 ? i - 128 : 63, b = 0;
  } else {
    r = 63, g = 63, b = i - 192;
  }
  return {SixBit(r), SixBit(g), SixBit(b)};
}

// A quadratic Bezier curve from start to 255, pulled by control. A start of 0 or below is not
// faded out but lowers the whole curve by the same amount, hence the clamp. With control 127 and
// start 0, level 128 has t = 0.5 and gives 63.5 + 63.75 = 127.25. As t is level / 256, level 255
// ends near 254.
double Curve(double control, double level, double start) {
  const double t = level / 256;
  const double head = start > 0 ? (1 - t) * (1 - t) * start : start;
  return std::clamp(head + 2 * t * (1 - t) * control + t * t * 255, 0.0, 255.0);
}

void SetEntryColour(int entry) {
  SetColor(static_cast<ColorCode>(entry));
}

}  // namespace

// The values are six-bit and go through SixBit, so even entry 0 becomes 3, 3, 3.
void BuildFixedColours(PaletteTable& table) {
  static constexpr std::uint8_t kFixed[32][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {50, 2, 2},   {30, 0, 30},
      {42, 21, 0},  {39, 39, 39}, {4, 4, 4},    {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 8, 8},   {63, 21, 63}, {63, 63, 21}, {63, 63, 63}, {0, 0, 24},   {8, 0, 32},
      {16, 0, 40},  {24, 0, 48},  {0, 16, 24},  {8, 16, 32},  {16, 16, 40}, {24, 16, 48},
      {0, 32, 24},  {8, 32, 32},  {16, 32, 40}, {24, 32, 48}, {0, 48, 24},  {8, 48, 32},
      {16, 48, 40}, {24, 48, 48},
  };
  for (int i = 0; i < 32; ++i)
    table[i] = {SixBit(kFixed[i][0]), SixBit(kFixed[i][1]), SixBit(kFixed[i][2])};
}

void BuildGreyRamp(bool ascending, PaletteTable& table) {
  const int n = RampLast();
  // With no room for a ramp the table stays as it was; this also keeps the divisor below from
  // being zero.
  if (n <= kReliefRampFirst) return;
  for (int i = kReliefRampFirst; i <= n; ++i) {
    // Ends are exact in both directions. With 255 as last entry, entry 143 ascending has k = 111
    // and gives 111 * 255 / 223, rounded to 127.
    const int k = ascending ? i - kReliefRampFirst : n - i;
    const std::uint8_t v = Byte(k * 255.0 / (n - kReliefRampFirst));
    table[i] = {v, v, v};
  }
}

// A negative gamma gives a falling ramp of one level per entry, whatever its magnitude: 255 at
// entry 32, 32 at entry 255. A positive one is taken in tenths. Gamma 5 gives x = 0.5, so entry 32
// starts at 127.5, stored as 128, and full white is reached at entry 96.
void BuildGammaRamp(std::int16_t gamma, PaletteTable& table) {
  const int n = RampLast();
  // A gamma of 0 would divide by zero; it counts as the neutral 10.
  const double x = gamma == 0 ? 1.0 : std::abs(gamma) / 10.0;
  for (int i = kReliefRampFirst; i <= n; ++i) {
    const double v = gamma < 0 ? 255.0 - (i - kReliefRampFirst)
                               : std::min(255.0, (i - kReliefRampFirst) / x + (1 - x) * 255);
    const std::uint8_t b = Byte(v);
    table[i] = {b, b, b};
  }
}

// Two passes: controls[4] bends the level for all channels, then controls[0..2] bend that result
// for red, green and blue. Both passes use the start value in controls[3]. The 127 added makes a
// stored 0 an almost straight curve: with all controls 0, level 128 becomes 127.25 after the first
// pass and 127 after the second.
void BuildUserCurveTable(const UserPalette& p, std::array<Rgb, 256>& levels) {
  const double start = p.controls[3];
  for (int i = 0; i < 256; ++i) {
    const double m = Curve(p.controls[4] + 127.0, i, start);
    levels[i] = {Byte(Curve(p.controls[0] + 127.0, m, start)),
                 Byte(Curve(p.controls[1] + 127.0, m, start)),
                 Byte(Curve(p.controls[2] + 127.0, m, start))};
  }
}

void BuildUserRamp(const UserPalette& p, PaletteTable& table) {
  const int n = RampLast();
  if (n <= kReliefRampFirst) return;
  std::array<Rgb, 256> levels;
  BuildUserCurveTable(p, levels);
  for (int k = 0; k <= n - kReliefRampFirst; ++k) {
    // Spreads the 256 levels over the available entries, both ends included. With 224 ramp entries
    // some levels are skipped: k = 111 takes level 127.
    int at = static_cast<int>(std::nearbyint(k * 255.0 / (n - kReliefRampFirst)));
    // Just the value 1 mirrors the curve; other values leave it as it is.
    if (p.inverted == 1) at = 255 - at;
    table[kReliefRampFirst + k] = levels[std::clamp(at, 0, 255)];
  }
}

void BuildRampForCode(std::int16_t code, PaletteTable& table) {
  const int n = RampLast();
  // Leaves the table untouched when there is no ramp, and keeps span above zero for the divisions
  // below.
  if (n <= kReliefRampFirst) return;
  const double span = n - kReliefRampFirst;
  switch (code) {
    case kPaletteRamp1:
    case kPaletteRamp2:
    case kPaletteRamp1Reversed:
    case kPaletteRamp2Reversed: {
      const int ramp = code == kPaletteRamp1 || code == kPaletteRamp1Reversed ? 1 : 2;
      // Relies on the numeric order of the codes: both reversed codes must lie above both plain
      // ones.
      const bool reversed = code >= kPaletteRamp1Reversed;
      // The reversed form starts at position 255 for entry 32 and falls by one per entry, ending
      // at 32 for entry 255.
      for (int i = kReliefRampFirst; i <= n; ++i)
        table[i] = ColourRampEntry(ramp, reversed ? 255 - (i - kReliefRampFirst) : i);
      break;
    }
    case kPaletteGreyInverted:
      BuildGreyRamp(false, table);
      break;
    case kPaletteBrown:
      for (int i = kReliefRampFirst; i <= n; ++i)
        table[i] = {Byte((i - kReliefRampFirst) * 170 / span),
                    Byte((i - kReliefRampFirst) * 85 / span), 0};
      break;
    case kPaletteBlueWhite:
      for (int i = kReliefRampFirst; i <= n; ++i) {
        const double x = (i - kReliefRampFirst) / span;
        const std::uint8_t v = Byte(x * 255);
        // Blue needs no clamp: x lies in 0..1, so it runs from 130 to 255.
        table[i] = {v, v, static_cast<std::uint8_t>(130 + std::nearbyint(x * 125))};
      }
      break;
    default:
      // The range check keeps the index below within 0..7. The user palettes are loaded at each
      // call, so a change saved in the settings takes effect at the next selection. kPaletteGrey
      // has no case of its own and gets its ramp from the else branch.
      if (code >= kPaletteUserFirst && code <= kPaletteUserLast) {
        const UserPaletteSection users = LoadUserPalettes();
        BuildUserRamp(users.palettes[code - kPaletteUserFirst], table);
      } else {
        BuildGreyRamp(true, table);
      }
      break;
  }
}

// The upper end is cut to PaletteMaxIndex, so callers may ask for more than the screen has; an
// empty range does nothing. The entries are passed as one run of three bytes each from first on.
// The table ends at entry 255, which PaletteMaxIndex must not exceed.
void ApplyPaletteEntries(const PaletteTable& table, int first, int last) {
  last = std::min(last, static_cast<int>(PaletteMaxIndex));
  if (last < first) return;
  PaletteSetRGB(table[first].data(), first, last - first + 1);
}

// Puts the grey ramp on the screen whatever code is saved; ApplySavedPalette has to follow if the
// saved ramp is wanted.
void ResetScreenPalette() {
  PaletteTable table{};
  BuildFixedColours(table);
  BuildGreyRamp(true, table);
  ApplyPaletteEntries(table, 0, PaletteMaxIndex);
  ApplyColourScheme();
}

// Sets program-wide drawing colours from the view settings and leaves the palette entries alone.
// Nothing is redrawn here.
void ApplyColourScheme() {
  const ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  struct Scheme {
    ColorCode workArea, xorColour;
    std::uint8_t dotted;
    std::uint8_t r, g, b;
    std::int16_t guide;
  };
  static constexpr Scheme kSchemes[8] = {
      {261, 261, 1, 225, 225, 255, 5}, {261, 261, 0, 225, 225, 255, 5},
      {261, 261, 1, 225, 225, 255, 5}, {511, 511, 0, 225, 225, 255, 5},
      {274, 261, 0, 0, 0, 0, 7},       {261, 261, 0, 255, 255, 255, 5},
      {261, 261, 1, 255, 255, 255, 5}, {511, 511, 0, 235, 235, 235, 5},
  };
  // The mask keeps the index within the eight schemes for any stored value: 9 selects scheme 1.
  const Scheme& s = kSchemes[view.ColourScheme & 7];
  WorkAreaColor = s.workArea;
  XorColor = s.xorColour;
  GridLinesShown = s.dotted;
  ViewFillRGB = MakeRgb(s.r, s.g, s.b);
  CharsetGuideColor = s.guide;
}

// Replaces the ramp and leaves the interface colours in entries 0..31. The choice is not saved;
// that takes StorePaletteCode.
void SelectPaletteByCode(std::int16_t code) {
  PaletteTable table{};
  BuildRampForCode(code, table);
  ApplyPaletteEntries(table, kReliefRampFirst, PaletteMaxIndex);
}

std::int16_t SavedPaletteCode() {
  return ParGetRecord<ParViewSettings>(kParViewSection).PaletteCode;
}

// Reads the whole record, changes one field and writes it back, so the other view settings
// survive. The screen keeps its ramp until ApplySavedPalette.
void StorePaletteCode(std::int16_t code) {
  ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.PaletteCode = code;
  ParPutRecord(kParViewSection, view);
}

void ApplySavedPalette() {
  SelectPaletteByCode(SavedPaletteCode());
}

void ApplyGreyRamp(int mode) {
  if (PaletteMaxIndex < kReliefRampFirst) return;
  PaletteTable table{};
  BuildGreyRamp((mode & 1) != 0, table);
  ApplyPaletteEntries(table, kReliefRampFirst, PaletteMaxIndex);
}

void ApplyReliefRampGamma() {
  if (PaletteMaxIndex < kReliefRampFirst) return;
  PaletteTable table{};
  BuildGammaRamp(ReliefGamma, table);
  ApplyPaletteEntries(table, kReliefRampFirst, PaletteMaxIndex);
}

// Takes the palette from the caller without reading or writing the settings, so it can show values
// that are not stored.
void ApplyUserPalette(const UserPalette& palette) {
  PaletteTable table{};
  BuildUserRamp(palette, table);
  ApplyPaletteEntries(table, kReliefRampFirst, PaletteMaxIndex);
}

// Ramp steps per raw height unit. A flat relief counts as a difference of 1, which avoids a
// division by zero. Heights 0..1000 with 255 as last entry give 223 / 1000 = 0.223.
double PaletteScaleFactor(int high, int low) {
  const double diff = std::max(1, high - low);
  const int n = PaletteMaxIndex;
  return n <= kReliefRampFirst ? n / diff : (n - kReliefRampFirst) / diff;
}

void BuildHeightColourTableScaled(int rawMax, int rawMin, std::uint8_t* table, double factor) {
  const double scale = PaletteScaleFactor(rawMax, rawMin) * factor;
  // Covers every unsigned 16-bit index, so a lookup needs no range check. With a scale of 0.223,
  // index 400 gives 89.2 + 42, stored as 131; from index 953 on the result stays at 255.
  for (int i = 0; i < 65536; ++i) table[i] = Byte(i * scale + kReliefPaletteBase);
}

void BuildHeightColourTable(int rawMax, int rawMin, std::uint8_t* table) {
  BuildHeightColourTableScaled(rawMax, rawMin, table, 1.0);
}

void FillGreyColourTable(std::uint32_t* table) {
  // The multiplication copies i into the three low bytes and leaves the top one 0: 128 becomes
  // 0x00808080.
  for (std::uint32_t i = 0; i < 256; ++i) table[i] = i * 0x010101u;
}

// Works on 256 levels directly, independent of PaletteMaxIndex, so pictures keep the same colours
// on a smaller screen palette. The colour ramps are the exception: they start at 32, and the
// levels below are black.
void BitmapColourTableForCode(std::int16_t code, std::array<Rgb, 256>& out) {
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(i);
    switch (code) {
      case kPaletteGreyInverted:
        out[i] = {static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(255 - i),
                  static_cast<std::uint8_t>(255 - i)};
        break;
      case kPaletteBrown:
        out[i] = {Byte(i * 2 / 3.0), Byte(i / 3.0), 0};
        break;
      case kPaletteBlueWhite: {
        const double x = i / 256.0;
        out[i] = {Byte(x * 255), Byte(x * 255),
                  static_cast<std::uint8_t>(130 + std::nearbyint(x * 125))};
        break;
      }
      case kPaletteRamp1:
      case kPaletteRamp2:
      case kPaletteRamp1Reversed:
      case kPaletteRamp2Reversed: {
        const int ramp = code == kPaletteRamp1 || code == kPaletteRamp1Reversed ? 1 : 2;
        const bool reversed = code >= kPaletteRamp1Reversed;
        out[i] = i < kReliefRampFirst ? Rgb{0, 0, 0}
                                      : ColourRampEntry(ramp, reversed ? 255 - (i - 32) : i);
        break;
      }
      default:
        out[i] = {v, v, v};
        break;
    }
  }
  // Stands after the loop so that the settings are loaded once; it overwrites the grey the loop
  // has put there.
  if (code >= kPaletteUserFirst && code <= kPaletteUserLast) {
    const UserPaletteSection users = LoadUserPalettes();
    BuildUserCurveTable(users.palettes[code - kPaletteUserFirst], out);
  }
}

// Follows the saved code, not the ramp on the screen: a palette applied without StorePaletteCode
// does not reach the bitmap.
void FillBitmapColourTable(std::uint8_t* bitmap) {
  std::array<Rgb, 256> table;
  BitmapColourTableForCode(SavedPaletteCode(), table);
  std::uint8_t* at = bitmap + 14 + 40;
  for (const Rgb& c : table) {
    *at++ = c[2];
    *at++ = c[1];
    *at++ = c[0];
    *at++ = 0;
  }
}

void DrawPaletteLegend(int x, int y, int height, int width) {
  const int n = PaletteMaxIndex;
  if (n <= 16 || height <= 0) return;
  SetCopyPen();
  for (int k = 0; k <= height; ++k) {
    // The top row gets the last entry and the bottom row entry 32. For height 25 and last entry
    // 255, row 10 gets 223 / 25 * 15 = 133.8, rounded to 134, plus 32 = 166. The height check
    // above protects this division.
    SetEntryColour(static_cast<int>(std::nearbyint(static_cast<double>(n - kReliefRampFirst) /
                                                   height * (height - k))) +
                   kReliefRampFirst);
    DrawLine(x, y + k, x + width, y + k);
  }
  SetColor(kColorBlack);
  // Whole pixels: height 25 gives 6, so the inner marks lie at rows 6, 12 and 18.
  const int quarter = (height + 1) / 4;
  DrawLine(x - 1, y, x - 5, y);
  DrawLine(x - 1, y + height, x - 5, y + height);
  DrawLine(x - 1, y + quarter, x - 3, y + quarter);
  DrawLine(x - 1, y + 2 * quarter, x - 4, y + 2 * quarter);
  DrawLine(x - 1, y + 3 * quarter, x - 3, y + 3 * quarter);
  TextOutSmall(x - 12, y + 3, "0");
  TextOutSmall(x - 12, y + height - 6, "1");
}

void DrawPaletteButton() {
  // A position of 0 or less means that no button is drawn.
  if (PaletteButtonX <= 0 || PaletteMaxIndex <= 16) return;
  const int x = PaletteButtonX;
  FillBoxRGB(x - 10, 0, x + 16, 25, MakeRgb(220, 220, 255));
  DrawPaletteLegend(x, 0, 25, 16);
}

// Leaves the blue-white ramp applied on return, so a caller that needs the earlier ramp must apply
// it again. Row referenceY gets the last entry, and the colour falls to entry 32 one screen height
// further down. With a screen height of 1000 and last entry 255, 500 rows below gives 255 - 112 =
// 143.
void DrawPaletteGradientBand(int referenceY, int x1, int y1, int x2, int y2) {
  SelectPaletteByCode(kPaletteBlueWhite);
  const int n = PaletteMaxIndex;
  const double screenHeight = std::max<int>(1, ScreenMaxY);
  SetCopyPen();
  for (int y = y1; y <= y2; ++y) {
    const int entry =
        n -
        static_cast<int>(std::nearbyint((y - referenceY) / screenHeight * (n - kReliefRampFirst)));
    // Rows above referenceY would pass the last entry and are held there. std::clamp needs ordered
    // limits, so PaletteMaxIndex must be at least 32 here.
    SetEntryColour(std::clamp(entry, kReliefRampFirst, n));
    DrawLine(x1, y, x2, y);
  }
}

}  // namespace pelo
