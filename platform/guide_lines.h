#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParGuideLinesSection = 1;
constexpr int kParSecondGuideLinesSection = 44;
constexpr int kGuideLineSlots = 110;
// The value of a guide-line slot that holds no line.
constexpr float kUnusedGuideLine = -10000.0f;

#pragma pack(push, 1)
// Settings sections 1 and 44: guide lines of the drawing view. Snapping to
// them is on when both snap switches are set.
struct ParGuideLines {
  float Lines[kGuideLineSlots];
  std::uint8_t SnapSwitchA;
  std::uint8_t SnapSwitchB;
  std::uint8_t Flag442;
};
#pragma pack(pop)

static_assert(sizeof(ParGuideLines) == 443);
static_assert(offsetof(ParGuideLines, Lines) == 0);
static_assert(offsetof(ParGuideLines, SnapSwitchA) == 440);
static_assert(offsetof(ParGuideLines, SnapSwitchB) == 441);
static_assert(offsetof(ParGuideLines, Flag442) == 442);

// The defaults of a new settings image.
void GuideLinesDefaults(ParGuideLines& s);

}  // namespace pelo
