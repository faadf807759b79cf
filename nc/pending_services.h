#pragma once
// Least forms of routines that later parts of the NC output own, until they
// are built.

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool-change sequences of the Heidenhain and the special controller
// families. Until a family's own blocks are written, its sequence takes the
// announced tool over and leaves the approach to the frame (returns false),
// so that no positioning is lost and the program goes on with the new tool.
bool NcToolChangeHeidenhain(NcWriterState& st, std::string_view target);
bool NcToolChangeSpecial(NcWriterState& st, std::string_view target);

}  // namespace pelo
