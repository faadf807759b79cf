/*
 * Shows the form that picks the NC controller, edits its options and writes the record to the
 * settings. One Form holds a working copy of the record, the layout, the click areas and the state
 * of a held button. The main loop tracks the cursor and gives left presses to LeftPress, which
 * scrolls, selects a controller, edits option lines or opens a parameter page. A parameter page is
 * a list of form items with a store function for each; RunPage calls these after OK to bring the
 * input back into the copy.
 */
#include "nc/ui/nc_settings_form_dialog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/calculator.h"
#include "dialogs/choice_list.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/form_lines.h"
#include "dialogs/key_menus.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "nc/nc_output_settings.h"
#include "nc/nc_settings_form.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

constexpr int kPanelWidth = 544, kPanelTop = 65, kPanelRows = 20;
constexpr int kListWidth = 216, kScrollSize = 18, kRowHeight = 16;
constexpr int kOptionLines = 9, kValueWidth = 8;
constexpr ColorCode kSelectedText = kColorWhite, kWrapOff = 7, kWrapSet = 5;
// Help topics of the parameter pages.
constexpr std::uint16_t kPageHelp = 7800, kMultiAxisPageHelp = 7805;

// The click areas in the order they are tested.
enum FormArea {
  kList,
  kRowUp,
  kRowDown,
  kParameter,
  kOk,
  kEsc,
  kPageUp,
  kPageDown,
  kFirstLine,
  kAreaCount = kFirstLine + kOptionLines + 1,
};

enum class FormState : std::uint8_t { Running, Ok, Esc };

