#pragma once
// What the menus remember between two commands: the menu bar and side
// menu records, the panel slots, the icon panel and its command icons, the
// hover hint and the state of the screen they are drawn on.
#include <cstdint>

#include "shell/command_icons.h"
#include "shell/menu_blocks.h"
#include "shell/menu_screen.h"

namespace pelo {

// The shared table of the menus, built on first use and freed at shutdown
// (FreeMenuTables); null while it is not built.
inline CommandIconEntry* CommandIconTable = nullptr;

inline MenuBarRecords MenuBar;
inline SideMenuTables SideMenu;
inline PanelSlot* PanelSlots = nullptr;
// The next slot to fill, 1 to 121.
inline int PanelNextSlot = 1;

// Set by start-up once the screen is built; until then menu mode 2 also
// shows the side menu and the icon panel is not drawn.
inline std::uint8_t ScreenBuilt = 0;
// Bits: 0 the current layer holds 3D records, 1 layer icon shown, 2 activity
// icon shown, 3 W-layer icon shown, 4 P-layer icon shown.
inline std::uint8_t MenuStatusIcons = 0;
inline std::uint8_t MenusDirty = 0;
// The right edge of the menu bar left of the status icons.
inline std::int16_t MenuBarRightEdge = 0;
// The logo's x, 0 when it is not shown; a second place of the palette
// button (0 none).
inline std::int16_t LogoX = 0;
inline std::int16_t PaletteButtonAltX = 0;
// The last button hint shown, -1 none.
inline std::int16_t LastMenuHintId = -1;
inline IconPanelState IconPanel;
inline HoverHintState HoverHintNow;

}  // namespace pelo
