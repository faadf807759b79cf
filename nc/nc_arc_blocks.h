#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The arc from LastPosition to the end record e about the centre of
// ArcAuxPoint (its z 0 clockwise, anything else counter-clockwise), at feed f
// in metres per minute, in the dialect's arc form. Adds the arc's length to
// the tool-life length, marks the end point in the view and runs the
// tool-life check. e's x and y may be rounded in place.
void WriteNcArc(NcWriterState& st, PathRecord& e, float f);

}  // namespace pelo
