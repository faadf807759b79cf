#pragma once
// Settings section 58: the relief display (display style, slope contrast, the
// relief save format and the rendering values that share the section). The
// view and the relief painters read it.
#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParReliefDisplaySection = 58;

// Display styles of byte 6; 0 is painted like 1.
constexpr std::uint8_t kReliefStyleGrey = 1, kReliefStyleSlope = 2, kReliefStyleRendered = 3;

#pragma pack(push, 1)
struct ReliefDisplaySettings {
  float value0;
  std::uint8_t byte4;
  std::uint8_t saveFormat;  // relief save format
  std::uint8_t displayStyle;
  std::uint8_t slopeContrast;  // 1..5
  float value8;
  std::int16_t word12;
  std::int16_t word14;
  std::uint8_t bytes16[65];
  std::int16_t word81;
  std::uint8_t bytes83[14];
  std::int16_t word97;
};

#pragma pack(pop)

static_assert(sizeof(ReliefDisplaySettings) == 99);
static_assert(offsetof(ReliefDisplaySettings, saveFormat) == 5);
static_assert(offsetof(ReliefDisplaySettings, displayStyle) == 6);
static_assert(offsetof(ReliefDisplaySettings, slopeContrast) == 7);
static_assert(offsetof(ReliefDisplaySettings, value8) == 8);
static_assert(offsetof(ReliefDisplaySettings, word12) == 12);
static_assert(offsetof(ReliefDisplaySettings, word14) == 14);
static_assert(offsetof(ReliefDisplaySettings, word81) == 81);
static_assert(offsetof(ReliefDisplaySettings, word97) == 97);

}  // namespace pelo
