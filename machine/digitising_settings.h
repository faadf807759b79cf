/*
 * Lays out a packed 60-byte settings record that names six reals and fills the gaps between and
 * after them with byte arrays.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParDigitisingSection = 16;

#pragma pack(push, 1)
// Settings section 16: surface digitising settings.
struct ParDigitising {
  std::uint8_t Reserved0[12];
  float Real12;
  float Real16;
  std::uint8_t Reserved20[4];
  float Real24;
  float Real28;
  float Real32;
  float Real36;
  std::uint8_t Reserved40[20];
};
#pragma pack(pop)

// The number in each name is its byte offset, so resizing a reserved block stops the build here
// instead of shifting the reals.
static_assert(sizeof(ParDigitising) == 60);
static_assert(offsetof(ParDigitising, Real12) == 12);
static_assert(offsetof(ParDigitising, Real16) == 16);
static_assert(offsetof(ParDigitising, Real24) == 24);
static_assert(offsetof(ParDigitising, Real28) == 28);
static_assert(offsetof(ParDigitising, Real32) == 32);
static_assert(offsetof(ParDigitising, Real36) == 36);

// The defaults of a new settings image.
void DigitisingDefaults(ParDigitising& s);

}  // namespace pelo
