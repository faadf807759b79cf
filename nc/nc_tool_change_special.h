#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool change of the isel, Eckelmann, Spinner, lathe, robot and special
// formats. Returns true when the sequence ended with its own approach (or a
// positioning that stands for it); the lathe and FlexiCAM sequences leave the
// approach to the frame.
bool NcToolChangeSpecial(NcWriterState& st, std::string_view target);

}  // namespace pelo
