/*
 * Lets the user fill in a panel of labelled lines, one at a time, by keyboard and mouse. The
 * RunInputForm functions prepare the items and call InputFormEngine, which lays out and draws the
 * panel, then loops: edit a line, read the mouse, and turn the exit code into the next line or the
 * end. Line numbers count from 1, the items from 0. The outcome returns inside the items
 * themselves, mainly in items[19]. ViewState is shared state: 2 means a repaint is wanted, and
 * DrawForm clears it. DrawMessagePanel stands apart and draws a picture with texts.
 */
#include "dialogs/input_form.h"
#include "dialogs/form_lines.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"

#include <algorithm>
#include <cmath>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "dialogs/picture_drawing.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// "Erlaubter Bereich:" and "bis", around the limits of a number line.
constexpr int kMsgAllowedRange = 4471, kMsgRangeTo = 4472;

// State of one InputFormEngine call. Title and items are references to the caller's objects, so a
// FormRun must not outlive that call; the two button areas are empty until DrawForm has run.
struct FormRun {
  const std::string& title;
  InputFormItems& items;
  InputFormLayout layout;
  ClickArea okArea, cancelArea;
};

int FieldWidth(const FormRun& f, const InputFormItem& item) {
  return std::min<int>(item.width, f.layout.valueWidth);
}

// Gives the value as shown, at most w characters. EditNumber also starts from this text and reads
// the value back from it, so a number line that is merely passed through ends up with the value
// its text stood for.
std::string ValueText(const InputFormItem& item, int w) {
  std::string s;
  switch (item.kind) {
    case 'A': {
      const int n = static_cast<int>(std::lround(item.value));
      // Choices count from 1; a number outside 1 to 11, or a missing list, shows as blank.
      if (item.choices && n >= 1 && n <= 11) s = item.choices->entries[n - 1].str();
      break;
    }
    case 'B':
      s = GetMessageText(item.value == 1.0f ? 100 : 101, 5);
      break;
    case 'I':
      IntToStrW32(static_cast<std::int32_t>(std::lround(item.value)), w, s);
      break;
    case 'T':
      s = item.text.str();
      break;
    default:
      RealToStr(w, item.decimals, s, item.value);
      break;
  }
  if (static_cast<int>(s.size()) > w) s.resize(w);
  return s;
}

void ShowAtRest(const FormRun& f, int n) {
  const InputFormItem& item = f.items[n - 1];
  const int w = FieldWidth(f, item);
  std::string s = ValueText(item, w);
  // Padding to the full width overwrites what a longer earlier value left in the cells. The
  // colours are the reverse of those used while editing, which marks the active line.
  s.resize(static_cast<std::size_t>(w), ' ');
  TextCellOut(f.layout.fieldCol(w), f.layout.row(n), s, kColorWhite, kColorBlack, false);
}

void DrawForm(FormRun& f) {
  const InputFormLayout& l = f.layout;
  Panel panel = l.panel;
  DrawDialogFrame(panel, f.title, true, f.cancelArea, f.okArea);
  if (l.pictureRows > 0) {
    const int bottom = l.panel.y1 + 29 + 16 * l.pictureRows;
    FillBoxRGB(l.panel.x1 + 6, l.panel.y1 + 29, l.panel.x2 - 6, bottom, MakeRgb(192, 192, 200));
    SetPenRGB(MakeRgb(0, 0, 0));
    DrawLine(l.panel.x1 + 6, bottom, l.panel.x2 - 6, bottom);
  }
  for (int n = 1; n <= l.lines; ++n) {
    const int y = 16 * l.row(n);
    SetColorRGB(MakeRgb(0, 0, 0));
    TextOutStd(8 * l.labelCol, y + 4, f.items[n - 1].label.str());
    // The box lies one pixel below the text row, so that the value's cells
    // leave its lower edge whole.
    DrawInputFieldBox(8 * l.valueCol - 2, y + 2, l.panel.x2 - 6, y + 17, 0);
    ShowAtRest(f, n);
  }
  // A form just drawn answers a waiting repaint request, so the request ends here; the engine
  // relies on this after a repaint.
  ViewState = 0;
}

