/*
 * Lays out and draws the window of the probing dialogs and supplies the steps of their loops.
 * OpenProbeWindow has to run first, as it fills the ProbeWindow and the button table that the
 * drawing and polling functions read. The polling, cancel and result functions share an action
 * code held by the dialog: 0 after a click or a declined cancel, 3 for no result, 8 for at least
 * one centre. Manual positioning stands apart from the window and learns its outcome from the
 * globals ErrorState and MachineJobState.
 */
#include "machine/ui/probe_frame.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "machine/job_state_report.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/probe_edge.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"

namespace pelo {

namespace {

constexpr int kWidth = 384, kRows = 20, kButtonWidth = 120, kButtonHeight = 28;
constexpr int kRowLabels[8] = {3050, 3051, 3052, 3053, 3054, 3055, 1126, 1127};

std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}

void SetArea(ClickArea& a, int x1, int y1, int x2, int y2) {
  a = ClickArea{1, I16(x1), I16(y1), I16(x2), I16(y2)};
}

}  // namespace

// Multiples of 8 and 16 keep the corners on the text grid, which OpenProbeWindow relies on when it
// divides them. On 1024 by 768, left is (512 - 192) / 8 * 8 = 320 and top is (24 - 12) * 16 = 192,
// so right is 704 and bottom 511. A screen lower than 384 pixels gives a negative top.
ScreenRect ProbeWindowRect(int screenWidth, int screenHeight) {
  // Division rounds towards zero, as the placement asks.
  const int left = (screenWidth / 2 - kWidth / 2) / 8 * 8;
  const int top = ((screenHeight / 2) / 16 - 12) * 16;
  ScreenRect r;
  r.left = I16(left);
  r.top = I16(top);
  r.right = I16(left + kWidth);
  r.bottom = I16(top + kRows * 16 - 1);
  return r;
}

void OpenProbeWindow(const std::string& title, ProbeWindow& window, ProbeButtonTable& buttons) {
  HideCursor();
  const ScreenRect r = ProbeWindowRect(ScreenMaxX + 1, ScreenMaxY + 1);
  window.panel = Panel{};
  window.panel.x1 = r.left;
  window.panel.y1 = r.top;
  window.panel.x2 = r.right;
  window.panel.y2 = r.bottom;
  window.panel.rows = kRows;
  PanelOpen(window.panel);
  // Reset before the frame is drawn, because DrawDialogFrame is handed entries 1 and 2 and a later
  // reset would wipe them.
  buttons = ProbeButtonTable{};
  DrawDialogFrame(window.panel, title, false, buttons[kProbeCancel], buttons[kProbeOk]);
  const int left = window.panel.x1, top = window.panel.y1, right = window.panel.x2;
  window.labelCol = left / 8 + 2;
  window.valueCol = right / 8 - 10;
  window.firstRow = top / 16 + 9;
  window.pictureX = left + 16;
  window.pictureY = top + 40;
  const int bx = right - 132;
  const int by[3] = {window.pictureY - 4, window.pictureY + 28, window.pictureY + 60};
  for (int b = 0; b < 3; ++b)
    SetArea(buttons[kProbeInput + b], bx, by[b], bx + kButtonWidth, by[b] + kButtonHeight);
  // With right at 704, valueCol is 78 and each box runs from x 616 to 696, as entries 3 to 10.
  for (int row = 0; row < 8; ++row) {
    const int x = window.valueCol * 8 - 8, y = (window.firstRow + row) * 16;
    SetArea(buttons[kProbeFirstRow + row], x, y, x + 80, y + 15);
    DrawProbeLabel(window, GetMessageText(kRowLabels[row], -39), row);
  }
}

void DrawProbeButtons(ProbeButtonTable& buttons, int pressed) {
  const int captions[3] = {1706, 2147, 787};
  for (int b = 0; b < 3; ++b)
    IconButton(GetMessageText(captions[b], -16), buttons[kProbeInput + b], kColorFace, kColorBlack,
               pressed == kProbeInput + b);
}

// The value column lies 36 cells after the label column, so the 39 characters cover the first
// three value cells: draw a row's label before its value.
void DrawProbeLabel(const ProbeWindow& window, const std::string& text, int row) {
  std::string padded = text.substr(0, 39);
  padded.resize(39, ' ');
  TextCellOut(window.labelCol, window.firstRow + row, padded, kColorFace, kColorBlack, false);
}

