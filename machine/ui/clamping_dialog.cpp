/*
 * Runs the dialog in which the operator edits the clamping devices stored in the machine record:
 * number, origin, two centring flags and name. Edits, taught positions and probed origins all go
 * straight into the live record, and a copy taken at the start is the only way back. A loop opens
 * one field editor at a time, then reads its exit code and the mouse buttons to choose the next
 * row, another device, the probing menu or the end. Teaching and probing share the dialog's exit
 * code, so a failed tool change closes it as a cancel. The pictures are registered separately, by
 * name.
 */
#include "machine/ui/clamping_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/key_menus.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "machine/clamping_devices.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/probe_edge.h"
#include "machine/tool_change.h"
#include "machine/ui/probe_dialogs.h"
#include "platform/bitmap_library.h"
#include "platform/file_state.h"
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

constexpr int kWidth = 360, kHeight = 271;
// Exit codes of the editors that the dialog acts on.

std::string Text(int n, int length) {
  return GetMessageText(n, length);
}

std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}

// Device numbers count from 1 and are clamped, so 0 gives the first device and too large a number
// the last. The result refers into the record itself: writing through it changes the live
// settings.
MachineClampDevice& Device(ParMachine& machine, int device) {
  return machine.ClampDevices[std::clamp(device, 1, kClampDeviceCount) - 1];
}

void Cell(int col, int row, const std::string& s) {
  TextCellOut(col, row, s, kColorWhite, kColorBlack, false);
}

// Padding to 39 characters lets a short name wipe out the rest of a longer one drawn before it in
// the same row.
std::string PaddedName(const MachineClampDevice& d) {
  std::string name = d.Name.str();
  name.resize(39, ' ');
  return name;
}

// Rows and columns of the open dialog.
struct Layout {
  int firstRow = 0, labelCol = 0, valueCol = 0;
};

void DrawOrigin(ParMachine& machine, int device, int firstRow, int valueCol) {
  const MachineClampDevice& d = Device(machine, device);
  Cell(valueCol, firstRow + 1, RealToStr(8, 3, d.OriginX));
  Cell(valueCol, firstRow + 2, RealToStr(8, 3, d.OriginY));
  Cell(valueCol, firstRow + 3, RealToStr(8, 3, d.OriginZ));
}

void DrawValues(ParMachine& machine, int device, const Layout& l) {
  std::string number;
  IntToStrW32(device, 2, number);
  // Six blanks and the two-digit number take up the same eight columns as the origin values below.
  Cell(l.valueCol, l.firstRow, "      ");
  Cell(l.valueCol + 6, l.firstRow, number);
  DrawOrigin(machine, device, l.firstRow, l.valueCol);
  const MachineClampDevice& d = Device(machine, device);
  std::string yesNo;
  YesNoText(d.CentreX, yesNo);
  Cell(l.valueCol, l.firstRow + 4, yesNo);
  YesNoText(d.CentreY, yesNo);
  Cell(l.valueCol, l.firstRow + 5, yesNo);
  Cell(l.labelCol, l.firstRow + 6, PaddedName(d));
}

// The mouse, not the crosshair: a field editor does not move the crosshair.
bool MouseIn(const ClickArea& a) {
  std::int16_t mx, my;
  ReadMouse(mx, my);
  return mx >= a.x1 && mx <= a.x2 && my >= a.y1 && my <= a.y2;
}

// Menu entries 2 to 5 only; entry 5 is the default branch, so the caller has to filter out other
// numbers first.
ClampProbe ProbeOfEntry(int entry) {
  switch (entry) {
    case 2:
      return ClampProbe::Rectangle;
    case 3:
      return ClampProbe::RectangleSpecial;
    case 4:
      return ClampProbe::CircleOuter;
    default:
      return ClampProbe::CircleInner;
  }
}

void RunProbe(ParMachine& machine, ClampProbe probe, float& cx, float& cy) {
  switch (probe) {
    case ClampProbe::Rectangle:
      ProbeRectangleEdge(machine, cx, cy);
      break;
    case ClampProbe::RectangleSpecial:
      ProbeRectangleEdgeSpecial(machine, cx, cy);
      break;
    case ClampProbe::CircleOuter:
      ProbeCircleOuterEdge(machine, cx, cy);
      break;
    case ClampProbe::CircleInner:
      ProbeCircleInnerEdge(machine, cx, cy);
      break;
  }
}

