#pragma once

#include <cstddef>

namespace pelo {

constexpr int kParDigitiseSection = 16;

#pragma pack(push, 1)
// Settings section 16: the surface digitising settings, lengths in mm.
struct ParDigitise {
  float AreaLeftX;
  float AreaBottomY;
  float ZLow;  // taught at the lower-left corner; a scan lowers it to the least height
  float AreaRightX;
  float AreaTopY;
  float ZHigh;  // taught at the upper-right corner; a scan raises it to the greatest height
  float ResolutionX;
  float ResolutionY;
  float MinProbeTravelZ;
  float MaxProbeTravelZ;
  float PointsPerRow;  // counts held as reals
  float RowCount;
  float ProfileCentreX;
  float ProfileCentreY;
  float ProbeLength;  // 0 = not yet entered
};
#pragma pack(pop)

static_assert(sizeof(ParDigitise) == 60);
static_assert(offsetof(ParDigitise, ZLow) == 8);
static_assert(offsetof(ParDigitise, AreaRightX) == 12);
static_assert(offsetof(ParDigitise, ResolutionX) == 24);
static_assert(offsetof(ParDigitise, MinProbeTravelZ) == 32);
static_assert(offsetof(ParDigitise, MaxProbeTravelZ) == 36);
static_assert(offsetof(ParDigitise, PointsPerRow) == 40);
static_assert(offsetof(ParDigitise, ProfileCentreX) == 48);
static_assert(offsetof(ParDigitise, ProbeLength) == 56);

// The defaults of a new settings image.
void DigitiseDefaults(ParDigitise& s);

}  // namespace pelo
