#pragma once

#include <string>

namespace pelo {

// The arc tolerance that the text and plotter exports share (settings
// section 0); 0 means no arc fitting.
float ExportArcTolerance();

// When the tolerance is above 0, fits arcs into the source (snapped in
// place first) and writes the result to VekAR2.TMP, which the export then
// writes instead; returns the name to export.
std::string FitArcsForExport(const std::string& source, float maxSweep);

}  // namespace pelo
