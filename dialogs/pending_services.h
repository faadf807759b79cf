#pragma once
// The least form of the dialog toolkit routines that start-up, the command
// loop and the shutdown call, until the toolkit is built: the message area,
// the open panels and the toolbar of the view.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/form_state.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/view_toolbar.h"

namespace pelo {

void RepaintMessageArea(int line);
void RepaintCoordinateField();

}  // namespace pelo
