#pragma once
// The least form of the shell's menus, icon panel, guided workflow, settings
// dialogs, about box and help menu that start-up and the command loop call,
// until they are built. The side menu keeps a plain table of items (caption,
// hotkey, command number) that its loader will fill from the menu text file.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

// 1 side menu, 2 icon panel, 3 both (settings section 3 byte 63).
inline std::uint8_t MenuMode = 2;
// Bit 0 menu bar active, bit 1 pick buttons of the view toolbar, bit 2
// relief mode.
inline std::uint8_t MenuStateFlags = 0;
inline std::uint8_t ScreenBuilt = 0;
inline std::int16_t LastMenuHintId = -1;
inline std::int16_t CurrentSideMenuBlock = 0;
inline std::int16_t CurrentPanelGroup = 0;
inline bool IconPanelActive = false;

struct SideMenuItem {
  std::string caption;
  std::uint8_t hotkey = 0;  // upper-case letter, 0 none
  std::uint16_t command = 0;
  bool enabled = true;
};
inline std::vector<SideMenuItem> SideMenuItems;
// Hotkey letters of the 25 menu-bar headers and their x positions.
inline std::uint8_t MenuBarHotkeys[25] = {};
inline std::int16_t MenuBarHeaderX[25] = {};

void SetMenuFlags(std::uint8_t flags);
void ClearMenuTables();
void EnsureMenuTables();
void PanelLayoutInit();
void PanelBuild(int group, bool repaint);
void MenuSwitchTo(int block);
void MenuBarLoad(int block);
void SideMenuLoad(int block);
void MarkMenusDirty();
void MenusRepaintIfDirty();
void FreeMenuTables();
void FillSideMenuBackground();
void ShowActivityIcon(int busy);
void ReleaseToolbarButtons();
void DrawViewButton(int number, bool pressed);
void DrawNamedButton(const char* name, bool pressed);
void CloseMenuHints();
void RestartHintTimer();
void ResetHoverHint();
void RedrawSideMenuItemPlain();
void UpdateLayer3DFlag();
// Hit tests of the menus. Each returns true when the cursor was on it and
// chooses a command by calling ChooseCommand.
bool MenuBarTrack();
bool SideMenuAndPanelTrack();
bool LegendTrack();

void SetExamplesFolder();
void InitReliefMillingDefaults();
void GuidedNavigation(bool singleTool, int helpTopic);
void OpenReliefSource(bool singleTool);
void RunReliefMillingStep(bool singleTool);
void SettingsDialog();
void DisplayOptionsDialog();
void ShowAboutBox();
std::string GetVersionText();
bool ShowProgramHelpMenu();

// Numbers as the program shows and logs them: fixed-point with the given
// decimals, right-aligned to width when shorter.
void ShellRealToStr(int width, int decimals, std::string& text, double value);

}  // namespace pelo