// Stores each answer as soon as its key comes and leaves code nonzero when the line is done.
// Nothing is undone here; the engine keeps the starting values for a cancel.
void EditYesNo(const FormRun& f, int n, std::uint8_t& code) {
  InputFormItem& item = f.items[n - 1];
  const int w = FieldWidth(f, item);
  const int col = f.layout.fieldCol(w), row = f.layout.row(n);
  auto show = [&] {
    std::string s = ValueText(item, w);
    s.resize(static_cast<std::size_t>(w), ' ');
    TextCellOut(col, row, s, kColorBlack, kColorWhite, false);
  };
  show();
  code = 0;
  while (code == 0) {
    std::uint8_t key = 0;
    if (!NextFieldKey(code, key)) continue;
    if (key == 'J' || key == 'O' || key == 'Y') {
      item.value = 1.0f;
      show();
    } else if (key == 'N') {
      item.value = 0.0f;
      show();
    }
  }
}

// Points on the border do not count as inside.
bool Strictly(int x, int y, int x1, int y1, int x2, int y2) {
  return x1 < x && x < x2 && y1 < y && y < y2;
}

// Names the values the line takes, in the message area.
void ShowAllowedRange(const InputFormItem& item) {
  const int decimals = item.kind == 'I' ? 0 : item.decimals;
  ShowMessageLine(-1,
                  GetMessageText(kMsgAllowedRange, -29) + " " + RealToStr(0, decimals, item.min) +
                      " " + GetMessageText(kMsgRangeTo, -8) + " " +
                      RealToStr(0, decimals, item.max),
                  kColorWhite, kColorBlack);
}

// True when the editor was ended by a press of the form's cancel button.
bool CancelButtonPressed(const FormRun& f) {
  std::int16_t mx, my;
  ReadMouse(mx, my);
  const ClickArea& c = f.cancelArea;
  return GetMouseButtons() == 2 && Strictly(mx, my, c.x1, c.y1, c.x2, c.y2);
}

// Returns once the text evaluates to a value within the limits, or on a cancel. Until then the
// editor opens again with the text as typed, so the user can correct it.
void EditNumber(const FormRun& f, int n, std::uint8_t& code) {
  InputFormItem& item = f.items[n - 1];
  const int w = FieldWidth(f, item);
  const int col = f.layout.fieldCol(w), row = f.layout.row(n);
  std::string text = ValueText(item, w);
  const float old = item.value;
  bool rangeShown = false;
  while (true) {
    EditLine(col, row, w, 2, text, kColorBlack, kColorWhite, code);
    int error = 0;
    const float typed = EvalNumberExpr(text, error);
    // The cancel button leaves the form from a line that cannot be taken.
    // The mouse is read only then: a click that ends a valid line is the
    // form's to read.
    auto cancelled = [&] { return code == 3 || (code == 2 && CancelButtonPressed(f)); };
    if (error != 0) {
      if (cancelled()) {
        item.value = old;
        code = 3;
        break;
      }
      continue;
    }
    // Rounding comes before the range check: with a maximum of 10, a typed 10.4 is taken as 10,
    // while 10.5 becomes 11 and is refused.
    item.value = item.kind == 'I' ? std::round(typed) : typed;
    if (item.value > item.max || item.value < item.min) {
      // Back into the editor showing what was typed; a cancel takes min.
      if (cancelled()) {
        item.value = item.min;
        code = 3;
        break;
      }
      ShowAllowedRange(item);
      rangeShown = true;
      continue;
    }
    break;
  }
  // Clears the message area just when this call wrote to it, so a message from elsewhere stays.
  if (rangeShown) ClearMessageArea();
}

