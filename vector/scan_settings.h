#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParScanSection = 8;

#pragma pack(push, 1)
// Settings section 8: scan and vectoriser settings.
struct ParScanSettings {
  std::int32_t Long0;
  std::int32_t Long4;
  std::int32_t Long8;
  std::uint8_t Byte12;
  std::uint8_t Reserved13;
  char Char14;
  std::int32_t Long15;
  std::int32_t Long19;
  std::int32_t Long23;
  std::int32_t Long27;
};
#pragma pack(pop)

static_assert(sizeof(ParScanSettings) == 31);
static_assert(offsetof(ParScanSettings, Long0) == 0);
static_assert(offsetof(ParScanSettings, Long4) == 4);
static_assert(offsetof(ParScanSettings, Long8) == 8);
static_assert(offsetof(ParScanSettings, Byte12) == 12);
static_assert(offsetof(ParScanSettings, Char14) == 14);
static_assert(offsetof(ParScanSettings, Long15) == 15);
static_assert(offsetof(ParScanSettings, Long19) == 19);
static_assert(offsetof(ParScanSettings, Long23) == 23);
static_assert(offsetof(ParScanSettings, Long27) == 27);

// The defaults of a new settings image.
void ScanSettingsDefaults(ParScanSettings& s);

}  // namespace pelo
