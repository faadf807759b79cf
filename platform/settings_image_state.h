#pragma once
// The settings image in memory, and the routines that give a section its
// defaults, which the modules register at their initialisation.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/settings_image.h"

namespace pelo {

// kParTotalSize bytes while the settings are loaded; null before and after.
inline std::unique_ptr<std::uint8_t[]> SettingsImage;
inline std::array<ParDefaultsFiller, kParSectionCount> SettingsDefaultFillers{};

}  // namespace pelo
