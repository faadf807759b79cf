#pragma once
// The closed contours of the current drawing layer filled in the layer
// colour, one horizontal scan line per pixel row with the even-odd rule.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/path_record.h"

namespace pelo {

// Outlines every contour of the file in outlineColour and collects the
// records of the closed ones (a contour ending within 0.001 of its start
// gets an exact closing record); error 1 when a file cannot be opened.
void CollectLayerContours(int& error, const std::string& name, std::vector<PathRecord>& fill,
                          ColorCode outlineColour);

// One scan line's spans at y: the crossings of the edges (a draw with the
// record before it) paired by x. A line through a vertex or with an odd
// number of crossings moves up by nudge (up to 6 times; y keeps the move).
// The plain walk over every edge, and the fast one over a prepared edge
// table; both give the same spans.
void ScanLineCrossingsPlain(const std::vector<PathRecord>& fill, double& y, double nudge,
                            std::vector<float>& xs);

// Fills the collected records from the top of the world window down.
// plain selects the walk over every edge for each line (kept to check the
// fast scan against).
void ScanFillRecords(const std::vector<PathRecord>& fill, ColorCode colour, double step,
                     bool plain = false);

// Nothing unless the current layer holds records, settings section 0 byte
// 100 bit 0x10 asks for the fill and the layer has no depth points or tool
// records.
void FillCurrentLayer();

}  // namespace pelo
