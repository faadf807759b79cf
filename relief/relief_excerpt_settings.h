#pragma once

#include <cstdint>

namespace pelo {

constexpr int kParReliefExcerptSection = 72;

#pragma pack(push, 1)
// Settings section 72: the excerpt dialog's choices; zeros in a new image.
struct ParReliefExcerpt {
  std::int16_t Shape;     // 0 rectangle, 1 the ellipse inscribed in it
  std::int16_t UnitMode;  // 0 mm at the grid points, 1 mm at the cell borders, 2 grid indices
};
#pragma pack(pop)
static_assert(sizeof(ParReliefExcerpt) == 4);

}  // namespace pelo
