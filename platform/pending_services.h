#pragma once
// The least form of platform routines that start-up, the command loop and
// the shutdown call but whose own work is built elsewhere: the undo
// generations and the window caption. The view's tracking, zoom, progress
// and world mapping are the view's own now (included here for the callers).
#include <cstdint>

#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

void UpdateWindowTitle(int version);
void UndoFree();

}  // namespace pelo
