#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelo {

#pragma pack(push, 1)
// The caller's record of a hatch clearing.
struct HatchParameters {
  float minX;
  float maxX;
  float maxY;
  float minY;
  float spacing;  // distance between scan lines
  float margin;   // each stretch is shortened by this at both ends
  float angle;    // direction of the lines in radians, |angle| < 2 pi
  // 1: the bounds are taken from the contours; 0: the bounds are a clearing
  // boundary around the contours, and the area between is cleared too.
  std::uint8_t boundsFromFile;
  std::uint8_t link;  // 1: the stretches are linked into paths
  std::uint8_t reserved;
  std::uint8_t oneWay;  // 1: every line runs the same way; 0: alternating
};
#pragma pack(pop)
static_assert(sizeof(HatchParameters) == 32);
static_assert(offsetof(HatchParameters, spacing) == 16);
static_assert(offsetof(HatchParameters, angle) == 24);
static_assert(offsetof(HatchParameters, boundsFromFile) == 28);
static_assert(offsetof(HatchParameters, oneWay) == 31);

// The error byte of HatchArea; callers report a non-zero byte b as
// ErrorState b + 20.
enum HatchError : std::uint8_t {
  kHatchOk = 0,
  kHatchAborted = 3,
  kHatchOutsideBoundary = 20,
  kHatchEmptySource = 21,
  kHatchBandsTooSmall = 23,
  kHatchTooManyStretches = 24,
  kHatchAngleOutOfRange = 25,
};

// Hatches the closed contours of a 2D point file with parallel lines into a
// new target. The source is changed in place at an angle other than 0
// (rotated, and in boundary mode extended by the boundary rectangle); the
// parameters' bounds and bounds byte are updated. A colour of 0 or more
// draws the lines. Link mode uses the scratch file HELP.TMP.
void HatchArea(std::string_view source, std::string_view target, std::int16_t colour,
               std::uint8_t& error, HatchParameters& p);

}  // namespace pelo
