#include "toolpath/state_reset.h"

#include "platform/state_reset.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_error_state.h"

namespace pelo {

void ResetToolpathState() {
  RestoreStartValues<PathErrorCommandNumber>();  // path_compute_error.h
}

}  // namespace pelo
