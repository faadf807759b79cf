#pragma once
// The least form of platform routines that start-up, the command loop and
// the shutdown call but whose own work is built elsewhere: the
// window caption. Each does only what its callers rely
// on until its owner replaces it. The view's tracking, zoom, progress and
// world mapping are the view's own (included here for the callers).
#include <cstdint>

#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

// Sets the caption of the main window.
void UpdateWindowTitle(int version);

}  // namespace pelo
