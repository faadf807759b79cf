#pragma once

#include <cstdint>

namespace pelo {

constexpr int kParReliefExcerptSection = 72;

#pragma pack(push, 1)
// Settings section 72: relief excerpt settings; zeros in a new image.
struct ParReliefExcerpt {
  std::uint8_t Reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(ParReliefExcerpt) == 4);

}  // namespace pelo
