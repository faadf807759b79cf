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
  std::int16_t sweepType;  // of the tool-centre surface: 2 or 3
  std::int16_t Word12;
  std::int16_t Word14;
  float radius;              // of the correction cutter, mm
  std::uint8_t cutterShape;  // 0 flat, 1 ball
};
#pragma pack(pop)

static_assert(sizeof(ParReliefCorrection) == 21);
static_assert(offsetof(ParReliefCorrection, Real0) == 0);
static_assert(offsetof(ParReliefCorrection, Real4) == 4);
static_assert(offsetof(ParReliefCorrection, Word8) == 8);
static_assert(offsetof(ParReliefCorrection, sweepType) == 10);
static_assert(offsetof(ParReliefCorrection, Word12) == 12);
static_assert(offsetof(ParReliefCorrection, Word14) == 14);
static_assert(offsetof(ParReliefCorrection, radius) == 16);
static_assert(offsetof(ParReliefCorrection, cutterShape) == 20);

// The defaults of a new settings image.
void ReliefCorrectionDefaults(ParReliefCorrection& s);

}  // namespace pelo