// One probing entry (2 to 5) for the device.
void ProbeOrigin(ParMachine& machine, int device, ClampProbe probe) {
  MachineClampDevice& d = Device(machine, device);
  // When the starts for this kind of probing are unset, the operator may have them moved to the
  // device's present origin; after a "no" the probing still runs.
  if (ClampProbeStartsUnset(machine, probe) &&
      AskYesNo(Text(3074, -39) + "\r\n" + Text(3075, -39) + "\r\n" + Text(3076, -39)))
    MoveClampProbeStarts(machine, probe, d.OriginX, d.OriginY);
  // Both results start as "no value", so an axis the probing did not fill in is recognised and
  // keeps its old origin. X and Y are judged separately.
  float cx = kNoValue, cy = kNoValue;
  RunProbe(machine, probe, cx, cy);
  if (!ProbeValueMissing(cx)) d.OriginX = cx;
  if (!ProbeValueMissing(cy)) d.OriginY = cy;
}

}  // namespace

// Rounds the corner down to whole text cells, 8 pixels wide and 16 high, because the dialog
// derives its rows and columns from it by division. With ScreenMaxX 1023 and ScreenMaxY 767, x is
// 511 - 180 = 331, rounded to 328, and y is 383 rounded to 368, less 160 = 208.
ClampingDialogPlace ClampingDialogPlaceNow() {
  return {(ScreenMaxX / 2 - 180) / 8 * 8, ScreenMaxY / 2 / 16 * 16 - 160};
}

// Offers the tool change, then lets the operator drive to the device's origin and stores the place
// reached. A job state other than 0 after the tool change sets exitCode to kEditCancel, which
// makes the calling dialog end and restore the whole record.
void TeachClampingDevice(ParMachine& machine, MachineJob& job, int device, int& exitCode) {
  // The tool change must not stop the machine at its end on a Kuhlmann
  // controller; the stop command is the record's own again afterwards.
  const char stopAtEnd = machine.StopAtJobEnd;
  if (machine.MachineType == kMachineKuhlmann) machine.StopAtJobEnd = 'N';
  PromptToolChange(job, machine, false);
  // Restored before the job state is tested, so that the early return also leaves the record's own
  // setting behind.
  machine.StopAtJobEnd = stopAtEnd;
  if (MachineJobState != 0) {
    exitCode = kEditCancel;
    return;
  }
  MachineClampDevice& d = Device(machine, device);
  // Has to follow the tool change, because ChangeToolAndMeasure writes its own last position into
  // these two fields.
  machine.LastPositionX = d.OriginX;
  machine.LastPositionY = d.OriginY;
  // X and Y start from the stored origin, so values left untouched are written back unchanged. Z
  // starts at 0, and the old depth goes to TaughtOriginZ separately.
  JogValues v{d.OriginX, d.OriginY, 0, 0};
  const std::uint8_t probe = machine.ProbeWhileJogging == 'J' ? 1 : 0;
  MachinePositionInteractive(Text(1597, -39), "", kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid,
                             probe, v, machine, &job, false);
  d.OriginX = v.x;
  d.OriginY = v.y;
  d.OriginZ = TaughtOriginZ(machine, v.z, d.OriginZ);
}

void BuildClampingProbeMenu(const ParMachine& machine, SelectionList& list,
                            SelectionSideTexts& side) {
  for (int k = 0; k < 5; ++k) side[static_cast<std::size_t>(k)] = Text(3026 + k, 39);
  InitSelectionList(list);
  list.x = CrossX;
  list.y = I16(CrossY - 32);
  list.title = Text(3031, -39);
  const bool automatic = machine.AutomaticProbe == 'J';
  // The order is binding: ClampingProbeMenu acts on the position of the chosen entry, 1 to 7. The
  // last entry takes its text and flags from the present AutomaticProbe setting.
  SetSelectionEntries(list, {
                                {Text(3032, -39), "_SpannmPosit"},
                                {Text(3033, -39), "_REckKantenM"},
                                {Text(3078, -39), "_RechtSpezMess"},
                                {Text(3034, -39), "_KrsKantenM"},
                                {Text(3077, -39), "_KrsInnKante"},
                                {Text(3035, -39), "_ZLevelTast", 1},
                                {Text(automatic ? 3044 : 3045, -39), "_TasterAutom",
                                 static_cast<std::uint8_t>(automatic ? 0x31 : 0x21)},
                            });
  SetSelectionListPicture(ProgramFolder + "_Taster1_B.BMP", 221, 60, list);
  // The list keeps only a pointer, so the caller's side texts must live until the list has been
  // shown.
  list.sideTexts = &side;
}

