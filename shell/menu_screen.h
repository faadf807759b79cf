#pragma once
// The menus that the program draws itself: the menu bar at the top with its
// status icons and logo, the side menu in the right side panel and the icon
// panel with its tabs and groups below it. They are filled from blocks of
// the menu text file; the chooser of the command loop calls their tracking
// once per pass, and a click chooses a command number.
#include <array>
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/session_state.h"
#include "shell/menu_blocks.h"

namespace pelo {

inline constexpr int kPanelMarkerRows = 20;

struct IconPanelState {
  std::array<ScreenRect, kPanelSlots + 1> rects{};  // 1 to 120
  std::string title;                                // up to 19 characters
  std::uint8_t activeTab = 0;                       // 1 to 5, 0 none
  // 0 none, 1 separator line, 2 dark line, 4 titled group; by row 1 to 19.
  std::array<std::uint8_t, kPanelMarkerRows> markers{};
  std::array<std::string, kPanelMarkerRows> groupTitles{};
  std::int16_t group = 0;
  std::uint8_t active = 0;
  std::int16_t hovered = 0;  // slot under the cursor, 0 none
  std::uint8_t selectionAtDraw = 0;
  std::uint8_t fullRedraw = 0;
};

// The hover hint: kind 0 none, 1 menu bar, 2 side menu, 3 icon panel.
struct HoverHintState {
  std::uint8_t kind = 0;
  std::int32_t id = 0;
  std::uint64_t startMs = 0;
  bool shown = false;
};

// Zeroes the hint and status-icon state and takes the menu mode from the
// settings (run once at start-up).
void MenuModuleInit();

void MenuBarLoad(int block);
void MenuBarDraw();
void MenuBarDrawHeader(int header, bool highlighted);
// True when the cursor is on the menu bar.
bool MenuBarTrack();

void MenuSwitchTo(int block);
void SideMenuDraw();
void SideMenuDrawItem(int item, bool highlighted);
void SetSideMenuItemEnabled(int position, int flag);
void SetSideMenuItemValue(int position, const std::string& s);
void FillSideMenuBackground();
// The side menu's rectangle with its bottom at top + item count * 17 + 36.
ScreenRect SideMenuRect();
void SetMenuFlags(std::uint8_t flags);
void MenusRepaintIfDirty();
void MarkMenusDirty();
// Draws the hovered side-menu item plain and forgets it.
void RedrawSideMenuItemPlain();

void PanelLayoutInit();
void PanelBuild(int group, bool openSideMenu);
void PanelSetGroup(int group);
void PanelOpenGroupMenu(int header);
void PanelMarkGroup(std::uint8_t marker);
void PanelAddGroupTitle(const std::string& title);
void PanelAddExitOrEnd();
void IconPanelDraw();
// The group of the icon panel that shows side-menu block n, -1 none.
int PanelGroupOfBlock(int block);

// One pass of the chooser over side menu and icon panel; true when the
// cursor was on them.
bool SideMenuAndPanelTrack();
// Draws the hovered icon-panel slot at rest again; no slot is hovered then.
void PanelUnhover();
// True when the cursor is on one of the menus of the current mode.
bool CursorOnMenus();
// The place that a hotkey clicks: Alt letters (bit 7 set) the menu-bar
// header, other codes the side-menu item with that hotkey. False when none
// has it.
bool FindMenuHotkey(std::uint8_t code, std::int16_t& x, std::int16_t& y);

void HoverHint(int kind, std::int32_t id);
void HintTimerReset();
// The hover hint with (0, 0): closes a shown hint.
void ResetHoverHint();
// Closes the layer hint and the button hint.
void CloseMenuHints();
// The legend strip: a left click chooses 7927, otherwise the layer hint
// follows the cursor. True when the cursor is on the legend.
bool LegendTrack();
void LayerHintTrack();
void LayerHintClose();
void ButtonHintsTrack();
void ButtonHintClose();

void ResetViewButton5();
void UpdateLayer3DFlag();
void ShowActivityIcon(int busy);

}  // namespace pelo

// The state this header's routines keep, which needs the types above.
#include "shell/menu_state.h"
