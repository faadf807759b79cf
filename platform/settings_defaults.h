#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

// Rebuilds the whole image from defaults (the image must be allocated).
void ParDefaults();

// Writes the defaults of one section into bytes (zeroed first). Sections whose
// defaults are registered by their owners go through the registered filler.
void ParSectionDefaults(int section, std::uint8_t* bytes, std::size_t size);

// Section resets that other operations call directly.
void ParResetIntersectionPoints();  // section 37
void ParResetGuideLines();          // sections 1 and 44
void ParResetTextParams();          // section 38
void ParResetScanSettings();        // section 8
void ParResetMachine();             // section 22
void ParDefaultsPlotter();          // section 2

// Screen colour of pen 0..31 as an RGB value with red in the low byte; black
// for pen 0 and every number outside 1..31.
std::uint32_t PenColorToRGB(int pen);

}  // namespace pelo
