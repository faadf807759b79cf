/*
 * Small dialog pieces that draw straight onto the screen. The letter field and the button message
 * box run loops of their own until a key or mouse button settles the result, while the panel, text
 * and coordinate helpers do their work once and return. Answers go back through reference
 * parameters. The message box saves what it covers by opening a panel and closes it again; the
 * pairs panel does not. Both modal loops first wait for the mouse button to be released, so the
 * click that started them is not taken as the answer.
 */
#include "dialogs/key_menus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

// Only these capitals mean yes; a small j, a blank or 0 counts as no.
bool IsYes(char letter) {
  return letter == 'J' || letter == 'O' || letter == 'Y';
}

// Rounds up to whole cells of 8 pixels: 8 pixels need 1 cell, 9 need 2.
int CellsFor(int pixels) {
  return (pixels + 7) / 8;
}

}  // namespace

void YesNoText(char letter, std::string& text) {
  text = "   " + GetMessageText(IsYes(letter) ? 100 : 101, 5);
}

float YesNoToReal(char letter) {
  return IsYes(letter) ? 1.0f : 0.0f;
}

void AskYesNoList(int x, int y, const std::string& title, char& answer) {
  SelectionList list;
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(x);
  list.y = static_cast<std::int16_t>(y);
  list.title = title;
  list.captions[0] = GetMessageText(100, -39);
  list.iconNames[0] = "OK";
  list.captions[1] = GetMessageText(101, -39);
  list.iconNames[1] = "Abbruch";
  ShowSelectionList(list);
  // The list counts its entries from 1, so 1 is captions[0]. Any other value leaves the caller's
  // answer alone.
  if (list.chosen == 1) answer = 'J';
  if (list.chosen == 2) answer = 'N';
}

void DateTimeText(std::string& text) {
  std::string date, time;
  DateString(date);
  TimeString(time);
  text = date + time;
}

void EditLetterChoiceField(char& letter, const LetterChoices& choices, int col, int row,
                           std::uint8_t& code) {
  // J stands for yes inside the field. A typed O is turned into J below in the same way, so an
  // entry under O in the choices is never selected.
  if (letter == 'O') letter = 'J';
  auto textOf = [&](char l) -> std::string {
    // Unused slots of the table carry letter 0. The test for c != 0 keeps a letter of 0 from
    // matching such a slot, so it shows as a blank.
    for (const auto& [c, t] : choices)
      if (c == l && c != 0) return t;
    return " ";
  };
  auto known = [&](char l) {
    return std::any_of(choices.begin(), choices.end(),
                       [l](const auto& p) { return p.first == l && l != 0; });
  };
  // A letter that is not in the table becomes 0 at once, and it stays 0 if the user leaves without
  // choosing.
  if (!known(letter) && letter != ' ') letter = 0;
  // The field is as wide as the longest text. Shorter texts are padded to it, so a new choice
  // fully covers the one shown before.
  int width = 1;
  for (const auto& p : choices) width = std::max<int>(width, static_cast<int>(p.second.size()));
  auto show = [&](ColorCode back, ColorCode fore) {
    std::string s = textOf(letter);
    s.resize(static_cast<std::size_t>(width), ' ');
    TextCellOut(col, row, s, back, fore, false);
  };
  show(kColorBlack, kColorWhite);
  code = 0;
  WaitMouseUp();
  while (code == 0) {
    std::uint8_t key = 0;
    // NextFieldKey either delivers a key or sets code; in the second case the loop condition ends
    // the field.
    if (!NextFieldKey(code, key)) continue;
    if (key == 'O') key = 'J';
    if (key == ' ' || known(static_cast<char>(key))) {
      letter = static_cast<char>(key);
      show(kColorBlack, kColorWhite);
    }
  }
  // The colours change back to mark the field as inactive. Leaving with Esc does not bring back
  // the earlier letter.
  show(kColorWhite, kColorBlack);
}

