#include "dialogs/pending_services.h"

namespace pelo {

void ClearMessageAreaIdle() {}
void ClearMessageArea() {}
void ShowMessageLine(int, std::string_view, int, int) {}
void RepaintMessageArea(int) {}
void RepaintCoordinateField() {}
void RepaintPanels() {}
void DrawToolbar() {}
void ResumePickMode() {}
bool ToolbarButtonRect(std::string_view, std::int16_t&, std::int16_t&, std::int16_t&,
                       std::int16_t&) {
  return false;
}
void ShowHelpIfRequested(int) {}
void ShowHelpForCurrentCommand() {}
void EditTextFileIfExists(const std::string&) {}

}  // namespace pelo
