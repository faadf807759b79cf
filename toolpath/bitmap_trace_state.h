#pragma once
// What the bitmap tracers ask of the machine, as slots a test can fill: the
// free bytes of the current drive and the free physical memory. An empty
// slot asks the system.
#include <cstdint>

namespace pelo {

inline std::int64_t (*BitmapTraceFreeDisk)() = nullptr;
inline std::int64_t (*BitmapTraceFreeMemory)() = nullptr;

}  // namespace pelo