// The picture of the line being edited, its bottom on the picture area's.
void DrawLinePicture(const FormRun& f, const InputFormItem& item) {
  const InputFormLayout& l = f.layout;
  // A line without a usable picture leaves the area as it is.
  if (l.pictureRows == 0 || item.pictureName.len == 0 || item.pictureWidth <= 1 ||
      item.pictureHeight <= 1)
    return;
  const int bottom = l.panel.y1 + 29 + 16 * l.pictureRows;
  // Stops one pixel short of bottom, where DrawForm has drawn the dividing line.
  FillBoxRGB(l.panel.x1 + 6, l.panel.y1 + 29, l.panel.x2 - 6, bottom - 1, MakeRgb(192, 192, 200));
  DrawNamedPicture(item.pictureName.str(), l.panel.x1 + 6, bottom - item.pictureHeight,
                   item.pictureWidth, item.pictureHeight, -1);
}

// Edits one line by its kind and hands back in code how the user left it. entered tells a choice
// list whether the form has just moved here from another line.
void EditLineOfForm(FormRun& f, int n, bool entered, std::uint8_t& code) {
  InputFormItem& item = f.items[n - 1];
  DrawLinePicture(f, item);
  const int w = FieldWidth(f, item);
  switch (item.kind) {
    case 'A': {
      if (!item.choices) {
        // With no list there is nothing to edit; code 2 sends the form on to the next line.
        code = 2;
        return;
      }
      ChoiceList& list = *item.choices;
      // The position is set on each visit because the panel may have been dragged since the last
      // one.
      list.x = static_cast<std::uint16_t>(f.layout.fieldCol(w));
      list.y = static_cast<std::uint16_t>(f.layout.row(n));
      list.width = static_cast<std::int16_t>(w);
      list.chosen = static_cast<std::int16_t>(std::lround(item.value));
      RunChoiceList(list, entered ? 1 : 0);
      item.value = std::clamp(static_cast<float>(list.chosen), item.min, item.max);
      code = list.exitCode;
      return;
    }
    case 'B':
      EditYesNo(f, n, code);
      return;
    case 'T': {
      std::string text = item.text.str();
      EditLine(f.layout.fieldCol(w), f.layout.row(n), w, w == 1 ? 1 : 0, text, kColorBlack,
               kColorWhite, code);
      // A text left with code 3 keeps its old content.
      if (code != 3) item.text.set(text);
      return;
    }
    default:
      EditNumber(f, n, code);
      return;
  }
}

// Runs the tool chooser for a line that is the form's tool field; false
// when the line is not one or the slot is empty.
bool OpenToolChooser(FormRun& f, int line) {
  if (!ToolChooserSlot) return false;
  int first = 0;
  // The tool field is the first line whose low four flag bits are 1; the bits above them are the
  // chooser's mode. Flags of 0x21 therefore mark the tool field with mode 2.
  for (int n = 1; n <= f.layout.lines && first == 0; ++n)
    if ((f.items[n - 1].flags & 15) == 1) first = n;
  if (first != line) return false;
  InputFormItem& item = f.items[line - 1];
  // Clamped before rounding so that the number fits the 16-bit variable, through which the chooser
  // also returns its choice.
  ToolChooserNumber =
      static_cast<std::int16_t>(std::lround(std::clamp(item.value, -32768.0f, 32767.0f)));
  ToolChooserMode = static_cast<std::uint8_t>(item.flags >> 4);
  ToolChooserSlot();
  item.value = ToolChooserNumber;
  return true;
}

}  // namespace

