/*
 * Shows a character set as three rows of text cells and lets the user pick one code by key or
 * mouse. CharacterChooserPage builds the line of characters once, then loops over input; a key
 * that does not end the loop redraws the rows, the label and the large preview for the current
 * code. The code is clamped on entry and the key handling keeps it within 32 to 255, which the
 * lookups into the 224-character line rely on. The preview goes through a temporary path file that
 * is written, closed and then drawn.
 */
#include "vector/ui/character_chooser.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"
#include "vector/font_state.h"
#include "vector/hze_font.h"
#include "vector/ui/glyph_preview.h"
#include "vector/zei_file.h"

namespace pelo {
namespace {

constexpr int kFirstCode = 32, kLastCode = 255;
constexpr int kLineLength = 224;
constexpr int kRowLength = 75;
constexpr int kPanelRight = 705, kPanelBottom = 66;
// The empty button at the right end, where the large preview is drawn.
constexpr int kButtonLeft = 616;
// The label of the current character starts in this text cell column of row 0.
constexpr int kLabelColumn = 49;
// The font chooser writes its preview under the same name, so the contents last only until the
// next preview of either.
constexpr const char* kPreviewFile = "VekAR2.TMP";
// Font units shown over the preview's height, and the baseline above its
// bottom.
constexpr double kPreviewUnits = 18.0;
constexpr double kPreviewBaseline = 5.0;

struct Page {
  int type = kChooseFontCharacter;
  std::string fontName;
  std::string line;  // kLineLength characters, a blank where no glyph exists
};

// Position i stands for code 32 + i. A ZEI set is asked by position and has only the first 100, so
// its codes end at 131; the rest stay blank.
std::string BuildLine(int type) {
  std::string line(kLineLength, ' ');
  for (int i = 0; i < kLineLength; ++i) {
    const int code = kFirstCode + i;
    const bool shown =
        type == kChooseZeiCharacter ? i < 100 && ZeiGlyphPresent(i) : GlyphPresent(code);
    if (shown) line[i] = static_cast<char>(code);
  }
  return line;
}

// The first 20 characters of the current font's description.
std::string FontDescription() {
  const std::uint8_t* text = HzeHeader + kHzeDescriptionOffset;
  // The first byte holds the length of the text that follows it, and the cap keeps the header row
  // short.
  const std::size_t length = std::min<std::size_t>(text[0], 20);
  return std::string(reinterpret_cast<const char*>(text + 1), length);
}

void DrawHeaderRow(const Page& p) {
  TextCellOut(1, 0, "Zeichensatz:" + p.fontName, kColorWhite, kColorBlack, false);
  if (p.type == kChooseFontCharacter)
    TextCellOut(26, 0, "'" + FontDescription() + "'", kColorWhite, kColorBlack, false);
}

// Writes all three rows again before marking one cell, which also removes the mark of the previous
// code.
void DrawRows(const Page& p, int code) {
  // The line padded to the three full rows.
  std::string cells = p.line + std::string(3 * kRowLength - kLineLength, ' ');
  for (int row = 1; row <= 3; ++row)
    TextCellOut(1, row, cells.substr((row - 1) * kRowLength, kRowLength), kColorWhite, kColorBlack,
                false);
  int col = 0, row = 0;
  CharacterChooserCell(code, col, row);
  const char shown = p.line[code - kFirstCode];
  TextCellOut(col, row, std::string(1, shown), kColorWhite, kColorBlack, true);
}

// Renders the code with the current engraving font into the preview file and
// draws it into the button, the width of its advance in the button's corner.
void DrawPreview(int code) {
  DrawButton(kButtonLeft, 0, kPanelRight, kPanelBottom, "");
  const int x1 = kButtonLeft + 3, x2 = kPanelRight - 3, y1 = 3, y2 = kPanelBottom - 3;
  // The preview is 60 pixels high, from 3 to 63, so 18 font units give about 3.33 pixels per unit.
  const double scale = (y2 - y1) / kPreviewUnits;
  const double advance = GlyphAdvance(code);
  std::int16_t slot = 0;
  // Without the file the button stays empty and no width is shown.
  if (DatOpen(kPreviewFile, kDatPathCreate, slot) == 0) return;
  GlyphRenderParams params{};
  params.Slot = slot;
  params.Code = static_cast<std::uint16_t>(code);
  // Centres the advance in the button: 83 pixels are about 24.9 units, so an advance of 10 starts
  // at about 7.45. A wider advance than 24.9 starts left of the edge.
  params.X = static_cast<float>(((x2 - x1) / scale - advance) / 2);
  params.Y = static_cast<float>(kPreviewBaseline);
  params.Size = 1;
  params.WidthFactor = 1;
  RenderGlyph(params);
  DatClose(slot);

  DrawGlyphPreviewFile(kPreviewFile, x1, y2, scale);

  char width[32];
  std::snprintf(width, sizeof width, ">%.2f", advance);
  SetColor(0);
  TextOutTahoma(x1 + 1, y1, width);
}

void DrawLabel(int code) {
  char number[8];
  std::snprintf(number, sizeof number, "#%3d", code);
  const std::string shown =
      code == kFirstCode ? std::string("\"SPACE\"") : "\"" + std::string(1, char(code)) + "\"";
  const std::string label = std::string(number) + "  " + shown + " " + GetMessageText(4, -40);
  const int x = 8 * kLabelColumn;
  SetFillStyle(1, kColorWhite);
  SetColor(kColorWhite);
  // Labels differ in length, so the old one is painted over first.
  DrawBox(x, 4, kButtonLeft - 2, 19);
  SetColor(kColorBlack);
  TextOutTahoma(x, 4, label);
}

void DrawCurrent(const Page& p, int code) {
  DrawRows(p, code);
  DrawLabel(code);
  DrawPreview(code);
}

}  // namespace

void CharacterChooserCell(int code, int& col, int& row) {
  // Code 107 has index 75 and lands in row 2, column 1; code 255 has index 223 and lands in row 3,
  // column 74. Codes outside the range take the nearest end.
  const int index = std::clamp(code, kFirstCode, kLastCode) - kFirstCode;
  row = 1 + index / kRowLength;
  col = 1 + index % kRowLength;
}

int CharacterChooserStep(int code, std::uint8_t scan) {
  switch (scan) {
    case kScanLeft:
      return std::max(kFirstCode, code - 1);
    case kScanRight:
      return std::min(kLastCode, code + 1);
    case kScanUp:
    case kScanPgUp:
      // A step up is one full row and stops at the first code: 110 goes to 35, while 106 and
      // anything below it goes to 32.
      return code > kFirstCode + kRowLength - 1 ? code - kRowLength : kFirstCode;
    case kScanDown:
    case kScanPgDn:
      // Down from 179 gives 254; from 180 on the result is 255, so the code cannot leave the last
      // row.
      return code > kLastCode - kRowLength - 1 ? kLastCode : code + kRowLength;
    case kScanHome:
      return kFirstCode;
    case kScanEnd:
      return kLastCode;
    default:
      return code;
  }
}

int CharacterChooserPage(int type, const std::string& fontName, int& code) {
  HideCursor();
  Page page;
  page.type = type;
  page.fontName = fontName;
  page.line = BuildLine(type);

  Panel panel;
  panel.x1 = 0;
  panel.y1 = 0;
  panel.x2 = kPanelRight;
  panel.y2 = kPanelBottom;
  panel.rows = static_cast<std::uint16_t>(kPanelBottom / 16 + 1);
  PanelOpen(panel);
  SetFillStyle(1, kColorWhite);
  SetColor(8);
  DrawBox(panel.x1, panel.y1, panel.x2, panel.y2);
  DrawHeaderRow(page);

  code = std::clamp(code, kFirstCode, kLastCode);
  DrawCurrent(page, code);
  // A button still held on entry must not count as a choice.
  WaitMouseUp();

  int result = 0;
  while (result == 0) {
    PollMouse();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons != 0) {
      // Any other value, such as two buttons at once, cancels.
      result = buttons == 2 ? kChooserAccepted : buttons == 1 ? kChooserMiddle : kChooserCancelled;
      WaitMouseUp();
      break;
    }
    if (ViewState == 1) {
      result = kChooserCancelled;
      break;
    }
    if (!KeyPressed()) {
      DialogWait();
      continue;
    }
    const std::uint8_t key = ReadKey();
    int next = code;
    if (key == kEnter) {
      result = kChooserAccepted;
    } else if (key == kEsc) {
      result = kChooserCancelled;
    } else if (key == 0) {
      // A zero byte announces an extended key whose scan code is read next. If none is waiting,
      // scan code 0 leaves the character as it is.
      next = CharacterChooserStep(code, KeyPressed() ? ReadKey() : 0);
    } else if (key > 31) {
      // A printable key jumps straight to its own character; the test above keeps codes below 32
      // out of the line lookup.
      next = key;
    }
    if (result == 0) {
      code = next;
      DrawCurrent(page, code);
    }
  }
  // The middle button keeps the code, so the caller has to tell it from an acceptance by the
  // result.
  if (result == kChooserCancelled) code = 0;
  PanelClose(panel);
  return result;
}

}  // namespace pelo
