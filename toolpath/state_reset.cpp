#include "toolpath/state_reset.h"

#include "platform/state_reset.h"
#include "toolpath/bitmap_trace_state.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_error_state.h"

namespace pelo {

namespace {

void RestoreToolpathStartValues() {
  RestoreStartValues<PathErrorCommandNumber>();                      // path_compute_error.h
  RestoreStartValues<BitmapTraceFreeDisk, BitmapTraceFreeMemory>();  // bitmap_trace_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreToolpathStartValues);

}  // namespace

void ResetToolpathState() {
  RestoreToolpathStartValues();
}

}  // namespace pelo
