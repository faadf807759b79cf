#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParReliefDisplaySection = 58;

#pragma pack(push, 1)
// Settings section 58: relief display and rendering settings; byte 6 is set
// to 1 while a render is shown or made.
struct ParReliefDisplay {
  float Real0;
  std::uint8_t Byte4;
  std::uint8_t Byte5;
  std::uint8_t RenderShown;
  std::uint8_t Byte7;
  float Real8;
  std::int16_t Word12;
  std::int16_t Word14;
  std::uint8_t Reserved16[65];
  std::int16_t Word81;
  std::uint8_t Reserved83[14];
  std::int16_t Word97;
};
#pragma pack(pop)

static_assert(sizeof(ParReliefDisplay) == 99);
static_assert(offsetof(ParReliefDisplay, Real0) == 0);
static_assert(offsetof(ParReliefDisplay, Byte4) == 4);
static_assert(offsetof(ParReliefDisplay, Byte5) == 5);
static_assert(offsetof(ParReliefDisplay, RenderShown) == 6);
static_assert(offsetof(ParReliefDisplay, Byte7) == 7);
static_assert(offsetof(ParReliefDisplay, Real8) == 8);
static_assert(offsetof(ParReliefDisplay, Word12) == 12);
static_assert(offsetof(ParReliefDisplay, Word14) == 14);
static_assert(offsetof(ParReliefDisplay, Word81) == 81);
static_assert(offsetof(ParReliefDisplay, Word97) == 97);

// The defaults of a new settings image.
void ReliefDisplayDefaults(ParReliefDisplay& s);

}  // namespace pelo
