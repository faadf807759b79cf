#pragma once
// The view's tracking, zoom, progress and world mapping are the view's own
// (included here for the callers).
#include <cstdint>

#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

