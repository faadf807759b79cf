#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The set-up block of the Siemens controllers, the Spinner lathes with
// driven tools and the Mazak lathe; false (and nothing written) for a
// dialect of another family.
bool WriteNcSiemensSetup(NcWriterState& st);

}  // namespace pelo