ClickArea Area(int x1, int y1, int x2, int y2) {
  return {1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

struct Form {
  ParNcOutput rec{};
  NcSettingsFormLayout l;
  Panel panel;
  ClickArea areas[kAreaCount];
  // The controller in the top row of the list; row j shows controller first + j.
  int first = 0;
  FormState state = FormState::Running;
  // The area that was pressed on the last pass of the loop, or -1. It tells a button still held
  // from a new press.
  int lastArea = -1;
  // Hundredths of a second until a held scroll button steps again.
  int interval = 0;
  std::int16_t timer = 0;

  bool multiAxis() const { return NcIsMultiAxis(rec, rec.Dialect); }
};

// Clears the row before anything else, so a row past the last controller stays blank. The current
// controller gets its list colour as background with white text; the others get that colour as
// text.
void DrawListRow(Form& f, int j) {
  const NcSettingsFormLayout& l = f.l;
  const int y = l.firstRowY + kRowHeight * j;
  const int x2 = l.listX2 - kScrollSize - 1;
  FillBoxRGB(l.listX1 + 1, y, x2, y + kRowHeight - 1, ColorCodeToRGB(kColorWhite));
  const int d = f.first + j;
  if (d >= kNcDialectCount) return;
  const ColorCode colour = static_cast<ColorCode>(NcListColour(f.rec, d));
  if (d == f.rec.Dialect) {
    FillBoxRGB(l.listX1 + 1, y, x2, y + kRowHeight - 1, ColorCodeToRGB(colour));
    SetColor(kSelectedText);
  } else {
    SetColor(colour);
  }
  // A long name is cut where the scroll bar begins.
  std::string text = NcListEntryText(f.rec, d);
  while (!text.empty() && l.listX1 + 4 + TextWidthStd(text) > x2 - 2) text.pop_back();
  TextOutStd(l.listX1 + 4, y + 1, text);
}

void DrawList(Form& f) {
  HideCursor();
  for (int j = 0; j < kNcListRows; ++j) DrawListRow(f, j);
}

// The option lines below the list. A real line edits its field of the
// record; the yes/no line is the coolant, the choice line the block
// numbering and the integer line the replacement tool offset.
struct OptionLine {
  int label;
  FormRow row;
  // Needed for real rows only: ValueText and EditOneLine use it without a test when the kind is
  // 'S'.
  float ParNcOutput::*real = nullptr;
};
// The order here is the order on screen, and kWrapLine names the third entry by its number, so
// moving that entry means changing the constant too.
constexpr OptionLine kOptionRows[kOptionLines] = {
    {228, RealRow(-9999.999f, 9999.999f), &ParNcOutput::ToolChangeX},
    {229, RealRow(-9999.999f, 9999.999f), &ParNcOutput::ToolChangeY},
    {222, RealRow(-999.999f, 999.999f), &ParNcOutput::WrapDiameter},
    {573, kYesNoRow},
    {220, RealRow(-9999.999f, 9999.999f), &ParNcOutput::ParkX},
    {221, RealRow(-9999.999f, 9999.999f), &ParNcOutput::ParkY},
    {227, RealRow(0.0f, 9999.999f), &ParNcOutput::SafeZ},
    {329, ChoiceRow(5, kValueWidth)},
    {980, IntegerRow(0, 1000, kValueWidth)},
};
// The wrap diameter's line, whose label colour tells whether wrapping is on.
constexpr int kWrapLine = 3;

// Lines count from 1, as in the layout and the click areas; line must lie in 1 to kOptionLines.
const OptionLine& OptionRow(int line) {
  return kOptionRows[line - 1];
}

std::string ValueText(const ParNcOutput& rec, int line) {
  const OptionLine& o = OptionRow(line);
  std::string text;
  // The kinds match the rows of the table: 'S' is a real row, 'B' the yes/no row, 'A' the choice
  // row, and the integer row takes the default.
  switch (o.row.kind) {
    case 'S':
      return RealToStr(kValueWidth, 3, rec.*o.real);
    case 'B':
      YesNoText(rec.CoolantOn != 0 ? 'J' : 'N', text);
      return text;
    case 'A':
      return NcBlockNumberingText(rec.BlockNumbering);
    default:
      IntToStrW32(rec.ReplacementToolOffset, kValueWidth, text);
      return text;
  }
}

void DrawLine(Form& f, int line) {
  const NcSettingsFormLayout& l = f.l;
  const int row = l.lineRow(line);
  ColorCode colour = kColorBlack;
  if (line == kWrapLine) colour = static_cast<ColorCode>(NcWrapLabelColour(f.rec));
  const int labelWidth = l.valueCol - l.labelCol - 1;
  // The label stands on the panel's own face.
  FillBoxRGB(8 * l.labelCol, 16 * row + 4, 8 * (l.valueCol - 1) - 1, 16 * row + 15,
             ColorCodeToRGB(kColorFace));
  TextCellOutNoBack(l.labelCol, row, GetMessageText(OptionRow(line).label, -labelWidth), colour,
                    colour, false);
  // Cut and padded to exactly 8 characters, so that a short value covers the whole of a longer one
  // drawn before it.
  std::string value = ValueText(f.rec, line).substr(0, kValueWidth);
  value.resize(kValueWidth, ' ');
  TextCellOut(l.valueCol, row, value, kColorWhite, kColorBlack, false);
}

void DrawLines(Form& f) {
  HideCursor();
  for (int n = 1; n <= kOptionLines; ++n) DrawLine(f, n);
}

void DrawButtons(Form& f) {
  DrawIconButton(GetMessageText(2832, -12), "Parameter", f.areas[kParameter], kColorFace,
                 kColorBlack, false);
  DrawIconButton("OK", "OK", f.areas[kOk], kColorFace, kColorBlack, false);
  DrawIconButton("Esc", "ABBRUCH", f.areas[kEsc], kColorFace, kColorBlack, false);
}

void OpenForm(Form& f) {
  const NcSettingsFormLayout& l = f.l;
  f.panel = Panel{};
  f.panel.x1 = static_cast<std::int16_t>(l.x1);
  f.panel.x2 = static_cast<std::int16_t>(l.x2);
  f.panel.y1 = static_cast<std::int16_t>(l.y1);
  f.panel.y2 = static_cast<std::int16_t>(l.y2);
  f.panel.rows = kPanelRows;
  HideCursor();
  // The panel saves the screen that PanelClose puts back, so it has to open before the first
  // drawing.
  PanelOpen(f.panel);
  FillBoxRGB(l.x1, l.y1, l.x2, l.y2, ColorCodeToRGB(kColorFace));
  DrawRaisedFrame(l.x1, l.y1, l.x2, l.y2);
  SetColor(kColorBlack);
  TextOutStd(l.x1 + 8, l.y1 + 2, GetMessageText(2833, -40));
  TextOutStd(l.x1 + 8, l.y1 + 16, GetMessageText(2834, -40));
  DrawSunkenFrame(l.listX1, l.listTop, l.listX2, l.listBottom);
  FillBoxRGB(l.listX1 + 1, l.listTop + 1, l.listX2 - 1, l.listBottom - 1,
             ColorCodeToRGB(kColorWhite));
  // The four scroll areas get their places here, while the other areas must be set before
  // OpenForm, because DrawButtons below already uses them.
  DrawScrollBar(l.listX2, l.listTop, l.listBottom, kScrollSize, f.areas[kRowUp], f.areas[kPageUp],
                f.areas[kPageDown], f.areas[kRowDown]);
  DrawButtons(f);
  DrawList(f);
  DrawLines(f);
}

void Select(Form& f, int dialect) {
  // A click on a blank row gives a number of kNcDialectCount or more, which is ignored like a
  // click on the current controller.
  if (dialect >= kNcDialectCount || dialect == f.rec.Dialect) return;
  f.rec.Dialect = static_cast<std::int16_t>(dialect);
  // Both parts depend on the controller: the list marks it, and the colour of the wrap label is
  // worked out from the record.
  DrawList(f);
  DrawLines(f);
}

void Scroll(Form& f, NcListScroll how) {
  const int moved = NcListScrolled(f.first, how);
  if (moved == f.first) return;
  f.first = moved;
  DrawList(f);
}

// The line under the mouse, 0 for none. The field editors read the mouse
// themselves, so its place is read here, not the tracked cursor.
int LineUnderMouse(const Form& f) {
  std::int16_t x = 0, y = 0;
  ReadMouse(x, y);
  for (int n = 1; n <= kOptionLines; ++n) {
    const ClickArea& a = f.areas[kFirstLine + n - 1];
    if (a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2) return n;
  }
  return 0;
}

// Runs the editor that suits the kind of row, changes the record copy in place and returns the
// exit code by which EditLines finds the next line.
std::uint8_t EditOneLine(Form& f, int line) {
  ParNcOutput& r = f.rec;
  const OptionLine& o = OptionRow(line);
  const int col = f.l.valueCol, row = f.l.lineRow(line);
  std::uint8_t code = 0;
  switch (o.row.kind) {
    case 'S':
      // This editor takes the maximum before the minimum, the reverse of RealRow; the integer
      // editor below does the same.
      EditRealField3(r.*o.real, col, row, o.row.max, o.row.min, code);
      break;
    case 'B': {
      std::string yes, no;
      YesNoText('J', yes);
      YesNoText('N', no);
      // Three letters, J, O and Y, answer yes. The result is therefore tested against 'N' and not
      // against one yes letter.
      const LetterChoices choices{
          {{'J', yes}, {'O', yes}, {'Y', yes}, {'N', no}, {0, ""}, {0, ""}}};
      char letter = r.CoolantOn != 0 ? 'J' : 'N';
      EditLetterChoiceField(letter, choices, col, row, code);
      r.CoolantOn = letter == 'N' ? 0 : 1;
      break;
    }
    case 'A': {
      // For a choice row, max carries the number of entries, here 5.
      const int modes = static_cast<int>(o.row.max);
      ChoiceList* list = nullptr;
      NewChoiceList(list);
      for (int mode = 0; mode < modes; ++mode) list->entries[mode].set(NcBlockNumberingText(mode));
      list->x = static_cast<std::uint16_t>(col);
      list->y = static_cast<std::uint16_t>(row);
      list->width = o.row.width;
      // The list counts from 1 and the record from 0, so numbering 4 is entry 5. A stored value
      // out of range is clamped first: 9 would also open on entry 5.
      list->chosen = static_cast<std::int16_t>(std::clamp<int>(r.BlockNumbering, 0, modes - 1) + 1);
      // Lets the click that led here end before the list starts to read the mouse.
      WaitMouseUp();
      RunChoiceList(*list, 1);
      r.BlockNumbering = static_cast<std::int16_t>(list->chosen - 1);
      // A click on an entry goes on to the next line; Esc closes the list
      // and ends the editing.
      code = list->exitCode == 1 ? kEditNext : list->exitCode == 0 ? kEditCancel : list->exitCode;
      // The list belongs to this routine, and its choice and exit code must be read before it is
      // freed.
      FreeChoiceList(list);
      break;
    }
    default:
      EditIntField(r.ReplacementToolOffset, static_cast<std::int16_t>(o.row.max),
                   static_cast<std::int16_t>(o.row.min), o.row.width, col, row, code);
      break;
  }
  return code;
}

// Edits from the clicked line on until a code or a click ends the editing;
// true when a click outside the lines ended it, which the form then acts on.
bool EditLines(Form& f, int line) {
  bool clickPending = false;
  WaitMouseUp();
  // The code that led to the current line, needed to pass over the wrap line in the right
  // direction. The start and a click on a line count as moving on.
  std::uint8_t came = kEditNext;
  while (line >= 1 && line <= kOptionLines) {
    std::uint8_t code;
    if (line == kWrapLine && f.multiAxis()) {
      // Passed over in the direction the user moves.
      code = came == kEditUp || came == kEditPageUp ? kEditUp : kEditPageDown;
    } else {
      code = EditOneLine(f, line);
    }
    DrawLine(f, line);
    if (code == kEditNext && GetMouseButtons() == 2) {
      // A click ended the field: on another line it edits that one, anywhere
      // else it ends the editing and is the form's to act on.
      const int clicked = LineUnderMouse(f);
      if (clicked == 0) {
        clickPending = true;
        break;
      }
      line = clicked;
      WaitMouseUp();
      came = kEditNext;
      continue;
    }
    switch (code) {
      case kEditNext:
        ++line;
        break;
      case kEditUp:
      case kEditPageUp:
        line = std::max(1, line - 1);
        break;
      case kEditDown:
      case kEditPageDown:
        line = std::min(kOptionLines, line + 1);
        break;
      case kEditCancel:
      case kEditConfirm:
      case kEditMiddle:
      default:
        line = 0;
        break;
    }
    came = code;
  }
  DrawLines(f);
  return clickPending;
}

void OpenParameterPage(Form& f) {
  const int d = f.rec.Dialect;
  const NcParameterPage page = NcParameterPageOf(f.rec, d);
  if (page == NcParameterPage::None) return;
  // CommandNumber selects the help topic while the page is open and is put back afterwards, so
  // that the caller finds its own number again.
  const std::uint16_t command = CommandNumber;
  CommandNumber = page == NcParameterPage::MultiAxis ? kMultiAxisPageHelp : kPageHelp;
  switch (page) {
    case NcParameterPage::MultiAxis:
      EditMultiAxisParameters(f.rec, d);
      break;
    case NcParameterPage::Lathe:
      EditLatheParameters(f.rec, d);
      break;
    default:
      EditDialectParameters(f.rec, d);
      break;
  }
  CommandNumber = command;
  DrawLines(f);
}

// A press of the scroll button at area a: one step at once, the second
// after 0.4 s, then one every 0.05 s while it is held.
void RepeatScroll(Form& f, int a, NcListScroll how) {
  // Relies on LeftPress leaving this area in lastArea while the button stays down. Moving to
  // another scroll area counts as a new press and starts again with the long wait.
  if (f.lastArea != a) {
    f.timer = 0;
    CentisecondTimerElapsed(f.timer, 0);
    f.interval = 40;
    Scroll(f, how);
  } else if (CentisecondTimerElapsed(f.timer, f.interval)) {
    f.interval = 5;
    Scroll(f, how);
  }
}

// Shows the button pressed until the mouse is released, so the caller's action starts after the
// release. Where the mouse is let go is not tested: a press counts even if the cursor has left the
// button.
void PressButton(Form& f, int a, const std::string& caption, const std::string& icon) {
  DrawIconButton(caption, icon, f.areas[a], kColorFace, kColorBlack, true);
  WaitMouseUp();
  DrawIconButton(caption, icon, f.areas[a], kColorFace, kColorBlack, false);
}

void LeftPress(Form& f) {
  // The first enabled area under the cursor wins, in the order of FormArea; -1 means that the
  // press hit none.
  int hit = -1;
  for (int a = 0; a < kAreaCount && hit < 0; ++a)
    if (f.areas[a].enabled && MouseInRect(f.areas[a])) hit = a;
  switch (hit) {
    case kList:
      // The row is the distance from the first row divided by 16: a press 40 pixels below its top
      // is row 2, and with first at 5 that selects controller 7.
      if (f.lastArea != kList) Select(f, f.first + (CrossY - f.l.firstRowY) / kRowHeight);
      WaitMouseUp();
      // The button is already up again, so no area is kept as held and the next press counts as a
      // new one.
      hit = -1;
      break;
    case kRowUp:
      RepeatScroll(f, hit, NcListScroll::RowUp);
      break;
    case kRowDown:
      RepeatScroll(f, hit, NcListScroll::RowDown);
      break;
    case kPageUp:
      RepeatScroll(f, hit, NcListScroll::PageUp);
      break;
    case kPageDown:
      RepeatScroll(f, hit, NcListScroll::PageDown);
      break;
    case kParameter:
      PressButton(f, hit, GetMessageText(2832, -12), "Parameter");
      OpenParameterPage(f);
      hit = -1;
      break;
    case kOk:
      PressButton(f, hit, "OK", "OK");
      f.state = FormState::Ok;
      break;
    case kEsc:
      PressButton(f, hit, "Esc", "ABBRUCH");
      f.state = FormState::Esc;
      break;
    default:
      if (hit >= kFirstLine + kOptionLines) {
        WaitMouseUp();
        DrawLines(f);
        hit = -1;
      } else if (hit >= kFirstLine) {
        if (EditLines(f, hit - kFirstLine + 1)) {
          // The click that ended the editing: the cursor moves to it, and
          // it acts as a press of its own.
          ReadMouse(CrossX, CrossY);
          // Cleared first, so that a scroll button hit by this click steps at once and does not
          // wait for a repeat interval.
          f.lastArea = -1;
          LeftPress(f);
          return;
        }
        hit = -1;
      }
      break;
  }
  f.lastArea = hit;
}

// Choice texts stand right-aligned in 8 characters.
std::string Right8(std::string text) {
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

// Adds lines to a page, keeping a form item and its store function at the same index, on which
// RunPage depends. The store functions hold references to fields of the record given to the page
// builder, so that record must outlive the page.
struct PageBuilder {
  NcParameterPageForm& page;

  InputFormItem& add(const std::string& label, const FormRow& row, float value,
                     std::function<void(const InputFormItem&)> store) {
    InputFormItem& item = page.items[page.count];
    SetFormLine(item, label, row, value);
    page.store[page.count] = std::move(store);
    ++page.count;
    return item;
  }
  template <typename T>
  static std::function<void(const InputFormItem&)> rounded(T& field) {
    // Form values are floats, so the nearest whole number is taken: 1.9999 is stored as 2, where a
    // plain cast would give 1.
    return [&field](const InputFormItem& i) { field = static_cast<T>(std::lround(i.value)); };
  }
  // A choice of the given texts; value is the 1-based entry.
  template <typename T>
  void choice(const std::string& label, T& field, std::initializer_list<std::string> texts) {
    // Only the value shown is clamped to 1 to n. A stored 0 appears as entry 1, but the field
    // keeps its 0 until the user changes the line, because RunPage skips unchanged lines.
    const int n = static_cast<int>(texts.size());
    InputFormItem& item =
        add(label, ChoiceRow(n), std::clamp(static_cast<float>(field), 1.0f, static_cast<float>(n)),
            rounded(field));
    std::vector<std::string> entries;
    for (const std::string& t : texts) entries.push_back(Right8(t));
    SetFormChoices(item, entries);
  }
  template <typename T>
  void yesNo(const std::string& label, T& field) {
    // Stores 1 or 2, the number of the chosen entry, whereas check stores 1 or 0. The two are not
    // interchangeable for a field.
    InputFormItem& item =
        add(label, ChoiceRow(2), std::clamp(static_cast<float>(field), 1.0f, 2.0f), rounded(field));
    SetFormChoices(item, {"   " + GetMessageText(100, -16), "   " + GetMessageText(101, -16)});
  }
  template <typename T>
  void check(const std::string& label, T& field) {
    add(label, kYesNoRow, FormYesNo(field != 0),
        [&field](const InputFormItem& i) { field = static_cast<T>(i.value > 0.5f ? 1 : 0); });
  }
  void real(const std::string& label, float& field, float min, float max, int decimals) {
    add(label, RealRow(min, max, static_cast<std::uint8_t>(decimals)), field,
        [&field](const InputFormItem& i) { field = i.value; });
  }
  void integer(const std::string& label, std::int16_t& field, int min, int max, int width) {
    add(label,
        IntegerRow(static_cast<float>(min), static_cast<float>(max),
                   static_cast<std::uint8_t>(width)),
        field, rounded(field));
  }
  template <std::size_t N>
  void text(const std::string& label, PString<N>& field) {
    // The capacity of the string sets the length limit of the line. The form line is set up with a
    // number only, so the text goes into the item afterwards.
    InputFormItem& item = add(label, TextRow(static_cast<std::uint8_t>(N)), 0,
                              [&field](const InputFormItem& i) { field.set(i.text.str()); });
    item.text.set(field.str());
  }

  void toolChangeCode(int dialect, NcDialectSettings& entry) {
    // The tool-down controllers name their two codes in words.
    if (kNcDialectTable[dialect].OwnState == NcOwnState::ToolDown)
      choice(Msg(946), entry.ToolChangeCode, {Msg(3475), Msg(1580)});
    else
      choice(Msg(946), entry.ToolChangeCode, {"M6", "M66", Msg(1862), "M00"});
  }
};

bool Confirmed(const NcParameterPageForm& page) {
  const int result = FormResult(page.items);
  return result == kFormOk || result == kFormAccepted;
}

// Runs a page; on OK each line goes back into the record copy.
bool RunPage(NcParameterPageForm& page) {
  // The copy shows later which lines the user changed. Unchanged lines are not stored, so a value
  // that was altered only for display stays as it was in the record; lines marked in always are
  // stored in any case. After a cancel no store function runs.
  const InputFormItems shown = page.items;
  RunInputFormWithHelp(Msg(1864), page.items, page.count, "", 0, 0);
  if (!Confirmed(page)) return false;
  for (int n = 0; n < page.count; ++n) {
    const InputFormItem& item = page.items[n];
    const bool changed = item.value != shown[n].value || item.text.view() != shown[n].text.view();
    if (page.store[n] && (changed || page.always[n])) page.store[n](item);
  }
  return true;
}

}  // namespace

NcSettingsFormLayout NcSettingsFormLayOut() {
  NcSettingsFormLayout l;
  l.x2 = ScreenMaxX;
  l.x1 = ScreenMaxX - kPanelWidth;
  l.y1 = kPanelTop;
  // The last of its 20 text rows: the frame stays inside what the panel
  // saved and puts back.
  l.y2 = kPanelTop + 16 * kPanelRows - 1;
  l.listX1 = l.x1 + 4;
  l.listX2 = l.listX1 + kListWidth;
  l.listTop = l.y1 + 32;
  l.listBottom = l.y2 - 4;
  l.firstRowY = l.listTop + 2;
  // Text columns are 8 pixels wide, and adding 7 rounds up, which keeps at least 16 pixels between
  // list and labels. With ScreenMaxX at 1023, listX2 is 699 and the column is 722 / 8 = 90, which
  // starts at pixel 720.
  l.labelCol = (l.listX2 + 16 + 7) / 8;
  // Leaves 8 pixels free on the right: with x2 at 1023 this is 1016 / 8 - 8 = 119, and the 8
  // characters end at pixel 1015.
  l.valueCol = (l.x2 + 1 - 8) / 8 - kValueWidth;
  l.buttonY1 = l.y2 - 30;
  l.buttonY2 = l.y2 - 6;
  // The buttons start 105 pixels apart and are made 100 wide, which leaves a small gap between
  // them.
  l.parameterX = ScreenMaxX - 315;
  l.okX = ScreenMaxX - 210;
  l.escX = ScreenMaxX - 105;
  return l;
}

// The first three lines, tool-change code, rotary axis and wrapped axis, are the same for every
// controller; the lines after them follow PageLines in the controller table. EditDialectParameters
// counts on exactly three common lines.
void BuildDialectParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page) {
  page = NcParameterPageForm{};
  NcDialectSettings& e = rec.DialectSettings[dialect];
  PageBuilder b{page};
  b.toolChangeCode(dialect, e);
  b.choice(Msg(1863), e.RotaryAxis, {"A", "B", "C", Msg(269)});
  // Without this a 0 would be clamped to entry 1 and shown as X. The value 2, the same as
  // kNcWrapY, is written straight into the record copy, so it stays there even when the page is
  // cancelled.
  if (e.WrappedAxis == 0) e.WrappedAxis = 2;
  b.choice(Msg(2015), e.WrappedAxis, {"X", "Y", Msg(269)});
  switch (kNcDialectTable[dialect].PageLines) {
    case NcPageLines::DinIso:
      b.yesNo(Msg(3292), e.HeaderComments);
      b.text(Msg(3746), rec.DinIsoStartCodes);
      b.choice(Msg(3139), rec.ArcCentreMode, {Msg(336), Msg(337)});
      b.text(Msg(3747), rec.DinIsoEndMark);
      b.text(Msg(600), rec.DinIsoExtension);
      break;
    case NcPageLines::DwellAndOffset:
      b.real(Msg(3023), e.DwellTime, 0, 60, 1);
      b.real(Msg(1807), rec.KuhlmannZOffset, -1000, 1000, 3);
      b.choice(Msg(3024), e.RadiusComp, {Msg(269), "G41", "G42"});
      break;
    case NcPageLines::CoolantAndCycle:
      b.choice(Msg(3118), rec.CoolantCode, {"M8", "M7"});
      b.real(Msg(3879), rec.AndronicCycleValue, 0, 99.999f, 3);
      break;
    case NcPageLines::RotaryScale: {
      // The value on the form is a converted one, so the two conversion functions have to stay
      // each other's counterpart.
      b.add(Msg(4023), RealRow(100, 100000, 0), NcIselScaleShown(rec.IselRotaryScale),
            [&rec](const InputFormItem& i) { rec.IselRotaryScale = NcIselScaleStored(i.value); });
      break;
    }
    case NcPageLines::HeadComments:
      b.yesNo(Msg(3292), e.HeaderComments);
      break;
    case NcPageLines::ToolVariables:
      b.yesNo(Msg(3340), e.ToolVariables);
      break;
    case NcPageLines::ArcCentres:
      b.choice(Msg(3139), rec.ArcCentreMode, {Msg(336), Msg(337)});
      break;
    case NcPageLines::PieceMind:
      b.integer(Msg(2528), rec.ProgramNumber, 1, 999, 3);
      b.choice(Msg(3118), rec.CoolantCode, {"M8", "M7"});
      b.check(Msg(3275), rec.NcMindPieceMode);
      b.check(Msg(3483), rec.NcMindOption47);
      break;
    case NcPageLines::ExtraCoolants:
      b.check(Msg(921), e.ExtraCoolant1);
      b.check(Msg(922), e.ExtraCoolant2);
      break;
    case NcPageLines::Km2060:
      // As with the wrapped axis, a 0 is replaced in the record copy itself, here by the first
      // entry.
      if (rec.Km2060Head == 0) rec.Km2060Head = 1;
      b.choice(Msg(3949), rec.Km2060Head, {"Laser", "Messdose", Msg(269)});
      b.choice(Msg(3118), rec.CoolantCode, {"M8", "M7"});
      b.choice(Msg(3950) + " G54/G59", rec.Km2060Offset, {"G59 P3", ";G59 P3", "G54 P1"});
      b.choice(Msg(3747) + " M30/M99", rec.Km2060EndCode, {"M30", "M99"});
      break;
    case NcPageLines::CommentsAndRadius:
      b.yesNo(Msg(3292), e.HeaderComments);
      b.choice(Msg(3024), e.RadiusComp, {Msg(269), "G41", "G42"});
      break;
    case NcPageLines::CoolantWithM50:
      b.choice(Msg(3118), rec.CoolantCode, {"M8", "M7", "M50"});
      break;
    case NcPageLines::ProgramNumber:
      b.integer(Msg(2528), rec.ProgramNumber, 1, 999, 8);
      break;
    case NcPageLines::None:
      break;
  }
}

void BuildLatheParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page) {
  page = NcParameterPageForm{};
  PageBuilder b{page};
  b.toolChangeCode(dialect, rec.DialectSettings[dialect]);
}

void BuildMultiAxisParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page) {
  page = NcParameterPageForm{};
  NcDialectSettings& e = rec.DialectSettings[dialect];
  PageBuilder b{page};
  b.toolChangeCode(dialect, e);
  b.add(Msg(2835), RealRow(-1, 1), e.BAxisSign,
        [&e](const InputFormItem& i) { e.BAxisSign = NcAxisSign(i.value); });
  b.add(Msg(2836), RealRow(-1, 1), e.CAxisSign,
        [&e](const InputFormItem& i) { e.CAxisSign = NcAxisSign(i.value); });
  page.always[1] = page.always[2] = true;
}

void EditDialectParameters(ParNcOutput& rec, int dialect) {
  NcParameterPageForm page;
  BuildDialectParameterPage(rec, dialect, page);
  // More than the three common lines means that the controller has lines of its own. In that case
  // OK writes the record to the settings at once; otherwise the changes wait in the copy until the
  // form closes.
  const bool further = page.count > 3;
  if (RunPage(page) && further) ParPut(kNcOutputSection, &rec, sizeof rec);
}

void EditLatheParameters(ParNcOutput& rec, int dialect) {
  NcParameterPageForm page;
  BuildLatheParameterPage(rec, dialect, page);
  // The result is not needed: after OK the change is in rec, which the form stores when it closes.
  RunPage(page);
}

