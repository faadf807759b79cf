/*
 * Shows and edits the tool settings of a machine on three tabs: tool measuring, the table of tool
 * lengths, and the tool changer with its stations. ToolsDialog runs the page of the current tab,
 * then lets the tabs be used, and repeats until the dialog is closed. The pages work directly on
 * the caller's machine record. The measuring page is a form built from a row table, with
 * positionings after it, and stores the record only when there is a reason to. The two list pages
 * share one mouse loop, edit fields in place and store whenever they are left.
 */
#include "machine/ui/tools_dialog.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/form_lines.h"
#include "dialogs/key_menus.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/tab_dialog.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_parameter_rules.h"
#include "machine/machine_record.h"
#include "machine/ui/machine_form_rows.h"
#include "machine/ui/setup_screen.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"

namespace pelo {

namespace {

constexpr auto R = RowField::Real, W = RowField::Word, Y = RowField::YesNo, B = RowField::Byte;

// The order matters: the row constants below are indices into this table, and the masks of
// ToolMeasuringMask are made for it. A row put in between means adjusting both.
constexpr MachineFormRow kMeasuringRows[] = {
    {933, 'A', 8, 0, 1, 3, false, RowOffset(offsetof(ParMachine, ToolMeasuringMode)), B},
    {3177, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, LangOutputsAtPause)), Y},
    {934, 'I', 2, 0, 1, 99, false, RowOffset(offsetof(ParMachine, ReferenceTool)), W},
    {935, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, MeasuringTravel)), R},
    {936, 'S', 8, 3, 0, 999.999f, true, RowOffset(offsetof(ParMachine, Unused401)), R},
    {937, 'S', 8, 3, 0, 99.999f, true, RowOffset(offsetof(ParMachine, MeasuringFeed)), R},
    {832, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Unused409)), Y},
    {938, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, MeasuringPointX)), R},
    {939, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, MeasuringPointY)), R},
    {940, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, MeasuringPointZ)), R},
    {941, 'S', 8, 3, 0, 999.999f, true, RowOffset(offsetof(ParMachine, ReferenceHeight)), R},
};
// The rows for X, Y and Z must follow one another from kPointXRow, since ReadMeasuringPoint
// derives the axis from the distance to it.
constexpr int kModeRow = 0, kLastSettingRow = 6, kPointXRow = 7, kReferenceHeightRow = 10;

bool CanBeJogged(std::uint8_t type) {
  return type == kMachineMimaki || type == kMachineLangMcg || type == kMachineKuhlmann ||
         type == kMachinePcNc || type == kMachineIselCpm;
}

// The two types refused here are the ones for which ToolMeasuringMask gives 0, so for them no tab
// opens a page.
bool HasToolPages(std::uint8_t type) {
  return type != kMachineUndefined && type != kMachineDinIso;
}

void Store(const ParMachine& machine) {
  ParPutRecord(kMachineSection, machine);
}

// The 0 for a missing station counts as no length, which makes TeachReferenceHeight ask before it
// goes on.
float ReferenceToolLength(const ParMachine& machine) {
  const int tool = machine.ReferenceTool;
  // A record from a machine file may name no station at all.
  if (tool < 1 || tool > 99) return 0;
  return machine.Stations[tool - 1].ToolLength;
}

// The left button alone; pressed together with the right one it counts as leaving, see LeaveKey.
bool ButtonDown(std::uint8_t buttons) {
  return buttons == 2;
}
// The right button, alone or with the left, or F1 leaves a list page.
bool LeaveKey(std::uint8_t buttons) {
  return buttons == 4 || buttons == 6 || ViewKey == 59;
}

// The edges belong to the box. The mouse is read anew on each call, so the answer holds for where
// it is now and not for where the click began.
bool InBox(int x1, int y1, int x2, int y2) {
  std::int16_t mx, my;
  ReadMouse(mx, my);
  return mx >= x1 && mx <= x2 && my >= y1 && my <= y2;
}
// Text rows are 16 pixels high: a mouse at y 310 is in row 19.
int MouseTextRow() {
  std::int16_t mx, my;
  ReadMouse(mx, my);
  return my / 16;
}

