// The panel that shows the tool the operator is to put in, drawn at the
// left of the screen so that the change box in the middle leaves it
// visible, and the one-field form of the tool number.
#include "machine/ui/tool_change_panel.h"
#include "dialogs/form_lines.h"

#include <cmath>

#include "dialogs/buttons.h"
#include "dialogs/input_form.h"
#include "dialogs/panels.h"
#include "machine/tool_change_state.h"
#include "platform/drawing.h"
#include "toolpath/ui/tool_symbol.h"

namespace pelo {
namespace {

Panel ChangePanel;
bool ChangePanelOpen = false;

constexpr int kLeft = 8, kTop = 52, kWidth = 240, kHeight = 300;

void OpenChangePanel(const std::string& title, const ToolRecord& tool) {
  if (ChangePanelOpen) PanelClose(ChangePanel);
  ChangePanel = Panel{};
  ChangePanel.x1 = kLeft;
  ChangePanel.y1 = kTop;
  ChangePanel.x2 = kLeft + kWidth;
  ChangePanel.y2 = kTop + kHeight;
  ChangePanel.rows = kHeight / 16 + 1;
  PanelOpen(ChangePanel);
  ChangePanelOpen = true;
  DrawButton(ChangePanel.x1, ChangePanel.y1, ChangePanel.x2, ChangePanel.y1 + 24, title);
  DrawToolSymbol(static_cast<std::int16_t>(ChangePanel.x1 + 8),
                 static_cast<std::int16_t>(ChangePanel.y1 + 32),
                 static_cast<std::int16_t>(ChangePanel.x2 - 8),
                 static_cast<std::int16_t>(ChangePanel.y2 - 8), tool, 1);
}

void CloseChangePanel() {
  if (!ChangePanelOpen) return;
  PanelClose(ChangePanel);
  ChangePanelOpen = false;
}

std::uint8_t AskToolNumberForm(const std::string& title, const std::string& label,
                               std::int16_t& tool, std::int16_t minimum) {
  InputFormItems items{};
  SetFormLine(items[0], label, IntegerRow(minimum, 99, 2), tool);
  RunInputFormSimple(title, items, 1);
  const int result = FormResult(items);
  if (result != kFormCancelled) tool = static_cast<std::int16_t>(std::lround(items[0].value));
  return static_cast<std::uint8_t>(result);
}

}  // namespace

void InstallToolChangeDialogs() {
  ToolChangeDialogs.openChangePanel = OpenChangePanel;
  ToolChangeDialogs.closeChangePanel = CloseChangePanel;
  ToolChangeDialogs.askToolNumber = AskToolNumberForm;
}

}  // namespace pelo