void EditMultiAxisParameters(ParNcOutput& rec, int dialect) {
  NcParameterPageForm page;
  BuildMultiAxisParameterPage(rec, dialect, page);
  RunPage(page);
}

void NcOutputSettingsForm(std::int16_t& result) {
  Form f;
  ParGet(kNcOutputSection, &f.rec, sizeof f.rec);
  f.l = NcSettingsFormLayOut();
  const NcSettingsFormLayout& l = f.l;
  f.areas[kList] = Area(l.listX1, l.firstRowY, l.listX2 - kScrollSize - 1,
                        l.firstRowY + kRowHeight * kNcListRows - 1);
  f.areas[kParameter] = Area(l.parameterX, l.buttonY1, l.parameterX + 100, l.buttonY2);
  f.areas[kOk] = Area(l.okX, l.buttonY1, l.okX + 100, l.buttonY2);
  f.areas[kEsc] = Area(l.escX, l.buttonY1, l.escX + 100, l.buttonY2);
  for (int n = 1; n <= kOptionLines + 1; ++n) {
    const int row = l.lineRow(n);
    f.areas[kFirstLine + n - 1] = Area(8 * l.labelCol, 16 * row + 4, l.x2 - 6, 16 * row + 19);
  }
  f.first = NcListOpeningRow(f.rec.Dialect);
  CursorType = 4;
  OpenForm(f);
  // The click that opened the form must end first, or the loop would take it for a press inside
  // the form.
  WaitMouseUp();
  while (f.state == FormState::Running) {
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    // Bit 4 closes the form like Esc and is tested before bit 2, the left button, so it wins when
    // both are down.
    if (buttons & 4) {
      f.state = FormState::Esc;
      WaitMouseUp();
    } else if (buttons & 2) {
      LeftPress(f);
    } else {
      // With no button down the hold state is dropped, so the next press on a scroll button steps
      // at once.
      f.interval = 0;
      f.lastArea = -1;
    }
    // Also while a scroll button is held: the wait lets the clock run.
    if (f.state == FormState::Running) DialogWait();
  }
  // OK returns the controller's number and Esc returns -1; the record copy is stored below in both
  // cases.
  result = f.state == FormState::Ok ? f.rec.Dialect : -1;
  // Has to run before the store, so that a block numbering changed here is the one that gets
  // saved.
  if (NcFixBlockNumberingOnClose(f.rec))
    ShowMessageBox(GetMessageText(3313, -40) + "\r\n" + GetMessageText(3314, -40));
  ParPut(kNcOutputSection, &f.rec, sizeof f.rec);
  HideCursor();
  PanelClose(f.panel);
  CursorType = 0;
}

}  // namespace pelo
