#pragma once
// The frame of dialogs with several pages: a centred panel with a title
// bar, a cancel button, up to six tabs and a content area for the caller's
// page. The frame draws the tabs and tells which one the user clicked.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/panels.h"

namespace pelo {

struct TabDialog {
  std::string title;
  std::array<std::string, 6> tabCaptions;  // the tabs end at the last non-empty one
  ClickArea cancelArea;
  std::array<ClickArea, 6> tabAreas;
  Panel panel;
  std::int16_t contentX1 = 0, contentX2 = 0, contentY1 = 0, contentY2 = 0;
  std::uint8_t lastTab = 0;
  std::uint8_t currentTab = 0;  // 255 when the user closed the frame
};

constexpr std::uint8_t kTabDialogClosed = 255;

// Lays the frame out on the current screen (no drawing).
void LayOutTabDialog(TabDialog& dialog, std::int16_t& tabTop);
void OpenTabDialog(TabDialog& dialog);
// Waits for one event: a tab clicked, or the frame closed (cancel button,
// right button, Esc, N or F1).
void RunTabDialog(TabDialog& dialog);
void CloseTabDialog();
bool TabDialogIsOpen();

}  // namespace pelo