// Sizes are in cells of 8 by 16 pixels. Three lines with widest value 10, longest label 12 and a
// title of 20 get a label width of 15, a panel 224 pixels wide and 6 rows high. Around the centre
// (400, 300) it starts at (288, 240), with labels at column 37 and values at column 53. Texts
// longer than the value width are cut in the items themselves.
InputFormLayout LayOutInputForm(const std::string& title, InputFormItems& items, int lines) {
  InputFormLayout l;
  l.lines = lines;
  int vw = 0, lw = 0, pw = 0, ph = 0;
  for (int n = 0; n < lines; ++n) {
    vw = std::max<int>(vw, items[n].width);
    lw = std::max<int>(lw, items[n].label.len);
    pw = std::max<int>(pw, items[n].pictureWidth);
    ph = std::max<int>(ph, items[n].pictureHeight);
  }
  l.valueWidth = std::clamp(vw, 8, 16);
  for (int n = 0; n < lines; ++n)
    if (items[n].text.len > l.valueWidth)
      items[n].text.set(items[n].text.str().substr(0, l.valueWidth));
  // Label and value together are at least as wide as the title.
  l.labelWidth = std::max({lw, 15, static_cast<int>(title.size()) - l.valueWidth});
  // Room is kept for the largest width and height among the lines, so the panel keeps its size as
  // the pictures change. A height of 100 takes 7 rows; a width of 240 needs 30 columns, label and
  // value together.
  if (pw > 1 && ph > 1) {
    l.pictureRows = (ph + 15) / 16;
    l.labelWidth = std::max(l.labelWidth, (pw + 7) / 8 + 2 - l.valueWidth - 2);
  }
  const int rows = lines + 3 + l.pictureRows;
  const int width = (l.valueWidth + l.labelWidth) * 8 + 24;
  std::int16_t cx, cy;
  ScreenCentreCell(cx, cy);
  // Both corners are kept on whole cells, since the columns and rows of the text are derived from
  // them by division.
  int x1 = (cx - width / 2) / 8 * 8;
  if (x1 < 0) x1 = 0;
  int y1 = (cy / 16 - rows / 2) * 16;
  if (y1 < 0) y1 = 0;
  l.panel.x1 = static_cast<std::int16_t>(x1);
  l.panel.x2 = static_cast<std::int16_t>(x1 + width);
  l.panel.y1 = static_cast<std::int16_t>(y1);
  l.panel.y2 = static_cast<std::int16_t>(y1 + rows * 16 - 8);
  l.panel.rows = static_cast<std::uint16_t>(rows);
  l.panel.snap = 1;
  l.labelCol = x1 / 8 + 1;
  l.valueCol = x1 / 8 + l.labelWidth + 2;
  return l;
}

