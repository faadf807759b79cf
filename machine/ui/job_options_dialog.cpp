/*
 * Runs the tabbed dialog for the job options and the teach-in of points. The dialog runs the page
 * of the current tab, then lets the tab frame name the next one, until the frame is closed. The
 * form pages share one scheme: a table of rows, filtered by a mask for the machine type, is turned
 * into a form, run and read back into the working record, which is stored when the page was
 * confirmed with a change. The teach-in instead drives the machine and appends path records to a
 * layer file.
 */
#include "machine/ui/job_options_dialog.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/tab_dialog.h"
#include "dialogs/view_toolbar.h"
#include "machine/clamping_devices.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/ui/clamping_dialog.h"
#include "platform/drawing_state.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"

namespace pelo {

namespace {

constexpr auto R = RowField::Real, W = RowField::Word, Y = RowField::YesNo, B = RowField::Byte;

// A row's position in the table is its bit in the page's mask, so inserting or moving a row means
// changing the masks as well. Bit 8, for example, is Repetitions.
constexpr MachineFormRow kRunRows[] = {
    {904, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, StepAndRepeat)), Y},
    {905, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, SpacingX)), R},
    {906, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, SpacingY)), R},
    {907, 'I', 3, 0, 1, 100, false, RowOffset(offsetof(ParMachine, CopiesX)), W},
    {908, 'I', 3, 0, 1, 100, false, RowOffset(offsetof(ParMachine, CopiesY)), W},
    {909, 'I', 1, 0, 0, 3, false, RowOffset(offsetof(ParMachine, CutMarkType)), B},
    {910, 'I', 3, 0, 0, 199, false, RowOffset(offsetof(ParMachine, CutMarkTool)), W},
    {911, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Unused3910)), Y},
    {912, 'I', 3, 0, 0, 999, false, RowOffset(offsetof(ParMachine, Repetitions)), W},
};

constexpr MachineFormRow kPreviewRows[] = {
    {916, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, PreviewDuringRun)), Y},
    {917, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, PreviewWholeArea)), Y},
    {918, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, PreviewOption)), Y},
    // Not a field: a yes here opens the view orientation dialog.
    {919, 'T', 5, 0, 0, 1, false, 0, Y},
};
// Index of the view row in the table above; it has to stay the last row, because the read-back
// stops just before it.
constexpr int kViewRow = 3;

// Thirteen rows, bits 0 to 12 of ControllerOptionsMask; ToolChangeShiftX is bit 12.
constexpr MachineFormRow kControllerRows[] = {
    {921, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Output2DuringJob)), Y},
    {922, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Output1DuringJob)), Y},
    {923, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, SpindleSpeedControl)), Y},
    {972, 'S', 8, 3, 0, 20, false, RowOffset(offsetof(ParMachine, SpindleRunUp)), R},
    {2301, 'S', 8, 0, 500, 4000, false, RowOffset(offsetof(ParMachine, ClampReleaseWaitMs)), R},
    {924, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, PauseForOperator)), Y},
    {925, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, MotorOffAtPause)), Y},
    {926, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Unused3934)), Y},
    {927, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Unused3934) + 1), Y},
    {928, 'S', 8, 3, 0, 99.999f, true, RowOffset(offsetof(ParMachine, Unused3936)), R},
    {3025, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, KeepSerialConnection)), Y},
    {930, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, Unused3941)), Y},
    {2324, 'S', 8, 3, -1000, 1000, true, RowOffset(offsetof(ParMachine, ToolChangeShiftX)), R},
};

std::string Text(int n, int length) {
  return GetMessageText(n, length);
}

void Store(const ParMachine& machine) {
  ParPutRecord(kMachineSection, machine);
}

// A form page: build, run, read back; true when it was left with OK and
// reported a change.
bool RunPage(ParMachine& machine, int title, std::span<const MachineFormRow> rows,
             std::uint16_t mask, MachineFormPage& page) {
  BuildMachineForm(machine, rows, mask, page);
  if (page.count == 0) return false;
  RunMachineForm(title, page);
  ReadBackMachineForm(machine, rows, page, 0, static_cast<int>(rows.size()) - 1);
  return MachineFormExit(page) != kFormCancelled && FormChanged(page.items);
}

}  // namespace