struct ScrollAreas {
  ClickArea up, pageUp, pageDown, down;
  // The button under the mouse, or -1. The mouse, not the crosshair: a
  // field editor does not move the crosshair.
  int hit() const {
    // The order must match the values of ListScroll, because ScrollClicked casts the index
    // straight to that type.
    const ClickArea* all[4] = {&up, &pageUp, &pageDown, &down};
    for (int i = 0; i < 4; ++i)
      if (InBox(all[i]->x1, all[i]->y1, all[i]->x2, all[i]->y2)) return i;
    return -1;
  }
};

std::string Text(int n, int length) {
  return GetMessageText(n, length);
}

// A click on one of the scroll buttons calls scrolled with it and waits for
// the button to come up; true when the click was one.
template <class Scrolled>
bool ScrollClicked(const ScrollAreas& scroll, Scrolled& scrolled) {
  const int button = scroll.hit();
  if (button < 0) return false;
  scrolled(static_cast<ListScroll>(button));
  // Without the wait a held button would be seen again at once and scroll on and on.
  WaitMouseUp();
  return true;
}

// The mouse loop of a list page until the right button or F1: a left click
// scrolls or goes to clicked, which says true when the click leaves the page.
template <class Scrolled, class Clicked>
void RunListPage(const ScrollAreas& scroll, Scrolled& scrolled, Clicked clicked) {
  // A button still down from opening the page must not count as a click in it.
  WaitMouseUp();
  while (true) {
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    if (LeaveKey(buttons)) break;
    if (ButtonDown(buttons)) {
      // The scroll buttons are tried first, and clicked runs only when none of them was hit. This
      // keeps a click on the bar from being taken for one on a row.
      if (!ScrollClicked(scroll, scrolled) && clicked()) break;
      continue;
    }
    DialogWait();
  }
  // The press that left the page is used up here, so the caller does not see it again.
  WaitMouseUp();
}

// A list page's panel of 360 pixels by height at (x, y), framed and titled.
void OpenListPanel(Panel& panel, int x, int y, int height, int title) {
  panel.x1 = static_cast<std::int16_t>(x);
  panel.y1 = static_cast<std::int16_t>(y);
  panel.x2 = static_cast<std::int16_t>(x + 360);
  panel.y2 = static_cast<std::int16_t>(y + height);
  // Whole text rows plus two to spare: a height of 184 gives 11 + 2 = 13.
  panel.rows = static_cast<std::uint16_t>(height / 16 + 2);
  // The cursor stays hidden while the page draws itself; the pages bring it back with
  // SetArrowCursor when they are done.
  HideCursor();
  PanelOpen(panel);
  DrawButton(x, y, x + 360, y + height, GetMessageText(title, -39));
}

void Cell(int col, int row, const std::string& s) {
  TextCellOut(col, row, s, kColorWhite, kColorBlack, false);
}

std::string Length3(float value) {
  return RealToStr(8, 3, value);
}

std::string TwoDigits(int n) {
  std::string s;
  IntToStrW32(n, 2, s);
  return s;
}

ToolListPanelPlace PanelPlace(int halfHeight) {
  // Rounded down to text cells of 8 by 16 pixels, because fields and labels are placed by column
  // and row. With ScreenMaxX 1023 and ScreenMaxY 767 a half height of 88 gives x 331, rounded to
  // 328, and y 295, rounded to 288 and raised to 268. The 20 pixels put the first row, at 304,
  // just inside a box that begins 32 below the panel's top.
  return {(ScreenMaxX / 2 - 180) / 8 * 8, (ScreenMaxY / 2 - halfHeight) / 16 * 16 - 20};
}

