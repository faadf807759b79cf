#include "shell/state_reset.h"

#include "platform/state_reset.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/command_table_state.h"
#include "shell/menu_blocks.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "shell/startup.h"
#include "shell/startup_state.h"
#include "shell/workflow_state.h"

namespace pelo {

void ResetShellState() {
  RestoreStartValues<CommandChosen, LoopStarted, ViewButtonState,
                     WorkflowStep>();                      // command_loop_state.h
  RestoreStartValues<MenuBar, PanelNextSlot, SideMenu>();  // menu_state.h
  RestoreStartValues<HoverHintNow, IconPanel, LastMenuHintId, LogoX, MenuBarRightEdge,
                     MenuStatusIcons, MenusDirty, PaletteButtonAltX,
                     ScreenBuilt>();                   // menu_state.h
  RestoreStartValues<MenuTextFileRec, StartFolder>();  // startup_state.h
  RestoreStartValues<CommandTable>();                  // command_table_state.h
  RestoreStartValues<WorkflowServiceSlots>();          // workflow_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetShellState);

}  // namespace pelo
