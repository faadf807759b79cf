/*
 * Fixes the byte layout of settings section 74 as a packed struct of 200 bytes, floats separated
 * by reserved gaps. The number in each field name is its byte offset, and the assertions below
 * stop the build when a float moves or the total size changes.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParReliefPaletteSection = 74;

#pragma pack(push, 1)
// Settings section 74: relief colour palette settings.
struct ParReliefPalettes {
  // Reserved arrays hold the floats at their offsets. Splitting one to name a new field must keep
  // the sum of bytes: 16 here, then the float at 16.
  std::uint8_t Reserved0[16];
  float Real16;
  std::uint8_t Reserved20[5];
  // Starts at 20 + 5 = 25. Without the packing, usual float alignment would push it to 28 and
  // shift what follows. Access it through the struct, not through a float pointer.
  float Real25;
  float Real29;
  float Real33;
  std::uint8_t Reserved37[4];
  float Real41;
  std::uint8_t Reserved45[13];
  float Real58;
  std::uint8_t Reserved62[17];
  float Real79;
  std::uint8_t Reserved83[17];
  float Real100;
  float Real104;
  float Real108;
  std::uint8_t Reserved112[13];
  float Real125;
  float Real129;
  float Real133;
  std::uint8_t Reserved137[13];
  float Real150;
  float Real154;
  float Real158;
  std::uint8_t Reserved162[13];
  float Real175;
  float Real179;
  float Real183;
  std::uint8_t Reserved187[13];
};
#pragma pack(pop)

static_assert(sizeof(ParReliefPalettes) == 200);
static_assert(offsetof(ParReliefPalettes, Real16) == 16);
static_assert(offsetof(ParReliefPalettes, Real25) == 25);
static_assert(offsetof(ParReliefPalettes, Real29) == 29);
static_assert(offsetof(ParReliefPalettes, Real33) == 33);
static_assert(offsetof(ParReliefPalettes, Real41) == 41);
static_assert(offsetof(ParReliefPalettes, Real58) == 58);
static_assert(offsetof(ParReliefPalettes, Real79) == 79);
static_assert(offsetof(ParReliefPalettes, Real100) == 100);
static_assert(offsetof(ParReliefPalettes, Real104) == 104);
static_assert(offsetof(ParReliefPalettes, Real108) == 108);
static_assert(offsetof(ParReliefPalettes, Real125) == 125);
static_assert(offsetof(ParReliefPalettes, Real129) == 129);
static_assert(offsetof(ParReliefPalettes, Real133) == 133);
static_assert(offsetof(ParReliefPalettes, Real150) == 150);
static_assert(offsetof(ParReliefPalettes, Real154) == 154);
static_assert(offsetof(ParReliefPalettes, Real158) == 158);
static_assert(offsetof(ParReliefPalettes, Real175) == 175);
static_assert(offsetof(ParReliefPalettes, Real179) == 179);
static_assert(offsetof(ParReliefPalettes, Real183) == 183);

// The defaults of a new settings image.
void ReliefPalettesDefaults(ParReliefPalettes& s);

}  // namespace pelo