void ClampingProbeMenu(ParMachine& machine, MachineJob& job, int device, int& exitCode,
                       int firstRow, int valueCol) {
  // Only the kMachineLangMcg type gets the menu; other machines go straight to teaching by hand.
  if (machine.MachineType != kMachineLangMcg) {
    TeachClampingDevice(machine, job, device, exitCode);
    DrawOrigin(machine, device, firstRow, valueCol);
    return;
  }
  while (true) {
    SelectionList list;
    SelectionSideTexts side{};
    BuildClampingProbeMenu(machine, list, side);
    ShowSelectionList(list);
    const int entry = list.chosen;
    // Switching the automatic probe keeps the menu open and builds it afresh, so that entry 7
    // shows the new state. Any other result leaves after at most one action.
    if (entry == 7) {
      machine.AutomaticProbe = machine.AutomaticProbe == 'J' ? 'N' : 'J';
      continue;
    }
    if (entry == 1) {
      TeachClampingDevice(machine, job, device, exitCode);
      DrawOrigin(machine, device, firstRow, valueCol);
    } else if (entry >= 2 && entry <= 5) {
      ProbeOrigin(machine, device, ProbeOfEntry(entry));
      DrawOrigin(machine, device, firstRow, valueCol);
    } else if (entry == 6) {
      MachineClampDevice& d = Device(machine, device);
      float z = 0;
      ProbeSinglePoint(machine, z, d.OriginX, d.OriginY);
      // A reading of 0 or less leaves the stored depth as it was.
      if (z > 0) d.OriginZ = z;
      DrawOrigin(machine, device, firstRow, valueCol);
    }
    return;
  }
}

