#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/scan_state.h"

namespace pelo {

constexpr int kParScanSection = 8;

#pragma pack(push, 1)
// Settings section 8: scan and vectoriser settings; the first five fields are
// the raster size, the resolution in dots per inch and the trace tolerance
// (quarter pixels) and mode.
struct ParScanSettings {
  std::int32_t ScanWidth;
  std::int32_t ScanHeight;
  std::int32_t ScanResolution;
  std::uint8_t ScanTraceTolerance;
  std::uint8_t ScanTraceMode;
  char Char14;
  std::int32_t Long15;
  std::int32_t Long19;
  std::int32_t Long23;
  std::int32_t Long27;
};
#pragma pack(pop)

static_assert(sizeof(ParScanSettings) == 31);
static_assert(offsetof(ParScanSettings, ScanWidth) == 0);
static_assert(offsetof(ParScanSettings, ScanHeight) == 4);
static_assert(offsetof(ParScanSettings, ScanResolution) == 8);
static_assert(offsetof(ParScanSettings, ScanTraceTolerance) == 12);
static_assert(offsetof(ParScanSettings, ScanTraceMode) == 13);
static_assert(offsetof(ParScanSettings, Char14) == 14);
static_assert(offsetof(ParScanSettings, Long15) == 15);
static_assert(offsetof(ParScanSettings, Long19) == 19);
static_assert(offsetof(ParScanSettings, Long23) == 23);
static_assert(offsetof(ParScanSettings, Long27) == 27);

// The defaults of a new settings image.
void ScanSettingsDefaults(ParScanSettings& s);

}  // namespace pelo