// The table has nine rows, so 0x017F and 0xFF7F pick the same ones: all but row 7. The default
// shows that row too.
std::uint16_t RunOptionsMask(std::uint8_t type) {
  switch (type) {
    case 0:
    case 1:
    case 3:
      return 0x017F;
    case 2:
    case 4:
    case 5:
    case 9:
    case 10:
      return 0xFF7F;
    default:
      return kAllRows;
  }
}

// Read the masks against the row table: 0x0064 has bits 2, 5 and 6, which are SpindleSpeedControl,
// PauseForOperator and MotorOffAtPause; 0x0464 adds bit 10, KeepSerialConnection.
std::uint16_t ControllerOptionsMask(std::uint8_t type) {
  switch (type) {
    case 0:
      return 0x0064;
    case 1:
      return 0x0027;
    case 2:
      return 0x107F;
    case 3:
      return 0x0022;
    case 4:
      return 0x0467;
    case 5:
      return 0x007F;
    case 8:
    case 9:
    case 10:
      return 0x0464;
    default:
      return kAllRows;
  }
}

std::span<const MachineFormRow> PreviewOptionsRows() {
  return kPreviewRows;
}
std::span<const MachineFormRow> ControllerOptionsRows() {
  return kControllerRows;
}

void RunOptionsPage(ParMachine& machine, std::uint8_t screenType) {
  MachineFormPage page;
  const bool changed = RunPage(machine, 913, kRunRows, RunOptionsMask(screenType), page);
  // Repetitions and step-and-repeat exclude each other; the repetitions win.
  if (machine.Repetitions > 0 && machine.StepAndRepeat == 'J') {
    machine.StepAndRepeat = 'N';
    ShowMessageBox(Text(914, -39) + "\r\n" + Text(915, -39));
  }
  if (changed) Store(machine);
}

void PreviewOptionsPage(ParMachine& machine, std::uint8_t) {
  MachineFormPage page;
  BuildMachineForm(machine, kPreviewRows, kPreviewOptionsMask, page);
  // The mask 0x0B leaves row 2 out, so a row's number need not be its line in the form; the line
  // has to be looked up.
  const int viewLine = page.lineOf(kViewRow);
  if (viewLine >= 0) {
    // The view line asks yes or no; its row only holds the label.
    InputFormItem& item = page.items[static_cast<std::size_t>(viewLine)];
    SetFormLine(item, item.label.str(), kYesNoRow, 0);
  }
  RunMachineForm(920, page);
  const bool confirmed = MachineFormExit(page) != kFormCancelled;
  // Stops before the view row: its offset is 0, so reading it back would write the answer over the
  // start of the record.
  ReadBackMachineForm(machine, kPreviewRows, page, 0, kViewRow - 1);
  std::uint8_t viewResult = 0;
  if (viewLine >= 0 && page.items[static_cast<std::size_t>(viewLine)].value >= 0.5f) {
    std::uint8_t projection = static_cast<std::uint8_t>(-1);
    ViewRotationDialog(machine.PreviewTilt, machine.PreviewTurn, projection,
                       machine.PreviewPositionMode, viewResult);
  }
  // A result of 3 from the view dialog prevents the store even when the form itself was confirmed.
  if (confirmed && viewResult != 3 && FormChanged(page.items)) Store(machine);
}

void ControllerOptionsPage(ParMachine& machine, std::uint8_t screenType) {
  MachineFormPage page;
  if (RunPage(machine, 931, kControllerRows, ControllerOptionsMask(screenType), page))
    Store(machine);
}

