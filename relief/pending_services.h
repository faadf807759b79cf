#pragma once
// What start-up sets for the relief commands before their owners are built.
#include <string>

namespace pelo {

// The layer file that relief commands use as auxiliary layer.
inline std::string AuxLayerFileName = "VekArZw.TMP";

}  // namespace pelo