void ShowButtonMessageBox(const std::string& title, const std::string& text,
                          const std::string& caption1, const std::string& icon1,
                          const std::string& caption2, const std::string& icon2,
                          const std::string& caption3, const std::string& icon3, int resultF1,
                          int resultF2, int& result) {
  std::vector<std::string> lines;
  std::string current;
  // The index runs one past the end so that the last line is stored without a closing line break.
  // For "A", CR, LF, "B" the CR stores A and skips the LF, and i = 4 stores B. Empty lines are
  // dropped.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (!current.empty()) lines.push_back(current.substr(0, 80));
      current.clear();
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    } else {
      current += text[i];
    }
  }
  if (lines.size() > 6) lines.resize(6);
  // Leaves before the panel is opened or the cursor changed, so there is nothing to undo here.
  if (lines.empty()) return;
  const std::string shownTitle = title.substr(0, 29);
  const std::string captions[3] = {caption1.substr(0, 16), caption2.substr(0, 16),
                                   caption3.substr(0, 16)};
  const std::string icons[3] = {icon1, icon2, icon3};
  // All three buttons get the width of the widest caption, with 16 pixels more where it has an
  // icon. For 60 pixels this gives CellsFor(76) = 10 cells each, and the box gets at least 3 * 10
  // + 4 = 34 cells.
  int buttonPx = 0;
  for (int i = 0; i < 3; ++i)
    buttonPx = std::max(buttonPx, TextWidthUI(captions[i]) + (icons[i].empty() ? 0 : 16));
  const int buttonCells = CellsFor(buttonPx + 16);
  int boxCells = CellsFor(TextWidthUI(shownTitle) + 24);
  for (const std::string& l : lines) boxCells = std::max(boxCells, CellsFor(TextWidthUI(l) + 16));
  boxCells = std::max(boxCells, 3 * buttonCells + 4);

  const int n = static_cast<int>(lines.size());
  const int centreX = (ViewRect.left + ViewRect.right) / 2;
  const int middle = (ViewRect.top + ViewRect.bottom) / 2;
  Panel p;
  p.x1 = static_cast<std::int16_t>(std::max(0, centreX - 4 * boxCells));
  p.x2 = static_cast<std::int16_t>(p.x1 + 8 * boxCells);
  // With two lines the box runs from middle - 63 to middle + 62, so rows becomes 125 / 16 + 1 = 8.
  p.y1 = static_cast<std::int16_t>(std::max(0, middle - 8 * n - 47));
  p.y2 = static_cast<std::int16_t>(middle + 8 * n + 46);
  p.rows = static_cast<std::uint16_t>((p.y2 - p.y1) / 16 + 1);
  PanelOpen(p);
  DrawButton(p.x1, p.y1, p.x2, p.y2, shownTitle);
  SetColorRGB(MakeRgb(0, 0, 0));
  // Message texts are held in the DOS code page: drawn in the font they were
  // measured in, which shows them converted.
  for (int i = 0; i < n; ++i) TextOutUI(p.x1 + 8, p.y1 + 46 + 16 * i, lines[i]);
  ClickArea areas[4];
  DrawCancelButton(p.x2 - 26, p.y1 + 4, areas[0]);
  const int bw = 8 * buttonCells;
  const int xs[3] = {p.x1 + 8, (p.x1 + p.x2) / 2 - bw / 2, p.x2 - 8 - bw};
  for (int i = 0; i < 3; ++i) {
    // The index of an area is also the result it returns, so the buttons must stay in slots 1 to 3
    // behind the cancel button in slot 0.
    ClickArea& a = areas[i + 1];
    a = {1, static_cast<std::int16_t>(xs[i]), static_cast<std::int16_t>(p.y2 - 32),
         static_cast<std::int16_t>(xs[i] + bw), static_cast<std::int16_t>(p.y2 - 8)};
    if (icons[i].empty())
      IconButton(captions[i], a, kColorFace, kColorBlack, false);
    else
      DrawIconButton(captions[i], icons[i], a, kColorFace, kColorBlack, false);
  }
  // The text cannot be empty here, because at least one line was cut from it.
  if (text.back() == '!' || text.back() == '?') SignalEvent();
  const std::uint8_t savedCursor = CursorType;
  SetArrowCursor();
  WaitMouseUp();
  bool done = false;
  while (!done) {
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      // A left press outside the four areas has no effect, and the loop goes on.
      for (int i = 0; i < 4 && !done; ++i) {
        if (MouseInRect(areas[i])) {
          result = i;
          done = true;
        }
      }
    } else if (buttons == 4 || buttons == 6) {
      result = 0;
      done = true;
    } else if (ViewKey == 59) {
      result = resultF1;
      done = true;
    } else if (ViewKey == 60 || buttons == 1) {
      // F2 arrives as the middle button through the view's key handler.
      result = resultF2;
      done = true;
    }
    if (!done) DialogWait();
  }
  // Waits for the release so that the same press is not seen by whatever reads the mouse next.
  WaitMouseUp();
  HideCursor();
  CursorType = savedCursor;
  PanelClose(p);
}

