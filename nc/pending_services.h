#pragma once
// Least forms of routines that later parts of the NC output own, until they
// are built.

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The NC hand-over menu that the command loop dispatches; does nothing.
void ChooseControllerHandOver();

// The tool-change sequence of the Heidenhain controller family. Until its
// own blocks are written, it takes the announced tool over and leaves the
// approach to the frame (returns false), so that no positioning is lost and
// the program goes on with the new tool.
bool NcToolChangeHeidenhain(NcWriterState& st, std::string_view target);

}  // namespace pelo
