#pragma once
// The settings records of the relief display: section 58 (display style,
// slope contrast and the rendering values that share the section) and
// section 74 (the eight user palettes).
#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParReliefDisplaySection = 58;
constexpr int kParUserPaletteSection = 74;

// Display styles of byte 6; 0 is painted like 1.
constexpr std::uint8_t kReliefStyleGrey = 1, kReliefStyleSlope = 2, kReliefStyleRendered = 3;

#pragma pack(push, 1)
struct ReliefDisplaySettings {
  float value0;
  std::uint8_t byte4;
  std::uint8_t saveFormat;  // relief save format
  std::uint8_t displayStyle;
  std::uint8_t slopeContrast;  // 1..5
  float value8;
  std::int16_t word12;
  std::int16_t word14;
  std::uint8_t bytes16[65];
  std::int16_t word81;
  std::uint8_t bytes83[14];
  std::int16_t word97;
};

// One user palette: five curve controls (-127..127: red, green, blue, start
// level, master), four bytes cleared on every save and the inversion flag.
struct UserPalette {
  float controls[5];
  std::uint8_t spare[4];
  std::uint8_t inverted;  // 1: the ramp runs the other way
};

struct UserPaletteSection {
  UserPalette palettes[8];
};
#pragma pack(pop)

static_assert(sizeof(ReliefDisplaySettings) == 99);
static_assert(offsetof(ReliefDisplaySettings, saveFormat) == 5);
static_assert(offsetof(ReliefDisplaySettings, displayStyle) == 6);
static_assert(offsetof(ReliefDisplaySettings, slopeContrast) == 7);
static_assert(offsetof(ReliefDisplaySettings, value8) == 8);
static_assert(offsetof(ReliefDisplaySettings, word12) == 12);
static_assert(offsetof(ReliefDisplaySettings, word14) == 14);
static_assert(offsetof(ReliefDisplaySettings, word81) == 81);
static_assert(offsetof(ReliefDisplaySettings, word97) == 97);
static_assert(sizeof(UserPalette) == 25);
static_assert(offsetof(UserPalette, spare) == 20);
static_assert(offsetof(UserPalette, inverted) == 24);
static_assert(sizeof(UserPaletteSection) == 200);

void ReliefDisplayDefaults(ReliefDisplaySettings& settings);
void UserPaletteDefaults(UserPaletteSection& section);
// The fillers that the settings builder calls for a new image.
void FillReliefDisplaySectionDefaults(std::uint8_t* bytes, std::size_t size);
void FillUserPaletteSectionDefaults(std::uint8_t* bytes, std::size_t size);

ReliefDisplaySettings LoadReliefDisplaySettings();
UserPaletteSection LoadUserPalettes();
void StoreUserPalettes(const UserPaletteSection& section);

}  // namespace pelo
