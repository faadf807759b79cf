#pragma once
// The text objects as the last redraw laid them out, so that a redraw of
// unchanged objects draws their outlines again without laying out the font.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vector/hze_font.h"

namespace pelo {

// One usable object of HS01.TMP, by its place among them. It is laid out
// again when its record or stored frame (key) or its font (font) differ.
struct TextRedrawEntry {
  std::string key;
  std::uint64_t font = 0;
  std::string frame;  // the frame the layout computed, its bytes
  bool laidOut = false;
  std::vector<GlyphDrawCall> calls;
  bool operator==(const TextRedrawEntry&) const = default;
};
inline std::vector<TextRedrawEntry> TextRedrawCache;
// What every kept layout depends on besides its object and font: the bytes
// of the file's header and the curve settings. Another value empties the
// cache.
inline std::string TextRedrawStamp;
// The drawing calls the cache holds, which are bounded.
inline std::size_t TextRedrawCalls = 0;

}  // namespace pelo