// The measuring point: shown coordinates are read back, hidden ones are 0,
// and the middle button on one of them lets the user jog there.
std::uint8_t ReadMeasuringPoint(ParMachine& machine, const MachineFormPage& page) {
  std::uint8_t axes = 0;
  for (int k = kPointXRow; k <= kPointXRow + 2; ++k) {
    if (page.lineOf(k) < 0) {
      SetRowFieldValue(machine, kMeasuringRows[k], 0);
      continue;
    }
    ReadBackMachineForm(machine, kMeasuringRows, page, k, k);
    // One bit per shown coordinate: row 7 gives bit 0 and row 9 gives bit 2, so all three together
    // give 7. Exit code 9 on one of them adds the flag that ToolMeasuringPage later tests before
    // storing.
    axes |= static_cast<std::uint8_t>(1 << (k - kPointXRow));
    if (MachineRowExit(page, k) == 9) axes |= kJogAxisValid;
  }
  return axes;
}

// The reference height taught: the Z at which the probe switched for the
// reference tool plus that tool's length. True when it changed.
bool TeachReferenceHeight(ParMachine& machine, std::uint8_t screenType, MachineJob& job) {
  const std::uint8_t option =
      machine.ToolMeasuringMode == 1 && MachineHasCapability(machine, 2) ? 2 : 0;
  // Without a length for the reference tool the result would be the bare Z, so the operator has to
  // agree first.
  if (!(ReferenceToolLength(machine) > 0) &&
      !AskYesNo(Text(1238, -39) + "\r\n" + Text(1239, -39) + "\r\n" + Text(15, -39)))
    return false;
  if (!CanBeJogged(screenType)) return false;
  // Z starts at 0, so that only a positioning that found a height gives a value above 0
  // afterwards.
  JogValues v{machine.MeasuringPointX, machine.MeasuringPointY, 0, machine.ParkA};
  MachinePositionInteractive(Text(932, -39), "", kJogAxisZ | kJogAxisValid | kJogNeedReferenceTool,
                             option, v, machine, &job, true);
  if (!(v.z > 0)) return false;
  const float before = machine.ReferenceHeight;
  // A Z of 35.5 with a reference tool of 60 gives 95.5.
  machine.ReferenceHeight = v.z + ReferenceToolLength(machine);
  // Teaching the same height again does not count as a change and gives the page no reason to
  // store.
  return machine.ReferenceHeight != before;
}

}  // namespace

// Chooses the rows of the measuring form for a machine type; 0 means that there is no page at all.
// The masks lie close together: 0x07E7 has bit 1 more than 0x07E5, and 0x07ED has bit 3 more.
std::uint16_t ToolMeasuringMask(std::uint8_t type) {
  switch (type) {
    case kMachineMimaki:
      return 0x07E5;
    case kMachineUndefined:
    case kMachineDinIso:
      return 0;
    case kMachineLangMcg:
      return 0x07E7;
    case kMachineKuhlmann:
      return 0x07ED;
    default:
      return kAllRows;
  }
}

std::span<const MachineFormRow> ToolMeasuringRows() {
  return kMeasuringRows;
}

ToolListPanelPlace ToolTablePlace() {
  return PanelPlace(88);
}
ToolListPanelPlace ToolChangePlace() {
  return PanelPlace(104);
}

