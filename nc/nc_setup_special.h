#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The set-up block of the robot, isel, Cobalm, Kuhlmann and HALVEK formats;
// false (and nothing written) for a dialect of another family.
bool WriteNcSpecialSetup(NcWriterState& st);

}  // namespace pelo
