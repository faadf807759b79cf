#include "toolpath/state_reset.h"

#include "platform/state_reset.h"
#include "toolpath/bitmap_trace_state.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_error_state.h"

namespace pelo {

void ResetToolpathState() {
  RestoreStartValues<PathErrorCommandNumber>();                      // path_error_state.h
  RestoreStartValues<BitmapTraceFreeDisk, BitmapTraceFreeMemory>();  // bitmap_trace_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetToolpathState);

}  // namespace pelo