void DrawProbeValue(const ProbeWindow& window, int row, ColorCode textColour, ColorCode background,
                    float value) {
  // TextCellOut takes the background before the text colour, the reverse of this function's
  // parameters.
  TextCellOut(window.valueCol, window.firstRow + row, RealToStr(8, 3, value), background,
              textColour, false);
}

void DrawFilledBox(const ClickArea& box, ColorCode colour) {
  FillBoxRGB(box.x1, box.y1, box.x2, box.y2, ColorCodeToRGB(colour));
}

void PollButtonClick(const ProbeButtonTable& buttons, int count, int& entry, std::uint8_t& code) {
  std::int16_t x = 0, y = 0;
  ReadMouse(x, y);
  if (!(GetMouseButtons() & 2)) return;
  // Edges count as inside, and the lowest entry wins where areas overlap. The count must not
  // exceed kProbeEntries, since the table does not check its index.
  for (int k = 1; k <= count; ++k) {
    const ClickArea& a = buttons[k];
    if (a.enabled && x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) {
      entry = k;
      break;
    }
  }
  // A click outside the areas also gets here, with the entry unchanged. Waiting for the release
  // keeps one press from being polled twice.
  code = 0;
  WaitMouseUp();
}

void ConfirmCancel(std::uint8_t& code) {
  code = AskYesNo(GetMessageText(29, -39)) ? 3 : 0;
  WaitMouseUp();
}

void ReportProbeResult(ProbeButtonTable& buttons, float& outX, float& outY, float centreX,
                       float centreY, std::uint8_t& code) {
  DrawProbeButtons(buttons, kProbeAccept);
  // Only a found centre is written out. With X at 12.5 and Y missing, outX becomes 12.5, outY
  // keeps the caller's value and the code is 8.
  const bool cx = !ProbeValueMissing(centreX), cy = !ProbeValueMissing(centreY);
  if (cx && cy) {
    ShowMessageBox(GetMessageText(3039, -39));
    outX = centreX;
    outY = centreY;
    code = 8;
  } else if (cx) {
    ShowMessageBox(GetMessageText(3037, -39));
    outX = centreX;
    code = 8;
  } else if (cy) {
    ShowMessageBox(GetMessageText(3038, -39));
    outY = centreY;
    code = 8;
  } else {
    ShowMessageBox(GetMessageText(3040, -39) + "\r\n" + GetMessageText(3041, -39));
    code = 3;
  }
}

bool CheckProbeAvailable(const ParMachine& machine) {
  if (MachineTypeOf(machine) == kMachineLangMcg && machine.AutomaticProbe == 'J') return true;
  ShowMessageBox(GetMessageText(3046, -39) + "\r\n" + GetMessageText(3047, -39) + "\r\n" +
                 GetMessageText(3048, -39));
  return false;
}

bool ProbeMoveToPosition(float& x, float& y, float& z, const std::string& prompt,
                         ParMachine& machine) {
  const std::uint8_t type = MachineTypeOf(machine);
  // These types refuse positioning (with a box of its own): nothing reached.
  const bool refused = type == kMachineUndefined || type == kMachineDinIso;
  JogValues v{x, y, z, 0};
  // Cleared so that a leftover error is not taken for a failed positioning; an error pending in
  // the caller is lost.
  ErrorState = 0;
  MachinePositionInteractive(prompt, "",
                             kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid | kJogNoParkQuestion,
                             machine.ProbeWhileJogging == 'J' ? 1 : 0, v, machine, nullptr, false);
  // A job that could not begin never reached a position; its failure is
  // reported here, as the positioning leaves it standing.
  const bool failed = MachineJobState != 0;
  if (failed) CheckJobTravelLimits();
  const bool reached = ErrorState == 0 && !failed && !refused;
  // Cleared only after reached has read it, so a cancelled positioning does not leave an error
  // standing for the caller.
  ErrorState = 0;
  if (!reached) return false;
  x = v.x;
  y = v.y;
  z = v.z;
  return true;
}

std::string ProbeQuotedCaption(int message) {
  return " \"" + GetMessageText(message, -39) + "\"";
}

// Directions 1 to 4 select messages 3056 to 3059; 0 would give 3055, a row label.
std::string ProbeDirectionCaption(int direction) {
  return ProbeQuotedCaption(3055 + direction);
}

}  // namespace pelo