// The order is form, measuring point, positioning, reference height. Teaching the height starts
// from the X and Y of the measuring point, so these must be final before it.
void ToolMeasuringPage(ParMachine& machine, std::uint8_t screenType, MachineJob& job) {
  const std::uint16_t mask = ToolMeasuringMask(screenType);
  if (mask == 0) return;
  MachineFormPage page;
  BuildMachineForm(machine, kMeasuringRows, mask, page);
  const int modeLine = page.lineOf(kModeRow);
  if (modeLine >= 0) {
    SetFormChoices(page.items[static_cast<std::size_t>(modeLine)], {"Me\xDF"
                                                                    "punkt",
                                                                    " manuell", " Tabelle"});
  }
  RunMachineForm(942, page, "WerkzeugAntast", 79, 208);
  // Decides only whether changed fields are a reason to store; the values are read back below in
  // either case.
  const bool confirmed = MachineFormExit(page) != 3;

  ReadBackMachineForm(machine, kMeasuringRows, page, kModeRow, kLastSettingRow);
  const std::uint8_t axes = ReadMeasuringPoint(machine, page);
  // Called for every type that can be jogged, even if no coordinate was left with code 9; axes
  // carries that difference. v starts with the X and Y of the record, so writing them back changes
  // nothing unless the positioning did.
  if (CanBeJogged(screenType)) {
    JogValues v{machine.MeasuringPointX, machine.MeasuringPointY, 0, machine.ParkA};
    const std::uint8_t probe =
        machine.ProbeWhileJogging == 'J' && MachineHasCapability(machine, 1) ? 1 : 0;
    MachinePositionInteractive(Text(942, -39), "",
                               static_cast<std::uint8_t>(axes | kJogNeedReferenceTool), probe, v,
                               machine, &job, true);
    machine.MeasuringPointX = v.x;
    machine.MeasuringPointY = v.y;
    // v.z began at 0, so a value of 0 means no new Z and the one from the form stays.
    if (v.z > 0) machine.MeasuringPointZ = v.z;
  }
  bool taught = false;
  if (page.lineOf(kReferenceHeightRow) >= 0) {
    // The typed height must be in the record before teaching, which compares against it and leaves
    // it standing when nothing is found.
    ReadBackMachineForm(machine, kMeasuringRows, page, kReferenceHeightRow, kReferenceHeightRow);
    if (MachineRowExit(page, kReferenceHeightRow) == 9)
      taught = TeachReferenceHeight(machine, screenType, job);
  }
  // Three separate reasons to store: a confirmed form with changes, a height newly taught, or a
  // coordinate left with code 9. The last two hold even when the form itself was cancelled.
  if ((confirmed && FormChanged(page.items)) || taught || (axes & kJogAxisValid)) Store(machine);
}

// Shows eight of the 99 stations at a time. Each length goes into the record as soon as its field
// is left, and the page stores on the way out, so there is no way to discard entries.
void ToolTableEditor(ParMachine& machine) {
  const auto [x, y] = ToolTablePlace();
  Panel panel;
  OpenListPanel(panel, x, y, 184, 1073);
  const int bx1 = x + 12, by1 = y + 32, bx2 = x + 348, by2 = y + 172;
  DrawInputFieldBox(bx1, by1, bx2, by2, 4);
  ScrollAreas scroll;
  DrawScrollBar(bx2, by1, by2, 17, scroll.up, scroll.pageUp, scroll.pageDown, scroll.down);
  const int firstRow = by1 / 16 + 1, labelCol = x / 8 + 2;
  const int numberCol = x / 8 + 27, lengthCol = x / 8 + 32;
  const std::string label = Text(943, 25);
  for (int k = 0; k < 8; ++k) {
    SetColorRGB(MakeRgb(0, 0, 0));
    Cell(labelCol, firstRow + k, label + " " + std::to_string(k + 1));
  }
  // The station in the first row. It must stay within 1 to 92, because the last row shows station
  // t + 7 and the table ends at 99.
  int t = 1;
  auto drawPage = [&] {
    for (int k = 0; k < 8; ++k) {
      Cell(numberCol, firstRow + k, TwoDigits(t + k) + ":");
      Cell(lengthCol, firstRow + k, Length3(machine.Stations[t + k - 1].ToolLength));
    }
  };
  drawPage();
  auto scrolled = [&](ListScroll button) {
    t = ToolTableScroll(t, button);
    drawPage();
  };
  SetArrowCursor();

  // Edits from a clicked row until Esc, F1 or a click outside the rows. A
  // click on a scroll button moves the page and ends the editing; true when
  // a click outside the box ended it, which leaves the page too.
  auto edit = [&](int row) {
    while (true) {
      // Row and t both count from 1 and the array from 0, hence the 2: with t 10, row 3 is station
      // 12 at index 11.
      float length = machine.Stations[t + row - 2].ToolLength;
      std::uint8_t code = 0;
      EditRealField(length, lengthCol, firstRow + row - 1, 9999.999f, 0, 3, code);
      machine.Stations[t + row - 2].ToolLength = length;
      // Code 2 alone does not say whether a click or a key ended the field; the left button still
      // being down does. Without it, code 2 moves on to the next row like 5 and 6.
      if (code == 2 && ButtonDown(GetMouseButtons())) {
        if (ScrollClicked(scroll, scrolled)) return false;
        if (!InBox(bx1, by1, bx2, by2)) return true;
        // A click in the margin of the box, above the first or below the last row, goes to the
        // nearest row.
        row = std::clamp(MouseTextRow() - firstRow + 1, 1, 8);
        continue;
      }
      // Past the last row the page itself moves on by one station and the editor stays in row 8,
      // until station 99 is reached. Going up works the same way, down to station 1. Codes not
      // handled here edit the same field again.
      if (code == 2 || code == 5 || code == 6) {
        if (row < 8) {
          ++row;
        } else if (t < 92) {
          ++t;
          drawPage();
        }
      } else if (code == 4 || code == 7) {
        if (row > 1) {
          --row;
        } else if (t > 1) {
          --t;
          drawPage();
        }
      } else if (code == 3 || code == 8) {
        WaitMouseUp();
        return false;
      }
    }
  };

  RunListPage(scroll, scrolled, [&] {
    if (!InBox(bx1, by1, bx2, by2)) return true;
    if (edit(std::clamp(MouseTextRow() - firstRow + 1, 1, 8))) return true;
    // Shows the lengths as they now stand in the record, in place of what the field editor left on
    // the screen.
    drawPage();
    return false;
  });
  Store(machine);
  PanelClose(panel);
}

