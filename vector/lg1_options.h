#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParLg1OptionsSection = 71;

#pragma pack(push, 1)
// Settings section 71: LG1 file options.
struct ParLg1Options {
  std::uint8_t Byte0;
  float Real1;
  std::uint8_t Byte5;
};
#pragma pack(pop)

static_assert(sizeof(ParLg1Options) == 6);
static_assert(offsetof(ParLg1Options, Byte0) == 0);
static_assert(offsetof(ParLg1Options, Real1) == 1);
static_assert(offsetof(ParLg1Options, Byte5) == 5);

// The defaults of a new settings image.
void Lg1OptionsDefaults(ParLg1Options& s);

}  // namespace pelo
