#pragma once
// The least form of the shell's settings dialogs
// that start-up and the command loop call, until they are built. The menus themselves are
// shell/menu_screen.h.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/menu_screen.h"

namespace pelo {

void SettingsDialog();
void DisplayOptionsDialog();

}  // namespace pelo
