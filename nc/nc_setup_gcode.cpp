#include "nc/nc_setup_gcode.h"

namespace pelo {

// The rows of the G-code controllers come with their own change; until then
// no dialect writes a set-up sequence.
bool WriteNcGcodeSetup(NcWriterState&) {
  return false;
}

}  // namespace pelo