// The low six bits of count are the number of lines, cut to leave the last item free; a further
// bit lets a press elsewhere end the form. The items are both input and output: values, texts,
// decimals and the fields of items[19] change, and the choice lists are freed.
void InputFormEngine(const std::string& title, InputFormItems& items, int count, int placement,
                     std::uint8_t& result) {
  result = kFormCancelled;
  const int lines = std::min(count & 63, kInputFormItems - 1);
  const bool nonModal = (count & kFormNonModal) != 0;
  FormEndPressPending = false;
  // Nothing is drawn here, result stays cancelled and items[19] keeps what it held.
  if (lines == 0) {
    WaitMouseUp();
    return;
  }
  const std::uint16_t command = CommandNumber;
  HideCursor();
  // Copied before LayOutInputForm may shorten texts. A cancel thus brings back the full text, and
  // otherwise a shortened text counts as a change.
  const InputFormItems original = items;
  FormRun f{title, items, LayOutInputForm(title, items, lines), {}, {}};
  const std::uint8_t savedViewState = ViewState;

  int line = 1;
  bool reopen = true;
  while (reopen) {
    reopen = false;
    Panel& p = f.layout.panel;
    // The background must be saved before the form is drawn over it, or closing would put back the
    // form.
    PanelSaveBackground(p.x1, p.x2, p.y1, p.rows, p.background);
    DrawForm(f);
    SetArrowCursor();
    line = 1;
    result = kFormAccepted;
    // Keeps the press that opened the form from being read as a click in it.
    WaitMouseUp();
    bool entered = false;
    bool ended = false;
    while (!ended) {
      std::uint8_t code = 0;
      EditLineOfForm(f, line, entered, code);
      // After the chooser, code 0 keeps the form on the same line, now showing the chosen number.
      // On other lines F2 keeps its own code.
      if (code == kFormF2 && OpenToolChooser(f, line)) code = 0;
      ShowAtRest(f, line);
      result = code;
      // A window repaint while the line was edited: the form is drawn
      // again when the repaint reached it; one elsewhere left it whole and
      // only its request is cleared. Either way the editor's cancel came
      // from the repaint, not from the user, so the line is edited again.
      if (ViewState == 2) {
        if (RectInPaintArea(p.x1, p.y1, p.x2 + 1, p.y2 + 1))
          DrawForm(f);
        else
          ViewState = 0;
        result = 0;
      }
      std::int16_t mx, my;
      ReadMouse(mx, my);
      const int previous = line;
      // A click overrides the editor's exit code. The buttons are tested first because they lie
      // within the panel, where the later tests would catch them too.
      if (GetMouseButtons() == 2) {
        const int linesTop = p.y1 + 32 + 16 * f.layout.pictureRows;
        if (Strictly(mx, my, f.okArea.x1, f.okArea.y1, f.okArea.x2, f.okArea.y2)) {
          result = kFormOk;
        } else if (Strictly(mx, my, f.cancelArea.x1, f.cancelArea.y1, f.cancelArea.x2,
                            f.cancelArea.y2)) {
          result = kFormCancelled;
        } else if (placement == 1 && mx >= p.x1 && mx <= p.x2 && my >= p.y1 && my <= p.y1 + 22) {
          // The drag starts from the crosshair, which the form has not moved.
          HideCursor();
          DrawCursorAt(mx, my);
          PanelDrag(p);
          // The lines follow the panel to its new place.
          f.layout.labelCol = p.x1 / 8 + 1;
          f.layout.valueCol = p.x1 / 8 + f.layout.labelWidth + 2;
          result = 0;
        } else if (Strictly(mx, my, p.x1, linesTop, p.x2, p.y2)) {
          line = std::min(1 + (my - linesTop) / 16, lines);
          result = 0;
        } else if (nonModal) {
          // A press that met none of the tests above ends the form, and its place is kept for
          // whoever called.
          ended = true;
          FormEndPressPending = true;
          FormEndPressX = mx;
          FormEndPressY = my;
        }
        WaitMouseUp();
      }
      // Undoes what the editors or the chooser may have put into CommandNumber during the line.
      CommandNumber = command;
      // Codes 1 and 2 step forward and, from the last line, past it, which ends the form. 4 and 7
      // step back and 5 and 6 forward, but both stop at the ends. Code 0 stays on the line.
      switch (result) {
        case 1:
          result = kFormAccepted;
          [[fallthrough]];
        case 2:
          ++line;
          break;
        case 4:
        case 7:
          if (line > 1) --line;
          break;
        case 5:
        case 6:
          if (line < lines) ++line;
          break;
        default:
          break;
      }
      entered = line != previous;
      if (result == 3 || result == 8 || result == 9 || result == 10 || line > lines) ended = true;
    }
    PanelClose(p);
    if (ViewState == 2) {
      ViewState = 0;
      reopen = true;
    }
  }
  ViewState = savedViewState;

  // Accepting the last line leaves line at lines + 1, so it is brought back to a real line.
  const int current = std::min(line, lines);
  bool changed = false;
  if (result != kFormCancelled) {
    for (int n = 0; n < lines; ++n)
      changed = changed || items[n].value != original[n].value ||
                items[n].text.view() != original[n].text.view();
  }
  for (InputFormItem& item : items) item.decimals = 0;
  items[19].min = static_cast<float>(current);
  items[19].width = changed ? 1 : 0;
  items[19].decimals = result;
  if (result > 8) items[current - 1].decimals = result;
  // The form frees the choice lists on a cancel too, so they serve for one run.
  for (int n = 0; n < lines; ++n)
    if (items[n].kind == 'A') FreeChoiceList(items[n].choices);
  if (result == kFormCancelled) {
    for (int n = 0; n < lines; ++n) {
      items[n].value = original[n].value;
      items[n].text = original[n].text;
    }
  }
  if (!nonModal) WaitMouseUp();
}

// Gives the lines one common picture and clears their flags, so OpenToolChooser finds no tool
// field in forms run this way. The engine's result is not passed on; callers read it from
// items[19].
void RunInputForm(const std::string& title, InputFormItems& items, int count,
                  const std::string& pictureName, int pictureWidth, int pictureHeight,
                  int placement) {
  const int lines = std::min(count & 63, kInputFormItems - 1);
  for (int n = 0; n < lines; ++n) {
    items[n].pictureName.set(pictureName);
    items[n].pictureWidth = static_cast<std::int16_t>(pictureWidth);
    items[n].pictureHeight = static_cast<std::int16_t>(pictureHeight);
    items[n].flags = 0;
  }
  std::uint8_t result = 0;
  InputFormEngine(title, items, count, placement, result);
}

