#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParGuideLinesSection = 1;
constexpr int kParSecondGuideLinesSection = 44;
constexpr int kGuideLineSlots = 55;
// A position at or below this value ends a list of guide lines; new images
// fill every slot with it.
constexpr float kUnusedGuideLine = -10000.0f;

#pragma pack(push, 1)
// Settings sections 1 and 44: guide lines of the drawing view, the x and the
// y positions in lists of their own. Snapping to them is on when both the
// show flag and the snap switch are set.
struct ParGuideLines {
  float X[kGuideLineSlots];
  float Y[kGuideLineSlots];
  std::uint8_t Shown;
  std::uint8_t SnapSwitch;
  std::uint8_t Flag442;
};
#pragma pack(pop)

static_assert(sizeof(ParGuideLines) == 443);
static_assert(offsetof(ParGuideLines, X) == 0);
static_assert(offsetof(ParGuideLines, Y) == 220);
static_assert(offsetof(ParGuideLines, Shown) == 440);
static_assert(offsetof(ParGuideLines, SnapSwitch) == 441);
static_assert(offsetof(ParGuideLines, Flag442) == 442);

// The defaults of a new settings image.
void GuideLinesDefaults(ParGuideLines& s);

}  // namespace pelo
