#pragma once
// The program's logical palette: 32 fixed interface colours and the relief
// ramp in entries 32..PaletteMaxIndex, the colour scheme of the drawing area,
// the named ramps chosen by palette code, the user palettes, the tables that
// turn raw heights into picture colours, and the palette legend.
#include <array>
#include <cstdint>

#include "relief/relief_display_settings.h"
#include "relief/relief_view_state.h"

namespace pelo {

// Picture colour i + 10 shows palette entry i: relief pictures use the
// picture colours 42..255.
constexpr int kReliefPaletteBase = 42;
constexpr int kReliefRampFirst = 32;

// Palette codes kept as the word at byte 50 of settings section 3.
constexpr std::int16_t kPaletteRamp1 = 1001, kPaletteRamp2 = 1002, kPaletteRamp1Reversed = 1003,
                       kPaletteRamp2Reversed = 1004, kPaletteGrey = 1006,
                       kPaletteGreyInverted = 1007, kPaletteBrown = 1008, kPaletteBlueWhite = 1009,
                       kPaletteUserFirst = 1010, kPaletteUserLast = 1017;

using Rgb = std::array<std::uint8_t, 3>;
// RGB of palette entries 0..255; the ramp builders fill 32..PaletteMaxIndex.
using PaletteTable = std::array<Rgb, 256>;

// Fills entries 0..31 with the fixed interface colours.
void BuildFixedColours(PaletteTable& table);
// Fills the ramp entries 32..PaletteMaxIndex for a palette code; unknown
// codes give the grey ramp.
void BuildRampForCode(std::int16_t code, PaletteTable& table);
void BuildGreyRamp(bool ascending, PaletteTable& table);
void BuildGammaRamp(std::int16_t gamma, PaletteTable& table);
// The 256-level curve table of a user palette.
void BuildUserCurveTable(const UserPalette& palette, std::array<Rgb, 256>& levels);
void BuildUserRamp(const UserPalette& palette, PaletteTable& table);
// The colour of entries first..last of the table given to the screen.
void ApplyPaletteEntries(const PaletteTable& table, int first, int last);

void ResetScreenPalette();
void ApplyColourScheme();
void SelectPaletteByCode(std::int16_t code);
void ApplySavedPalette();
std::int16_t SavedPaletteCode();
void StorePaletteCode(std::int16_t code);
// Bit 0 of mode set: ascending.
void ApplyGreyRamp(int mode);
void ApplyReliefRampGamma();
// Applies the ramp of one user palette.
void ApplyUserPalette(const UserPalette& palette);

double PaletteScaleFactor(int high, int low);
// table has 65536 entries, indexed by (raw - raw minimum) as unsigned 16 bit.
void BuildHeightColourTable(int rawMax, int rawMin, std::uint8_t* table);
void BuildHeightColourTableScaled(int rawMax, int rawMin, std::uint8_t* table, double factor);
void FillGreyColourTable(std::uint32_t* table);
// Writes the 256 colour table entries (blue, green, red, 0) of an 8-bit BMP
// after its 14-byte file header and 40-byte info header, for the palette
// code in settings section 3. bitmap holds at least 54 + 1024 bytes.
void FillBitmapColourTable(std::uint8_t* bitmap);
void BitmapColourTableForCode(std::int16_t code, std::array<Rgb, 256>& table);

void DrawPaletteLegend(int x, int y, int height, int width);
void DrawPaletteButton();
void DrawPaletteGradientBand(int referenceY, int x1, int y1, int x2, int y2);

}  // namespace pelo