// A picture size of 0 reserves no picture rows, and placement 1 lets the user drag the panel by
// its top strip.
void RunInputFormSimple(const std::string& title, InputFormItems& items, int count) {
  RunInputForm(title, items, count, "", 0, 0, 1);
}

void RunInputFormWithHelp(const std::string& title, InputFormItems& items, int count,
                          const std::string& pictureName, int pictureWidth, int pictureHeight) {
  RunInputForm(title, items, count, pictureName, pictureWidth, pictureHeight, 1);
}

// Shows the first count values, limited to 0 to 4, and leaves the others untouched. The values are
// copied back after a cancel too, when the engine has already restored the starting ones.
void RunFourValueForm(const std::string& title, const std::string& label1, float& value1,
                      const std::string& label2, float& value2, const std::string& label3,
                      float& value3, const std::string& label4, float& value4, int count,
                      std::uint8_t& result) {
  InputFormItems items{};
  const std::string* labels[4] = {&label1, &label2, &label3, &label4};
  float* values[4] = {&value1, &value2, &value3, &value4};
  const int lines = std::clamp(count, 0, 4);
  for (int n = 0; n < 4; ++n) {
    SetFormLine(items[n], *labels[n], RealRow(-9999.999f, 9999.999f), *values[n]);
  }
  RunInputForm(title, items, lines, "", 0, 0, 1);
  for (int n = 0; n < lines; ++n) *values[n] = items[n].value;
  result = items[19].decimals;
}

// Opens the panel and leaves it open, so the caller must keep panel to close it. The size is the
// picture plus 14 pixels on each side and 16 for each text present: 200 by 100 with a top text
// gives 228 by 144 and 10 rows.
void DrawMessagePanel(int x, int y, const std::string& pictureName, Panel& panel,
                      const std::string& bottomText, const std::string& topText, int pictureHeight,
                      int pictureWidth) {
  const int top = topText.empty() ? 0 : 16;
  const int bottom = bottomText.empty() ? 0 : 16;
  // A panel that would leave the client area is moved left or up.
  x = std::max(0, std::min(x, ScreenMaxX - (pictureWidth + 28)));
  // The outer max wins, so a panel taller than the client area starts at 0 and runs out at the
  // bottom, not at the top.
  y = std::max(0, std::min(y, ScreenMaxY - (pictureHeight + 28 + top + bottom)));
  panel.x1 = static_cast<std::int16_t>(x);
  panel.y1 = static_cast<std::int16_t>(y);
  panel.x2 = static_cast<std::int16_t>(x + pictureWidth + 28);
  panel.y2 = static_cast<std::int16_t>(y + pictureHeight + 28 + top + bottom);
  panel.rows = static_cast<std::uint16_t>((panel.y2 - panel.y1) / 16 + 1);
  PanelOpen(panel);
  const int x1 = panel.x1, y1 = panel.y1, x2 = panel.x2, y2 = panel.y2;
  FillBoxRGB(x1, y1, x2, y2, MakeRgb(255, 255, 255));
  DrawRaisedFrame(x1, y1, x2, y2);
  FillBoxRGB(x1 + 2, y1 + 2, x2 - 2, y2 - 2, MakeRgb(220, 220, 220));
  FillBoxRGB(x1 + 8, y1 + 8, x2 - 8, y2 - 8, MakeRgb(255, 255, 255));
  DrawNamedPicture(pictureName, x + 14, y + 14 + top, pictureWidth, pictureHeight, -1);
  SetColor(1);
  const int middle = (x1 + x2) / 2;
  if (!topText.empty())
    TextOutSmallSized(middle - TextWidthSmallSized(topText, 7, 16) / 2, y + 14, topText, 7, 16);
  if (!bottomText.empty())
    TextOutSmallSized(middle - TextWidthSmallSized(bottomText, 7, 16) / 2, y2 - 24, bottomText, 7,
                      16);
}

}  // namespace pelo
