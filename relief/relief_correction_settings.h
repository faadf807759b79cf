#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParReliefCorrectionSection = 48;

#pragma pack(push, 1)
// Settings section 48: relief correction filter settings.
struct ParReliefCorrection {
  float Real0;
  float Real4;
  std::int16_t Word8;
  std::int16_t Word10;
  std::int16_t Word12;
  std::int16_t Word14;
  float Real16;
  std::uint8_t Reserved20;
};
#pragma pack(pop)

static_assert(sizeof(ParReliefCorrection) == 21);
static_assert(offsetof(ParReliefCorrection, Real0) == 0);
static_assert(offsetof(ParReliefCorrection, Real4) == 4);
static_assert(offsetof(ParReliefCorrection, Word8) == 8);
static_assert(offsetof(ParReliefCorrection, Word10) == 10);
static_assert(offsetof(ParReliefCorrection, Word12) == 12);
static_assert(offsetof(ParReliefCorrection, Word14) == 14);
static_assert(offsetof(ParReliefCorrection, Real16) == 16);

// The defaults of a new settings image.
void ReliefCorrectionDefaults(ParReliefCorrection& s);

}  // namespace pelo
