/*
 * Defines both dialogs with empty bodies, so a call returns at once without effect.
 */
#include "shell/pending_services.h"

#include <cstdio>

#include "platform/main_window.h"
#include "platform/view_cursor.h"
#include "reliefmill/pending_services.h"
#include "shell/command_loop.h"

namespace pelo {

void SettingsDialog() {}
void DisplayOptionsDialog() {}

}  // namespace pelo
