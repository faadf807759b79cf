/*
 * Edits the NC header lines in the caller's buffer, one line field at a time. The buffer is loaded
 * and drawn whole; then each pass runs the editor on the current line, writes the text back and
 * turns the exit code into a move or the end. Only a confirmed end writes the buffer to the
 * settings.
 */
#include "nc/ui/nc_header_lines_dialog.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/buttons.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

constexpr int kTitleText = 2521;
constexpr int kPanelColumns = 52;
constexpr int kPanelRows = 7;
constexpr int kLineWidth = 50;
constexpr int kTextColumn = 1;

// Line n of the buffer stands in text row n + 1.
int RowOf(int line) {
  return line + 1;
}

}  // namespace

void EditNcHeaderLines(const std::string& title, ParNcUserText& lines) {
  CursorType = 4;
  ParGet(kParNcUserTextSection, &lines, sizeof lines);

  Panel panel;
  ClickArea cancelArea, okArea;
  const std::string caption =
      title + ": " + TrimRight(GetMessageText(kTitleText, -39)).substr(0, 25);
  PanelOpenWithOkCancel(panel, 0, kPanelColumns, kPanelRows, caption, cancelArea, okArea);
  DrawInputFieldBox(panel.x1 + 4, panel.y1 + 28, panel.x2 - 4, panel.y2 - 4, 0);
  for (int n = 1; n <= kNcUserTextLines; ++n) {
    TextCellOut(kTextColumn, RowOf(n), lines.Lines[n - 1].str(), kColorWhite, kColorBlack, false);
  }

  int line = 1;
  std::uint8_t code = 0;
  do {
    std::string text = lines.Lines[line - 1].str();
    EditLine(kTextColumn, RowOf(line), kLineWidth, 0, text, kColorWhite, kColorBlack, code);
    lines.Lines[line - 1].set(text);
    switch (code) {
      case kEditNext:
      case kEditDown:
      case kEditPageDown:
        // Moves stop at the first and last line instead of wrapping round.
        line = std::min(line + 1, kNcUserTextLines);
        break;
      case kEditUp:
      case kEditPageUp:
        line = std::max(line - 1, 1);
        break;
      default:
        break;
    }
    PollPanelClick(8 * kTextColumn, 16 * RowOf(1), 8 * (kTextColumn + kLineWidth),
                   16 * (RowOf(kNcUserTextLines) + 1) - 1, 1, kNcUserTextLines, okArea, cancelArea,
                   line, code);
  } while (code != kEditCancel && code != kEditConfirm);

  PanelClose(panel);
  if (code == kEditConfirm) ParPut(kParNcUserTextSection, &lines, sizeof lines);
}

}  // namespace pelo
