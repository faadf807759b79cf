#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParPathSmoothingSection = 23;

#pragma pack(push, 1)
// Settings section 23: path smoothing of the exports: the minimum vector
// length and the corner rounding radius (mm).
struct ParPathSmoothing {
  float Real0;
  float MinVectorLength;
  float Real8;
  float Real12;
  std::uint8_t Byte16;
  float Real17;
  float CornerRadius;
  std::uint8_t Byte25;
  char Char26;
  char Char27;
};
#pragma pack(pop)

static_assert(sizeof(ParPathSmoothing) == 28);
static_assert(offsetof(ParPathSmoothing, Real0) == 0);
static_assert(offsetof(ParPathSmoothing, MinVectorLength) == 4);
static_assert(offsetof(ParPathSmoothing, Real8) == 8);
static_assert(offsetof(ParPathSmoothing, Real12) == 12);
static_assert(offsetof(ParPathSmoothing, Byte16) == 16);
static_assert(offsetof(ParPathSmoothing, Real17) == 17);
static_assert(offsetof(ParPathSmoothing, CornerRadius) == 21);
static_assert(offsetof(ParPathSmoothing, Byte25) == 25);
static_assert(offsetof(ParPathSmoothing, Char26) == 26);
static_assert(offsetof(ParPathSmoothing, Char27) == 27);

// The defaults of a new settings image.
void PathSmoothingDefaults(ParPathSmoothing& s);

}  // namespace pelo
