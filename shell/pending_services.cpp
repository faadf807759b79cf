#include "shell/pending_services.h"

#include <cstdio>

#include "platform/main_window.h"
#include "platform/view_cursor.h"
#include "reliefmill/pending_services.h"
#include "shell/command_loop.h"

namespace pelo {

void SetMenuFlags(std::uint8_t flags) {
  MenuStateFlags = flags;
}
void ClearMenuTables() {}
void EnsureMenuTables() {}
void PanelLayoutInit() {}
void PanelBuild(int group, bool) {
  CurrentPanelGroup = static_cast<std::int16_t>(group);
}
void MenuSwitchTo(int block) {
  if (block >= 0) CurrentSideMenuBlock = static_cast<std::int16_t>(block);
}
void MenuBarLoad(int) {}
void SideMenuLoad(int) {}
void MarkMenusDirty() {}
void MenusRepaintIfDirty() {}
void FreeMenuTables() {}
void FillSideMenuBackground() {}
void ShowActivityIcon(int) {}
void ReleaseToolbarButtons() {}
void DrawViewButton(int, bool) {}
void DrawNamedButton(const char*, bool) {}
void CloseMenuHints() {}
void RestartHintTimer() {}
void ResetHoverHint() {}
void RedrawSideMenuItemPlain() {}
void UpdateLayer3DFlag() {}

bool MenuBarTrack() {
  return false;
}

bool SideMenuAndPanelTrack() {
  // The items stand one below the other, 17 pixels apart, from 19 pixels
  // below the top of the side panel (where the hotkeys put the cursor).
  if (!SidePanelRect.shown || CrossX < SidePanelRect.left || CrossX > SidePanelRect.right ||
      CrossY < SidePanelRect.top)
    return false;
  const int index = (CrossY - SidePanelRect.top - 11) / 17;
  if (MouseButtonsLeftClick() && index >= 0 && index < static_cast<int>(SideMenuItems.size())) {
    const SideMenuItem& item = SideMenuItems[static_cast<std::size_t>(index)];
    ChooseCommand(item.enabled ? item.command : 0);
  }
  return true;
}

bool LegendTrack() {
  return false;
}

void SetExamplesFolder() {}
void InitReliefMillingDefaults() {}
void GuidedNavigation(bool, int) {}
void OpenReliefSource(bool) {}
void RunReliefMillingStep(bool singleTool) {
  if (singleTool)
    ReliefMillingSingleTool();
  else
    ReliefMillingThreeTools();
}
void SettingsDialog() {}
void DisplayOptionsDialog() {}
void ShowAboutBox() {}
std::string GetVersionText() {
  return "V7.036";
}
bool ShowProgramHelpMenu() {
  return false;
}

void ShellRealToStr(int width, int decimals, std::string& text, double value) {
  char buf[64];
  if (value == 0) value = 0;  // no "-0"
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  text = buf;
}

}  // namespace pelo