void ClampingDeviceDialog(ParMachine& machine, MachineJob& job) {
  const auto [x, y] = ClampingDialogPlaceNow();
  Panel panel;
  panel.x1 = I16(x);
  panel.y1 = I16(y);
  panel.x2 = I16(x + kWidth);
  panel.y2 = I16(y + kHeight);
  panel.rows = static_cast<std::uint16_t>(kHeight / 16 + 2);
  HideCursor();
  PanelOpen(panel);
  ClickArea cancelArea, okArea;
  DrawDialogFrame(panel, Text(952, -39), false, cancelArea, okArea);
  DrawResourceBitmap(x + 8, y + 32, 200, 88, "_Spannmittel", kSrcCopy);
  DrawResourceBitmap(x + 215, y + 47, 119, 25, "_PELOLOGO", kSrcCopy);
  ClickArea up, pageUp, pageDown, down;
  DrawScrollBar(panel.x2 - 4, y + 32, panel.y2 - 4, 17, up, pageUp, pageDown, down);

  Layout l;
  // For a corner at x = 328, y = 208 this gives row 21, label column 43 and value column 74.
  l.firstRow = y / 16 + 8;
  l.labelCol = x / 8 + 2;
  l.valueCol = l.labelCol + 31;
  SetColorRGB(MakeRgb(0, 0, 0));
  // Six labels for seven fields: the name in the seventh row starts in the label column and has
  // none.
  const int labels[6] = {992, 947, 948, 949, 950, 951};
  for (int k = 0; k < 6; ++k) Cell(l.labelCol, l.firstRow + k, Text(labels[k], -29));
  TextCellOut(l.labelCol, l.firstRow + 7, Text(3036, -39), kColorFace, 9, false);

  // The undo copy: every byte of the record as the dialog found it.
  const auto saved = std::make_unique<ParMachine>(machine);
  int device = std::clamp<int>(machine.ActiveClampDevice, 1, kClampDeviceCount);
  int row = l.firstRow;
  int exitCode = 0;
  bool outside = false;
  DrawValues(machine, device, l);
  SetArrowCursor();

  const LetterChoices yesNo{{{'J', Text(100, -20)},
                             {'Y', Text(100, -20)},
                             {'N', Text(101, -20)},
                             {0, ""},
                             {0, ""},
                             {0, ""}}};
  // Keeps the shown number, the record's active device and the drawn values in step; change the
  // device only through here.
  auto choose = [&](int next) {
    device = next;
    machine.ActiveClampDevice = static_cast<std::uint8_t>(device);
    DrawValues(machine, device, l);
  };
  auto step = [&](int by) {
    bool atLimit = false;
    const int next = StepClampDevice(device, by, atLimit);
    if (atLimit) SignalEvent();
    choose(next);
  };
  // A "no" resets the exit code to 0, so the loop carries on with the edits intact.
  auto askCancel = [&] {
    WaitMouseUp();
    exitCode = AskYesNo(Text(29, -39)) ? kEditCancel : 0;
  };

  while (!outside && exitCode != kEditCancel && exitCode != kEditConfirm) {
    std::uint8_t code = 0;
    MachineClampDevice& d = Device(machine, device);
    const int field = row - l.firstRow;
    switch (field) {
      case 0: {
        std::int32_t n = device;
        EditIntField32(n, kClampDeviceCount, 1, l.valueCol, row, code);
        if (n != device) choose(n);
        break;
      }
      case 1:
      case 2:
      case 3: {
        // The device is packed: its reals are copied, not pointed at.
        float value = field == 1 ? d.OriginX : field == 2 ? d.OriginY : d.OriginZ;
        EditRealField(value, l.valueCol, row, 9999.999f, 0, 3, code);
        (field == 1 ? d.OriginX : field == 2 ? d.OriginY : d.OriginZ) = value;
        break;
      }
      case 4:
      case 5: {
        char& flag = field == 4 ? d.CentreX : d.CentreY;
        char letter = flag;
        EditLetterChoiceField(letter, yesNo, l.valueCol, row, code);
        // J and Y both mean yes but only J is stored, since the settings are compared with 'J'
        // elsewhere; anything else becomes N.
        flag = letter == 'J' || letter == 'Y' ? 'J' : 'N';
        break;
      }
      default: {
        std::string name = d.Name.str();
        EditLine(l.labelCol, row, 39, 0, name, 261, 274, code);
        d.Name.set(name.substr(0, 37));
        break;
      }
    }
    // Redrawn from the record, so the screen shows what was really stored, such as a name cut to
    // 37 characters.
    DrawValues(machine, device, l);
    exitCode = code;
    const std::uint8_t buttons = GetMouseButtons();
    // kEditNext with button state 2 is a click that ended the editor, not a key. It is handled
    // completely here, and the continue below keeps it from also moving one row down.
    if (code == kEditNext && buttons == 2) {
      std::int16_t mx, my;
      ReadMouse(mx, my);
      if (MouseIn(okArea)) {
        exitCode = kEditConfirm;
      } else if (MouseIn(cancelArea)) {
        askCancel();
      } else if (MouseIn(up)) {
        step(-1);
      } else if (MouseIn(pageUp)) {
        step(-5);
      } else if (MouseIn(pageDown)) {
        step(5);
      } else if (MouseIn(down)) {
        step(1);
      } else if (mx < panel.x1 || mx > panel.x2 || my < panel.y1 || my > panel.y2) {
        // A click outside the panel ends the dialog without kEditCancel, so the changes are saved.
        outside = true;
      } else {
        // With firstRow 21, a click at my = 370 gives row 23, the Y origin; one at 230 gives 14
        // and is raised to 21, the device number.
        row = std::clamp(my / 16, l.firstRow, l.firstRow + 6);
      }
      if (exitCode == kEditNext) exitCode = 0;
      WaitMouseUp();
      continue;
    }
    // Cancelling with the mouse asks first; kEditCancel without these button states ends the loop
    // at once.
    if (code == kEditCancel && (buttons == 4 || buttons == 6)) {
      askCancel();
      continue;
    }
    switch (code) {
      case kEditNext:
      case kEditDown:
        row = std::min(row + 1, l.firstRow + 6);
        break;
      case kEditUp:
        row = std::max(row - 1, l.firstRow);
        break;
      case kEditPageDown:
        step(1);
        break;
      case kEditPageUp:
        step(-1);
        break;
      case kEditMiddle:
        WaitMouseUp();
        // May set exitCode to kEditCancel, which the loop condition then sees.
        ClampingProbeMenu(machine, job, device, exitCode, l.firstRow, l.valueCol);
        DrawValues(machine, device, l);
        break;
      default:
        break;
    }
  }

  // Cancel brings back every byte of the record, including tool lengths, current tool and probe
  // settings changed from the menu meanwhile. Any other ending writes the record to the settings.
  if (exitCode == kEditCancel)
    std::memcpy(static_cast<void*>(&machine), saved.get(), sizeof machine);
  else
    ParPutRecord(kMachineSection, machine);
  WaitMouseUp();
  PanelClose(panel);
}

void RegisterClampingPictures() {
  // The library name of the picture, and the name the dialogs ask for.
  static constexpr const char* kNames[][2] = {
      {"SpannmittelBild", "Spannmittel"}, {"PELOLOGO", "PELOLOGO"},
      {"SpannmPosit", "SpannmPosit"},     {"REckKantenM", "REckKantenM"},
      {"RechtSpezMess", "RechtSpezMess"}, {"KrsKantenM", "KrsKantenM"},
      {"KrsInnKante", "KrsInnKante"},     {"ZLevelTast", "ZLevelTast"},
      {"TasterAutom", "TasterAutom"},
  };
  for (const auto& [library, own] : kNames) {
    // A picture the library does not have is skipped; a loaded one belongs to this loop and is
    // deleted after registration.
    if (HostBitmap* b = LoadBitmapByName(library)) {
      RegisterOwnBitmap(own, *b);
      delete b;
    }
  }
}

}  // namespace pelo
