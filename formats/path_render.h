#pragma once
// A path file drawn onto the current drawing target (a printer page or an
// off-screen picture) through the world view: as outlines, as filled closed
// contours or as the track of the current layer's tool.
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/path_record.h"
#include "platform/view_settings.h"

namespace pelo {

// Abort codes of the filled rendering.
enum : std::uint8_t {
  kFillAbortNone = 0,
  kFillAbortFiles = 1,  // a file not opened or a short write
  kFillAbortEsc = 3,
};

// The fill file (closed contours of one pen) and the spill file (a contour
// longer than the contour buffer).
inline constexpr const char* kFillFileName = "VekAR2.TMP";
inline constexpr const char* kFillSpillFileName = "VekAR4.TMP";

// Fits the world window to ViewRect so that box lies at its lower left at
// the tighter scale; a box of 0.001 or less changes nothing.
void FitWorldToDevice(const PathBounds2D& box);

// Colour print 'J' draws in code, any other value in colour 0.
void RenderSetPenColour(ColorCode code, const ParPrint& settings);

void RenderPathsOutline(const std::string& fileName, const ParPrint& settings);
// Closed contours are filled with horizontal lines one device pixel apart,
// open ones drawn as lines. The abort code.
std::uint8_t RenderPathsFilled(const std::string& fileName, const ParPrint& settings);
void RenderPathsToolTrack(const std::string& fileName);
// By the settings' mode: 'B' tool track, 'J' filled, any other outlines.
void RenderPathsByMode(const std::string& fileName, const ParPrint& settings);

// Fills the closed contours of file with scan lines step apart (world
// units); false when a band could not be brought under 5000 records, and
// nothing was filled from there on.
bool FillContourFile(const std::string& file, float step);

}  // namespace pelo
