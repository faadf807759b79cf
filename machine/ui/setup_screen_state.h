#pragma once
// What the machine set-up screen needs of the shell's menus, filled by the
// shell at start-up. An empty slot does nothing; with an empty command
// chooser the screen's loop ends at once, as after a header command.
#include <string>

namespace pelo {

struct SetupScreenMenuSlots {
  void (*menuSwitchTo)(int block) = nullptr;
  // Waits until the user chooses a command; the number is in CommandNumber.
  void (*runMenuUntilCommand)() = nullptr;
  void (*setSideMenuItemValue)(int item, const std::string& text) = nullptr;
  void (*setSideMenuItemEnabled)(int item, int enabled) = nullptr;
  void (*fillSideMenuBackground)() = nullptr;
  // Draws the menus of the current block again in the user's menu mode.
  void (*redrawMenus)() = nullptr;
};

inline SetupScreenMenuSlots MachineSetupMenus;

}  // namespace pelo
