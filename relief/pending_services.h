#pragma once
// The least form of the relief services that start-up, the command loop and
// the shutdown call before the relief editing commands are built. Each stands for the routine of
// the same name that its owner builds; the commands do nothing yet.
#include <cstdint>
#include <string>

namespace pelo {

// The layer file that relief commands use as auxiliary layer.
inline std::string AuxLayerFileName = "VekArZw.TMP";

}  // namespace pelo
