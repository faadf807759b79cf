#pragma once
// The text objects of HS01.TMP as a whole: whether there are any, their
// common extents, moving or scaling all of them; and the frame drawing that
// the relief outline shows.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "vector/sld_file.h"  // kFrameFileName

namespace pelo {

inline constexpr std::uint8_t kViewShowsFrameFile = 0x40;

// Modes of TransformTextObjects.
inline constexpr std::uint8_t kTextShift = 1;  // position + values
inline constexpr std::uint8_t kTextScale = 4;  // about centre by values; height by values.x

// "RAHMEN.TMP" while the view shows it and it holds more than 3 records.
void GetFrameFileName(std::string& name);
// HS01.TMP holds its header (read into SldHeader) and at least one object.
bool HasTextObjects();
// The common extents of the text objects of one layer (all when layer is
// negative). No file or no objects leave the inverted search box; objects
// of which none takes part give 18 zero bytes.
void LoadTextInGraphic(std::int16_t layer, PathBounds2D& box);
// The extents of every text object, for the view's fit.
void TextObjectsExtents(PathBounds2D& box);
void TransformTextObjects(std::int16_t layer, const PathRecord2D& centre,
                          const PathRecord2D& values, std::uint8_t mode);

}  // namespace pelo
