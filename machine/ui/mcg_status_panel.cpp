#include "machine/ui/mcg_status_panel.h"

#include "dialogs/buttons.h"
#include "dialogs/panels.h"
#include "machine/mcg_state.h"

namespace pelo {
namespace {

// The one status window; its saved screen area is held while it is open.
Panel StatusPanel;

void OpenPanel(int x1, int y1, int x2, int y2) {
  StatusPanel = Panel{};
  StatusPanel.x1 = static_cast<std::int16_t>(x1);
  StatusPanel.y1 = static_cast<std::int16_t>(y1);
  StatusPanel.x2 = static_cast<std::int16_t>(x2);
  StatusPanel.y2 = static_cast<std::int16_t>(y2);
  StatusPanel.rows = static_cast<std::uint16_t>(LinesForHeight(y2 - y1));
  PanelOpen(StatusPanel);
  // The face in the grey of the text cells the rows are written in.
  FillBoxRGB(x1, y1, x2, y2, kButtonGreyRGB);
  DrawRaisedFrame(x1, y1, x2, y2);
  DrawCaptionBar(x1, y1, x2, y1 + 24, 1,
                 "MCG-\xDC"
                 "bertragung");
}

void ClosePanel() {
  PanelClose(StatusPanel);
}

}  // namespace

void InstallMcgStatusPanel() {
  McgStatusWindow.open = OpenPanel;
  McgStatusWindow.close = ClosePanel;
}

}  // namespace pelo
