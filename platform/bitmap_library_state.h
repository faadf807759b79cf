#pragma once
// The pictures of the loaded bitmap library file, and those the program
// made itself (asked for with a leading '_'), by upper-case name.
#include <map>
#include <string>

#include "host/framebuffer.h"

namespace pelo {

inline std::map<std::string, HostBitmap> LoadedBitmaps;
inline std::map<std::string, HostBitmap> OwnBitmaps;

}  // namespace pelo