void ShowInfoPairsPanel(const InfoPairs& pairs) {
  // Counted first because the frame height depends on it: three pairs give 7 rows and a height of
  // 16 * 7 - 11 = 101 pixels. The drawing loop skips by the same test, so empty pairs leave no
  // gap.
  int shown = 0;
  for (const auto& [label, value] : pairs)
    if (!label.empty() || !value.empty()) ++shown;
  const int rows = 4 + shown;
  const int x1 = ViewRect.left, y1 = ViewRect.top;
  DrawButton(x1, y1, x1 + 320, y1 + 16 * rows - 11, GetMessageText(2674, -39));
  // The view's top is rounded down to a text row before the offset is added: a top of 50 gives 48
  // + 48 = 96.
  int y = ViewRect.top / 16 * 16 + 48;
  for (const auto& [label, value] : pairs) {
    if (label.empty() && value.empty()) continue;
    SetColorRGB(MakeRgb(0, 0, 0));
    TextOutSmallSized(x1 + 8, y, label, 7, 12);
    SetColor(1);
    TextOutSmallSized(x1 + 216, y, value, 7, 12);
    y += 16;
  }
}

void SetDrawMode2(int op, int colour) {
  SetDrawMode(op, static_cast<ColorCode>(colour));
}
void ScreenMoveTo2(int x, int y) {
  ScreenMoveTo(x, y);
}
void ScreenLineTo2(int x, int y) {
  ScreenLineTo(x, y);
}
void DrawPicture8Twin(int x, int y, const std::uint8_t* picture) {
  DrawPicture8(x, y, picture);
}
void ProgressStart2(std::int32_t total) {
  ProgressStart(total);
}
void ProgressStartStage2(std::int32_t total) {
  ProgressStartStage(total);
}
void ProgressStep2(std::int32_t position) {
  ProgressStep(position);
}
void WorldMoveTo2(float x, float y) {
  WorldMoveTo(x, y);
}
void WorldLineTo2(float x, float y) {
  WorldLineTo(x, y);
}
void DrawSquareMarker2(int size, float x, float y) {
  DrawSquareMarker(size, x, y);
}

int WorldYToScreenY(float y) {
  // Screen rows grow downwards, so the scaled height is taken from the bottom edge. With bottom
  // 400, WorldMinY 100 and ScaleY 2, a y of 150 lands on row 300.
  return ViewRect.bottom - static_cast<int>(std::nearbyint((double(y) - WorldMinY) * ScaleY));
}

void DrawReliefRowSpan(float originX, float stepX, int colFrom, int colTo, int screenY) {
  // Works in double so that large world coordinates lose no digits in the subtraction. With
  // originX 10, stepX 5, WorldMinX 5 and ScaleX 2, column 3 lies (10 - 5 + 15) * 2 = 40 pixels
  // right of the view's left edge.
  auto screenX = [&](int column) {
    return ViewRect.left + static_cast<int>(std::nearbyint(
                               (double(originX) - WorldMinX + double(column) * stepX) * ScaleX));
  };
  SetPenColor(7);
  DrawLine(screenX(colFrom), screenY, screenX(colTo), screenY);
}

}  // namespace pelo
