#pragma once
// The settings records of the relief display: section 58 (display style,
// slope contrast and the rendering values that share the section) and
// section 74 (the eight user palettes).
#include <cstddef>
#include <cstdint>

#include "platform/relief_display_record.h"

namespace pelo {

constexpr int kParUserPaletteSection = 74;

#pragma pack(push, 1)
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
