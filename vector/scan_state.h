#pragma once
// The scanned picture and the settings of its tracing.
#include <cstdint>

namespace pelo {

// The first fields of settings section 8 while the program runs.
inline std::int32_t ScanWidth = 0;
inline std::int32_t ScanHeight = 0;
inline std::int32_t ScanResolution = 300;
inline std::uint8_t ScanTraceTolerance = 0;
inline std::uint8_t ScanTraceMode = 0;
// The resolution the display works with (dots per inch); 0 or less shows no
// raster.
inline float ScanDpi = 300;
// The current display scale: steps x steps screen pixels per scan pixel, or
// with ScanZoomReduce one screen pixel for every steps-th scan pixel.
inline std::int32_t ScanZoomSteps = 1;
inline std::uint8_t ScanZoomReduce = 0;

}  // namespace pelo
