#pragma once
// The engraving fonts: the chooser slot, the header and name of the
// current font, and the loaded character set.
#include <cstdint>
#include <string>
#include <vector>

#include "vector/hze_font.h"

namespace pelo {

// The font chooser, filled in by the dialogs at start-up: the chosen font
// file name, or the empty name when the user cancels. Without it nothing is
// chosen.
inline std::string (*ChooseFontHook)(const std::string& current,
                                     const std::string& sample) = nullptr;

// The header of the current font (defaults at start-up and for new files).
inline std::uint8_t HzeHeader[kHzeHeaderSize] = {};
// The name of the current font file, empty when no font is current.
inline std::string HzeCurrentFont;

// While set, RenderGlyph appends the drawing calls it makes here.
inline std::vector<GlyphDrawCall>* GlyphDrawRecording = nullptr;

// The image shared by the writer and the reader; null while neither uses it.
inline std::uint8_t* ZeiImage = nullptr;
inline bool ZeiLoaded = false;
// Bytes of the image that hold file data (the header at least).
inline std::int32_t ZeiImageLength = 0;

}  // namespace pelo