// The upper box holds three settings for the whole machine, the lower one a single station at a
// time, chosen by its number or with the scroll buttons. Both editors write each field to the
// record as it is left, and the record is stored at the end without asking.
void ToolChangeSettingsPage(ParMachine& machine, MachineJob& job) {
  const auto [x, y] = ToolChangePlace();
  Panel panel;
  OpenListPanel(panel, x, y, 216, 946);
  const int ux1 = x + 12, uy1 = y + 32, ux2 = x + 348, uy2 = y + 88;
  const int lx1 = x + 12, ly1 = y + 96, lx2 = x + 348, ly2 = y + 204;
  DrawInputFieldBox(ux1, uy1, ux2, uy2, 4);
  DrawInputFieldBox(lx1, ly1, lx2, ly2, 4);
  ScrollAreas scroll;
  DrawScrollBar(lx2, ly1, ly2, 17, scroll.up, scroll.pageUp, scroll.pageDown, scroll.down);
  const int upperRow = uy1 / 16 + 1, lowerRow = ly1 / 16 + 1;
  const int labelCol = x / 8 + 2, valueCol = x / 8 + 32, stationCol = x / 8 + 38;
  SetColorRGB(MakeRgb(0, 0, 0));
  Cell(labelCol, upperRow, Text(945, -29));
  Cell(labelCol, upperRow + 1, Text(1066, -29));
  Cell(labelCol, upperRow + 2, Text(980, -29));
  for (int k = 0; k < 6; ++k) Cell(labelCol, lowerRow + k, Text(1067 + k, -29));

  int station = 1;
  auto drawUpper = [&] {
    std::string yesNo;
    YesNoText(machine.AutomaticToolChanger, yesNo);
    Cell(valueCol, upperRow, yesNo);
    Cell(valueCol, upperRow + 1, Length3(machine.ChangerSafeHeight));
    std::string life;
    IntToStrW32(machine.ToolLifeStep, 8, life);
    Cell(valueCol, upperRow + 2, life);
  };
  // The order of the values must match that of the labels and the row numbers used in editLower.
  auto drawLower = [&] {
    const MachineToolStation& s = machine.Stations[station - 1];
    Cell(stationCol, lowerRow, TwoDigits(station));
    const float values[5] = {s.PocketX, s.PocketY, s.PocketZ, s.ApproachX, s.ApproachY};
    for (int k = 0; k < 5; ++k) Cell(valueCol, lowerRow + 1 + k, Length3(values[k]));
  };
  drawUpper();
  drawLower();
  auto scrolled = [&](ListScroll button) {
    station = StationScroll(station, button);
    drawLower();
  };
  SetArrowCursor();

  // After a left click that ended a field: true with the new row when it
  // lies in the box, false when the editing ends. The editors return true
  // when such a click outside their box leaves the page as well.
  auto clickedRow = [&](int boxY1, int boxY2, int firstRow, int rows, int& row) {
    if (!InBox(ux1, boxY1, ux2, boxY2)) return false;
    row = std::clamp(MouseTextRow() - firstRow + 1, 1, rows);
    return true;
  };
  // Moves one row and stops at the first and last; unlike the tool table, nothing scrolls here.
  // Codes that name no direction leave the row alone.
  auto step = [](std::uint8_t code, int& row, int rows) {
    if (code == 2 || code == 5 || code == 6) row = std::min(row + 1, rows);
    if (code == 4 || code == 7) row = std::max(row - 1, 1);
  };

  auto editUpper = [&](int row) {
    while (true) {
      std::uint8_t code = 0;
      if (row == 1) {
        // J and Y both stand for yes and carry the same text; the empty entries fill up the fixed
        // number of choices.
        const LetterChoices choices{{{'J', Text(100, -20)},
                                     {'Y', Text(100, -20)},
                                     {'N', Text(101, -20)},
                                     {0, ""},
                                     {0, ""},
                                     {0, ""}}};
        char letter = machine.AutomaticToolChanger;
        EditLetterChoiceField(letter, choices, valueCol, upperRow, code);
        // Only J or N reaches the record: Y becomes J, and any other letter counts as no.
        machine.AutomaticToolChanger = letter == 'J' || letter == 'Y' ? 'J' : 'N';
      } else if (row == 2) {
        float height = machine.ChangerSafeHeight;
        EditRealField(height, valueCol, upperRow + 1, 9999.999f, 0, 3, code);
        machine.ChangerSafeHeight = height;
      } else {
        std::int32_t life = machine.ToolLifeStep;
        // The limits 0 and 1000 let the value fit the 16-bit field it is converted to below.
        EditIntField32(life, 1000, 0, valueCol, upperRow + 2, code);
        machine.ToolLifeStep = static_cast<std::uint16_t>(life);
      }
      // Redrawn before the exit code is looked at, so that the box shows the record on every way
      // out.
      drawUpper();
      if (code == 2 && ButtonDown(GetMouseButtons())) {
        if (!clickedRow(uy1, uy2, upperRow, 3, row)) return true;
        continue;
      }
      if (code == 3 || code == 8) {
        WaitMouseUp();
        return false;
      }
      step(code, row, 3);
    }
  };

  auto teach = [&](int row) {
    MachineToolStation& s = machine.Stations[station - 1];
    const std::uint8_t probe = machine.ProbeWhileJogging == 'J' ? 1 : 0;
    // The three pocket coordinates are taught together, whichever of their rows asked for it, and
    // likewise the two of the approach point. Code 9 on PocketY, for example, may replace X and Z
    // as well.
    if (row <= 4) {
      JogValues v{s.PocketX, s.PocketY, s.PocketZ, 0};
      MachinePositionInteractive(Text(1608, -39), "",
                                 kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid, probe, v,
                                 machine, &job, true);
      s.PocketX = v.x;
      s.PocketY = v.y;
      s.PocketZ = v.z;
    } else {
      JogValues v{s.ApproachX, s.ApproachY, 0, 0};
      MachinePositionInteractive(Text(1609, -39), "", kJogAxisX | kJogAxisY | kJogAxisValid, probe,
                                 v, machine, &job, true);
      s.ApproachX = v.x;
      s.ApproachY = v.y;
    }
    // The positioning changed the station's values behind the fields, so they are drawn again
    // before editing goes on.
    drawLower();
  };

  auto editLower = [&](int row) {
    while (true) {
      std::uint8_t code = 0;
      // Taken anew in every round, because row 1 may have switched to another station.
      MachineToolStation& s = machine.Stations[station - 1];
      if (row == 1) {
        std::int32_t n = station;
        EditIntField32(n, 99, 1, stationCol, lowerRow, code);
        if (n != station) {
          station = n;
          drawLower();
        }
      } else {
        const float values[5] = {s.PocketX, s.PocketY, s.PocketZ, s.ApproachX, s.ApproachY};
        // Row 1 is the station number, so the coordinates begin at row 2: row 4 reads values[2],
        // which is PocketZ.
        float value = values[row - 2];
        EditRealField(value, valueCol, lowerRow + row - 1, 9999.999f, 0, 3, code);
        switch (row) {
          case 2:
            s.PocketX = value;
            break;
          case 3:
            s.PocketY = value;
            break;
          case 4:
            s.PocketZ = value;
            break;
          case 5:
            s.ApproachX = value;
            break;
          default:
            s.ApproachY = value;
            break;
        }
        // Comes after the value was put into the station, so the positioning starts from what was
        // just typed. No branch below handles code 9, so the same field is opened again
        // afterwards.
        if (code == 9 && row >= 2) teach(row);
      }
      if (code == 2 && ButtonDown(GetMouseButtons())) {
        // Scrolling changes the station under the open field, so editing ends here and the page
        // waits for the next click.
        if (ScrollClicked(scroll, scrolled)) return false;
        if (!clickedRow(ly1, ly2, lowerRow, 6, row)) return true;
        continue;
      }
      if (code == 3 || code == 8) {
        WaitMouseUp();
        return false;
      }
      step(code, row, 6);
    }
  };

  RunListPage(scroll, scrolled, [&] {
    if (InBox(ux1, uy1, ux2, uy2))
      return editUpper(std::clamp(MouseTextRow() - upperRow + 1, 1, 3));
    if (InBox(lx1, ly1, lx2, ly2))
      return editLower(std::clamp(MouseTextRow() - lowerRow + 1, 1, 6));
    // A click outside both boxes leaves the page.
    return true;
  });
  Store(machine);
  PanelClose(panel);
}

void ToolsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job) {
  // Refused before the dialog is opened, so there is nothing to close on this way out.
  if (RefuseToolHandling(screenType)) return;
  TabDialog dialog;
  dialog.title = Text(1257, -40);
  int k = 0;
  for (int n : {964, 965, 966}) dialog.tabCaptions[k++] = Text(n, -10);
  OpenTabDialog(dialog);
  // With a ZGuard of 0 only the notice is shown and no page runs, but the dialog is still closed
  // at the end.
  if (machine.ZGuard == 0) {
    ShowNoToolHandling();
  } else {
    do {
      switch (dialog.currentTab) {
        case 0:
          ToolMeasuringPage(machine, screenType, job);
          // Follows the pages that may start a positioning; the tool table never does, so its tab
          // needs no such call.
          MachineCloseStatusWindow(machine);
          break;
        case 1:
          if (HasToolPages(screenType)) ToolTableEditor(machine);
          break;
        case 2:
          if (HasToolPages(screenType)) {
            ToolChangeSettingsPage(machine, job);
            MachineCloseStatusWindow(machine);
          }
          break;
        default:
          break;
      }
      // Runs after the page, so the first page appears without a click on a tab. The tab chosen
      // here decides which page comes next, or ends the loop.
      RunTabDialog(dialog);
    } while (dialog.currentTab != kTabDialogClosed && ViewState < 3);
  }
  CloseTabDialog();
}

}  // namespace pelo
