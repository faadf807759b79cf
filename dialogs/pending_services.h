#pragma once
// The least form of the dialog toolkit routines that start-up, the command
// loop and the shutdown call, until the toolkit is built: the message area,
// the open panels, the toolbar of the view, help and the text editor.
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
void ShowHelpIfRequested(int commandNumber);
void ShowHelpForCurrentCommand();
void EditTextFileIfExists(const std::string& fileName);
void ShowHelpTopic(int topic);

}  // namespace pelo
