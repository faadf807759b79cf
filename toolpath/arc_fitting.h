#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelo {

// Output styles of the arc fitting (bits 0..2 of the options).
enum ArcFitStyle : std::uint8_t {
  kArcFitArcRecords = 0,       // 13: radius, start angle, sweep; then the end point
  kArcFitCentreDirection = 1,  // 19: centre and direction per piece of at most maxSweep
  kArcFitCentreSweep = 2,      // 19: centre and signed sweep
  kArcFitRegenerate = 7,       // fresh points on the fitted circle
};
// Middle point on the chord's bisector, and no corner test.
constexpr std::uint8_t kArcFitBisector = 0x40;

constexpr int kParArcFeedSection = 42;

#pragma pack(push, 1)
// Settings section 42: the feed cap of fitted paths.
struct ParArcFeed {
  float BaseFeed;
  float RadiusSteps[14];
  float FeedPercent[14];
  std::uint8_t FeedCap;  // 0 off
};
#pragma pack(pop)
static_assert(sizeof(ParArcFeed) == 117);
static_assert(offsetof(ParArcFeed, RadiusSteps) == 4);
static_assert(offsetof(ParArcFeed, FeedPercent) == 60);
static_assert(offsetof(ParArcFeed, FeedCap) == 116);

// The defaults of a new settings image: base feed 10, the radius steps 0.5
// to 10000 and their feed percentages, the cap off.
void ArcFeedDefaults(ParArcFeed& feed);

// Rewrites runs of draws that lie on a circle within the tolerance in the
// output style of the options. Sets ErrorState to 0, or to 1 on Esc.
// Returns whether the destination was written: with copyWhenUnchanged
// false, a fitting that changed nothing writes no copy of the source (nor
// does an empty source).
bool FitArcsFile(std::string_view source, std::string_view destination, std::uint8_t options,
                 float maxRadius, float tolerance, float maxSweep, bool copyWhenUnchanged = true);
// Snaps the source to a 0.001 grid first (in place), then fits.
void FitArcsInPathFile(std::string_view source, std::string_view destination, std::uint8_t options,
                       float maxRadius, float tolerance, float maxSweep);

float ArcFitStepFactor(float radius);

}  // namespace pelo