void TeachInPoints(ParMachine& machine, MachineJob& job) {
  const std::uint8_t type = machine.MachineType;
  if (type == 0 || type == 1 || type == 3 || type == 4 || type == 8 || type == 9) {
    ShowMessageBox("Error MaschTyp!");
    return;
  }
  InputFormItems items{};
  // Layer numbers run from 0 to PenMaxIndex, with 14 offered first.
  SetFormLine(items[0], Text(1423, 39), IntegerRow(0, PenMaxIndex, 2), 14);
  SetFormLine(items[1], Text(2149, 39), kYesNoRow, 0);
  RunInputForm(Text(2148, -39), items, 2, "", 0, 0, 1);
  if (FormResult(items) == kFormCancelled) return;
  const int layer = static_cast<int>(std::lround(items[0].value));
  const bool withZ = items[1].value >= 0.5f;

  const std::string file = LayerFileName(layer);
  CreateFileIfMissing(file);
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(file, kDatPathOpen, slot);
  if (slot == 0) {
    // The open has shown its error; without the file nothing can be taught.
    DatBuffers(kDatPathOpen, false);
    return;
  }
  // New points go behind what the layer already holds.
  DatSeekEnd(slot);

  const std::string caption = withZ ? "Input XYZ" : "Input XY";
  JogValues last{machine.LastPositionX, machine.LastPositionY, 0, 0};
  JogValues now = last;
  // Both states are cleared because the loop below uses them as its end conditions; an old failure
  // would stop it before the first point.
  MachineJobState = 0;
  ErrorState = 0;
  const char output2 = machine.Output2DuringJob, output1 = machine.Output1DuringJob;
  // The job starts with both outputs set to 'N'. The operator's choices come back right after the
  // start, since this same record is stored at the end.
  machine.Output2DuringJob = machine.Output1DuringJob = 'N';
  MachineBeginJob(machine, &job);
  machine.Output2DuringJob = output2;
  machine.Output1DuringJob = output1;

  const std::uint8_t mode = machine.ProbeWhileJogging == 'J' ? 5 : 4;
  // Leaving the jog window with Esc sets ErrorState to 1 and is the normal end of the teach-in; a
  // failure of the machine ends it as well.
  while (MachineJobState == 0 && ErrorState != 1) {
    JogWindow(Text(2148, -39), caption, now, machine, mode,
              kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisA);
    if (ErrorState != 0) continue;
    // Accepting the same X, Y and Z again adds no second pair of records. The first comparison is
    // with the last stored position at Z 0, so accepting that unchanged adds nothing either.
    if (now.x == last.x && now.y == last.y && now.z == last.z) continue;
    last = now;
    PathRecord records[2];
    TeachInPointRecords(machine, now.x, now.y, now.z, withZ, records);
    PathBlockBuffer[0] = records[0];
    PathBlockBuffer[1] = records[1];
    std::int32_t written = 0;
    DatWrite(slot, 2, written);
  }

  // After a machine failure there is no further move and the last position is not updated; the
  // file is still closed below.
  if (MachineJobState == 0) {
    MachineMove(machine, true, now.x, now.y, 0);
    bool park = false;
    // Parking needs both the answered question and a yes.
    if (AskYesNoMsg(1209, park) && park) {
      // Travels to the park position at Z 0 first and goes to ParkZ there, so that X and Y do not
      // move at the park height.
      MachineMove(machine, true, machine.ParkX, machine.ParkY, 0);
      MachineMove(machine, true, machine.ParkX, machine.ParkY, machine.ParkZ);
      machine.LastPositionX = machine.ParkX;
      machine.LastPositionY = machine.ParkY;
    } else {
      machine.LastPositionX = now.x;
      machine.LastPositionY = now.y;
    }
    Store(machine);
  }
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  // Brings the layer's record count in line with the extended file; a layer number beyond the
  // table is left out.
  if (layer >= 0 && layer < static_cast<int>(std::size(LayerRecordCount)))
    LayerRecordCount[layer] = DatRecordCount(file);
}

void ClampingAndOptionsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job) {
  TabDialog dialog;
  dialog.title = Text(1258, -40);
  int k = 0;
  for (int n : {968, 969, 970, 971})
    dialog.tabCaptions[static_cast<std::size_t>(k++)] = Text(n, -10);
  // The fifth tab gets a caption on a LANG MCG machine alone; the switch below tests the type
  // again before teaching.
  if (screenType == kMachineLangMcg) dialog.tabCaptions[4] = Text(2147, -10);
  OpenTabDialog(dialog);
  // The page comes before the tab frame, so the tab that is current on opening runs at once. A
  // ViewState of 3 or more ends the dialog whatever tab was chosen.
  do {
    switch (dialog.currentTab) {
      case 0:
        ClampingDeviceDialog(machine, job);
        MachineCloseStatusWindow(machine);
        break;
      case 1:
        RunOptionsPage(machine, screenType);
        break;
      case 2:
        PreviewOptionsPage(machine, screenType);
        break;
      case 3:
        ControllerOptionsPage(machine, screenType);
        break;
      case 4:
        if (screenType == kMachineLangMcg) TeachInPoints(machine, job);
        break;
      default:
        break;
    }
    RunTabDialog(dialog);
  } while (dialog.currentTab != kTabDialogClosed && ViewState < 3);
  CloseTabDialog();
}

}  // namespace pelo
