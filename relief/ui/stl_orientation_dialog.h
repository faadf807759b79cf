#pragma once
// The orientation dialog of the STL import: three angles with live
// previews in the drawing view (the turned mesh's outline from above, a
// quick 400 by 400 relief of it, its light-rendered view). The working
// relief and its undo copy are parked while the previews use them.
#include <cstdint>
#include <string>
#include <vector>

#include "relief/mesh_import.h"

namespace pelo {

struct SelectionList;

// Runs the dialog on the import's state: 2 OK, 3 cancelled.
int StlOrientationDialog(StlImportState& state);

// An angle whose magnitude exceeds 180 brought back by 360.
float StlAngleWrapped(float degrees);
// The wheel on a stepper: wheelDelta / 120 notches of step, wrapped.
float StlAngleAfterWheel(float degrees, int wheelDelta, float step);
// A typed angle as the dialog closes: held to -360 .. 360, not wrapped.
float StlAngleTyped(float degrees);

// The display flags after choosing entry 1 (outline), 2 (relief) or 3
// (rendered relief) of the display menu: at least one preview stays, and
// the relief and the rendered relief exclude each other.
std::uint8_t StlDisplayFlagsAfterChoice(std::uint8_t flags, int entry);
// The display menu for the flags: the previews that are on shown as chosen.
void BuildStlDisplayList(SelectionList& list, std::uint8_t flags);

// Every k-th triangle is kept for the outline: 1 up to 200000 triangles, 2
// up to 500000, 3 up to 1000000, 4 above; 0 (none, the outline reads the
// file) from 4500001 records on.
int StlPreviewSampleStep(std::int64_t triangles);
void BuildStlPreviewSample(const std::string& triangleName, StlImportState& state);

// The previews of the flags with the state's angles; the extents of the
// turned mesh go into extents ("Ausdehnung X=... Y=... Z=...").
void DrawStlPreviews(StlImportState& state, std::uint8_t flags, std::string& extents);

}  // namespace pelo
