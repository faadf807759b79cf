/*
 * Runs the tabbed dialog that edits the machine record, one page function for each tab. A form
 * page takes the mask for the machine type, builds lines from its row table, runs the form and
 * reads the lines back into the record in memory, then stores the record in the settings if
 * something changed and the form was not cancelled. The work area, park, axis and serial pages add
 * steps of their own around this path. Row positions are shared knowledge: mask bits, row
 * constants and read-back ranges all count from the top of the same tables.
 */
#include "machine/ui/machine_parameter_dialog.h"

#include <cctype>
#include <cstddef>

#include "dialogs/selection_list.h"
#include "dialogs/tab_dialog.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_parameter_rules.h"
#include "machine/machine_record.h"
#include "machine/ui/machine_files_dialog.h"
#include "machine/ui/machine_form_rows.h"
#include "machine/ui/serial_device_choice.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "platform/window_state.h"

namespace pelo {

namespace {

constexpr auto R = RowField::Real, W = RowField::Word, L = RowField::Long, Y = RowField::YesNo,
               B = RowField::Byte;

constexpr std::uint16_t kSerial = RowOffset(offsetof(ParMachine, Serial));

// A row's position is its mask bit, so inserting one shifts the meaning of every later bit: ZGuard
// is row 13 and needs 0x2000. DrivePage reads back rows 0 to 14, so a row added at the end needs
// that range and the masks extended. The true or false column decides whether the length unit
// factor applies.
constexpr MachineFormRow kDriveRows[] = {
    {857, 'I', 8, 0, 0, 100, false, RowOffset(offsetof(ParMachine, SpindleInterface)), W},
    {858, 'S', 8, 3, 0.1f, 999.999f, true, RowOffset(offsetof(ParMachine, TraverseSpeed)), R},
    {859, 'S', 8, 3, 0.1f, 999.999f, true, RowOffset(offsetof(ParMachine, MaximumSpeed)), R},
    {860, 'I', 8, 0, 1, 99, false, RowOffset(offsetof(ParMachine, LangStartValue)), W},
    {861, 'I', 8, 0, 200, 32767, false, RowOffset(offsetof(ParMachine, MotorStepsPerRev)), W},
    {862, 'S', 8, 0, 100, 999999, false, RowOffset(offsetof(ParMachine, SpindleMax)), R},
    {863, 'S', 8, 0, 0, 999999, false, RowOffset(offsetof(ParMachine, SpindleMin)), R},
    {2595, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, KuhlmannPause)), Y},
    {864, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, InitAtJobStart)), Y},
    {865, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, ProbeWhileJogging)), Y},
    {866, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, ZOffsetOn)), Y},
    {867, 'S', 8, 3, 0.001f, 99.999f, true, RowOffset(offsetof(ParMachine, ZOffset)), R},
    {2043, 'I', 8, 0, 100, 2000, false, RowOffset(offsetof(ParMachine, PositionRefreshMs)), W},
    {1994, 'I', 8, 0, 0, 100, false, RowOffset(offsetof(ParMachine, ZGuard)), B},
    {3004, 'S', 8, 3, 0.001f, 0.5f, false, RowOffset(offsetof(ParMachine, MinimumMove)), R},
};

// The A axis rows are not scaled, unlike those of X, Y and Z, so they show the stored number
// whatever the length unit is.
constexpr MachineFormRow kWorkAreaRows[] = {
    {869, 'S', 8, 3, 10, 9999.999f, true, RowOffset(offsetof(ParMachine, WorkAreaX)), R},
    {870, 'S', 8, 3, 10, 9999.999f, true, RowOffset(offsetof(ParMachine, WorkAreaY)), R},
    {871, 'S', 8, 3, 10, 9999.999f, true, RowOffset(offsetof(ParMachine, WorkAreaZ)), R},
    {872, 'S', 8, 3, 10, 9999.999f, false, RowOffset(offsetof(ParMachine, TravelA)), R},
    {873, 'S', 8, 6, 0.000001f, 0.999f, true, RowOffset(offsetof(ParMachine, StepX)), R},
    {874, 'S', 8, 6, 0.000001f, 0.999f, true, RowOffset(offsetof(ParMachine, StepY)), R},
    {875, 'S', 8, 6, 0.000001f, 0.999f, true, RowOffset(offsetof(ParMachine, StepZ)), R},
    {876, 'S', 8, 6, 0.001f, 999.999f, false, RowOffset(offsetof(ParMachine, StepA)), R},
    {2524, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, WorkAreaCheck)), Y},
};
// The rows StepX to StepA, on which the middle button opens the step size calculation. These
// numbers must follow the table above.
constexpr int kFirstStepRow = 4, kLastStepRow = 7;

// Rows 1 to 4 must stay in the order X, Y, Z, A, because the page derives the axis bit from the
// row number. Rows 4 and 5 show only where the mask is kAllRows, as the other park masks go no
// higher than 0x0F.
constexpr MachineFormRow kParkRows[] = {
    {878, 'B', 5, 0, 0, 1, false, RowOffset(offsetof(ParMachine, ParkAfterJob)), Y},
    {879, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, ParkX)), R},
    {880, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, ParkY)), R},
    {881, 'S', 8, 3, 0, 9999.999f, true, RowOffset(offsetof(ParMachine, ParkZ)), R},
    {882, 'S', 8, 3, 0, 360.999f, false, RowOffset(offsetof(ParMachine, ParkA)), R},
    {883, 'S', 8, 3, 0, 999.999f, true, RowOffset(offsetof(ParMachine, Unused361)), R},
};

// Text rows are skipped when the form is read back, so the page itself moves the letters between
// record and lines. The order must match its array of letter pointers.
constexpr MachineFormRow kAxisRows[] = {
    {722, 'T', 2, 0, 0, 0, false, RowOffset(offsetof(ParMachine, AxisX)), B},
    {723, 'T', 2, 0, 0, 0, false, RowOffset(offsetof(ParMachine, AxisY)), B},
    {724, 'T', 2, 0, 0, 0, false, RowOffset(offsetof(ParMachine, AxisZ)), B},
    {885, 'T', 2, 0, 0, 0, false, RowOffset(offsetof(ParMachine, AxisA)), B},
};

// The settings are a struct nested in the record, so each offset is that of the struct plus that
// of the member.
constexpr MachineFormRow kSerialRows[] = {
    {143, 'I', 1, 0, 1, 4, false, RowOffset(kSerial + offsetof(SerialSettings, Port)), B},
    {886, 'I', 6, 0, 1200, 57600, false, RowOffset(kSerial + offsetof(SerialSettings, Baud)), L},
    {887, 'T', 1, 0, 0, 0, false, RowOffset(kSerial + offsetof(SerialSettings, Parity)), B},
    {888, 'I', 1, 0, 1, 2, false, RowOffset(kSerial + offsetof(SerialSettings, StopBits)), B},
    {889, 'I', 1, 0, 7, 8, false, RowOffset(kSerial + offsetof(SerialSettings, DataBits)), B},
    {890, 'I', 1, 0, 1, 3, false, RowOffset(kSerial + offsetof(SerialSettings, Handshake)), B},
    {1077, 'I', 3, 0, 0, 255, false, RowOffset(kSerial + offsetof(SerialSettings, CharDelay)), B},
};
constexpr int kPortRow = 0, kParityRow = 2;

bool Cancelled(const MachineFormPage& page) {
  return MachineFormExit(page) == 3;
}

// Types whose machine can be jogged to a position.
bool CanBeJogged(std::uint8_t type) {
  return type == kMachineMimaki || type == kMachineLangMcg || type == kMachineKuhlmann ||
         type == kMachinePcNc || type == kMachineIselCpm;
}

void Store(const ParMachine& machine) {
  ParPutRecord(kMachineSection, machine);
}

template <std::size_t N>
void FillStepList(const std::array<StepSizeEntry, N>& entries, SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = GetMessageText(2523, -39);
  for (std::size_t i = 0; i < N; ++i) list.captions[i] = entries[i].caption;
}

template <std::size_t N>
float ChooseStep(const std::array<StepSizeEntry, N>& entries, float current) {
  SelectionList list;
  FillStepList(entries, list);
  ShowSelectionList(list);
  // The choice counts from 1. Anything outside the list, such as 0, keeps the current step.
  if (list.chosen < 1 || list.chosen > static_cast<int>(entries.size())) return current;
  return entries[static_cast<std::size_t>(list.chosen - 1)].step;
}

}  // namespace

std::uint16_t MachinePageMask(MachinePage page, std::uint8_t type) {
  // A row for each page in the order of MachinePage, a column for each
  // machine type 0 to 10; a type beyond them shows every row (the serial
  // page: none).
  constexpr std::uint16_t A = kAllRows;
  // Bit k shows row k: 0x3C07, the drive page of type 0, shows rows 0 to 2 and 10 to 13. Bits
  // above the last row of a table do no harm, since BuildMachineForm stops at the end of the rows.
  static constexpr std::uint16_t kMasks[5][11] = {
      {0x3C07, 0x0C04, 0x2E7F, 0x0C04, 0x6C64, 0x2CE6, A, A, 0x4C64, 0x4C64, 0x0064},
      {0x0177, 0x0107, 0x0177, 0x0107, 0x0177, 0x0177, A, A, 0x0177, 0x0177, 0x0133},
      {0x07, 0x0F, 0x0F, 0x0F, 0x07, 0x07, A, A, 0x07, 0x07, 0x07},
      {0x03, 0x07, 0x07, 0x07, 0x07, 0x07, A, A, 0x07, 0x07, 0x03},
      // port, baud, parity, stop bits, data bits, handshake, delay
      {0x7F, 0, 0x43, 0, 0x43, 0x41, 0x41, 0x43, 0x43, 0x43, 0x43},
  };
  const auto p = static_cast<std::size_t>(page);
  // This must come before the lookup, because the table has only the columns 0 to 10.
  if (type > 10) return page == MachinePage::Serial ? 0 : A;
  return kMasks[p][type];
}

std::span<const MachineFormRow> MachinePageRows(MachinePage page) {
  switch (page) {
    case MachinePage::Drive:
      return kDriveRows;
    case MachinePage::WorkArea:
      return kWorkAreaRows;
    case MachinePage::Park:
      return kParkRows;
    case MachinePage::Axes:
      return kAxisRows;
    case MachinePage::Serial:
      return kSerialRows;
  }
  return {};
}

void FillStepSizeList(StepSizeSource source, SelectionList& list) {
  if (source == StepSizeSource::DriveType)
    FillStepList(DriveTypeEntries(), list);
  else
    FillStepList(SpindlePitchEntries(), list);
}

float SpindlePitchChoice(float current) {
  return ChooseStep(SpindlePitchEntries(), current);
}

float DriveTypeChoice(float current) {
  return ChooseStep(DriveTypeEntries(), current);
}

// Takes and returns the step in the units of the record, not those shown in the form. Types with
// neither list get their value from FixedStepSize without a dialog.
float StepSizeCalculator(std::uint8_t type, float current) {
  switch (StepSizeSourceOf(type)) {
    case StepSizeSource::SpindlePitch:
      return SpindlePitchChoice(current);
    case StepSizeSource::DriveType:
      return DriveTypeChoice(current);
    default:
      return FixedStepSize(type, current);
  }
}

void DrivePage(ParMachine& machine, std::uint8_t screenType) {
  const std::uint16_t mask = MachinePageMask(MachinePage::Drive, screenType);
  if (mask == 0) return;
  MachineFormPage page;
  BuildMachineForm(machine, kDriveRows, mask, page);
  RunMachineForm(868, page);
  // Taken before the read-back overwrites the field, so that the tool handling is reset only when
  // ZGuard goes from another value to 0, not when it was 0 already. The reset comes before Store
  // and is saved with the page.
  const std::uint8_t zGuardBefore = machine.ZGuard;
  ReadBackMachineForm(machine, kDriveRows, page, 0, 14);
  if (Cancelled(page) || !FormChanged(page.items)) return;
  if (machine.ZGuard != zGuardBefore && machine.ZGuard == 0) ResetToolHandlingForNoZGuard(machine);
  Store(machine);
}

void WorkAreaPage(ParMachine& machine, std::uint8_t screenType) {
  const std::uint16_t mask = MachinePageMask(MachinePage::WorkArea, screenType);
  if (mask == 0) return;
  // Section 22 holds the state the page started from, for a cancel.
  Store(machine);
  MachineFormPage page;
  BuildMachineForm(machine, kWorkAreaRows, mask, page);
  bool recomputed = false;
  while (true) {
    RunMachineForm(877, page);
    // The form counts lines from 1, and hidden rows make lines and rows differ. Mask 0x0133 shows
    // rows 0, 1, 4, 5 and 8, so a last line of 3 gives index 2 and row 4, StepX.
    const int line = FormLastLine(page.items) - 1;
    const int row =
        line >= 0 && line < page.count ? page.candidate[static_cast<std::size_t>(line)] : -1;
    if (MachineFormExit(page) == 9 && row >= kFirstStepRow && row <= kLastStepRow) {
      const MachineFormRow& r = kWorkAreaRows[row];
      InputFormItem& item = page.items[static_cast<std::size_t>(line)];
      // The line holds the value divided by the factor, while the calculator works in record
      // units. With a factor of 2, a shown 0.005 goes in as 0.01, and a chosen 0.02 is shown as
      // 0.01.
      const float factor = r.scaled ? LengthUnitFactorOf(machine) : 1.0f;
      const float step = StepSizeCalculator(screenType, item.value * factor);
      item.value = step / factor;
      // The form runs again after this, so its own report of a change need not cover the
      // calculated step; the flag keeps it from being dropped.
      recomputed = true;
      ReadBackMachineForm(machine, kWorkAreaRows, page, 0, 8);
      // Without this the form would open again with exit codes in place of the numbers of
      // decimals.
      RestoreMachineFormLines(kWorkAreaRows, page);
      continue;
    }
    ReadBackMachineForm(machine, kWorkAreaRows, page, 0, 8);
    break;
  }
  // Falling back to the stored record undoes the read-backs of earlier rounds too. It also means
  // that merely looking at the page leaves no rounding from dividing and multiplying by the
  // factor.
  if (!Cancelled(page) && (FormChanged(page.items) || recomputed))
    Store(machine);
  else
    machine = ParGetRecord<ParMachine>(kMachineSection);
}

void ParkPositionPage(ParMachine& machine, std::uint8_t screenType) {
  const std::uint16_t mask = MachinePageMask(MachinePage::Park, screenType);
  if (mask == 0) return;
  MachineFormPage page;
  BuildMachineForm(machine, kParkRows, mask, page);
  RunMachineForm(884, page);
  ReadBackMachineForm(machine, kParkRows, page, 0, 0);
  std::uint8_t axes = 0;
  for (int k = 1; k <= 4; ++k) {
    if (page.lineOf(k) < 0) {
      // An axis without a line gets park position 0. With the mask 0x07 these are Z and A.
      SetRowFieldValue(machine, kParkRows[k], 0);
      continue;
    }
    ReadBackMachineForm(machine, kParkRows, page, k, k);
    // Row k sets bit k - 1, so shown lines for X, Y and Z give 1 + 2 + 4 = 7.
    axes |= static_cast<std::uint8_t>(1 << (k - 1));
    // The middle button on an axis line adds this flag, which goes to the jog call and later makes
    // the page store the record even if the form reports no change.
    if (MachineRowExit(page, k) == 9) axes |= kJogAxisValid;
  }
  if (CanBeJogged(screenType)) {
    // Jogging works on a copy of the four positions, which is why they are copied back afterwards.
    // The form must have been read back by then, so that jogging starts from the values just
    // typed.
    JogValues v{machine.ParkX, machine.ParkY, machine.ParkZ, machine.ParkA};
    const std::uint8_t probe =
        machine.ProbeWhileJogging == 'J' && MachineHasCapability(machine, 1) ? 1 : 0;
    MachinePositionInteractive(GetMessageText(884, -39), "",
                               static_cast<std::uint8_t>(axes | kJogNeedReferenceTool), probe, v,
                               machine, nullptr, false);
    machine.ParkX = v.x;
    machine.ParkY = v.y;
    machine.ParkZ = v.z;
    machine.ParkA = v.a;
  }
  ReadBackMachineForm(machine, kParkRows, page, 5, 5);
  // A jogged position is not an edit in the form, so FormChanged alone would miss it.
  if ((!Cancelled(page) && FormChanged(page.items)) || (axes & kJogAxisValid)) Store(machine);
}

void AxisAssignmentPage(ParMachine& machine, std::uint8_t screenType) {
  // No mask of this page is 0, so unlike the other form pages it needs no early return.
  const std::uint16_t mask = MachinePageMask(MachinePage::Axes, screenType);
  MachineFormPage page;
  BuildMachineForm(machine, kAxisRows, mask, page);
  // Indexed by candidate row, not by line, so the order has to be that of kAxisRows.
  char* letters[4] = {&machine.AxisX, &machine.AxisY, &machine.AxisZ, &machine.AxisA};
  for (int n = 0; n < page.count; ++n)
    page.items[static_cast<std::size_t>(n)].text.set(
        AxisText(*letters[page.candidate[static_cast<std::size_t>(n)]]));
  bool valid = false;
  // The form comes back until every shown text parses and the letters are allowed together.
  while (!valid) {
    RunMachineForm(721, page);
    valid = true;
    char shown[4] = {};
    for (int n = 0; n < page.count; ++n) {
      // A reference into the record, so an accepted letter lands there at once. The copies in
      // shown are for the joint check, which leaves out hidden axes: with the mask 0x03 it sees
      // two letters.
      char& letter = *letters[page.candidate[static_cast<std::size_t>(n)]];
      if (AxisLetterFromText(page.items[static_cast<std::size_t>(n)].text.view(), letter) !=
          AxisTextResult::Valid)
        valid = false;
      shown[n] = letter;
    }
    if (!AxisAssignmentAllowed(shown, page.count)) valid = false;
    RestoreMachineFormLines(kAxisRows, page);
  }
  if (!Cancelled(page) && FormChanged(page.items)) Store(machine);
}

void SerialLinePage(ParMachine& machine, std::uint8_t screenType) {
  const std::uint16_t mask = MachinePageMask(MachinePage::Serial, screenType);
  if (mask == 0) return;
  // Done before the form is built, so that its lines start from the settings this type prescribes.
  ApplyFixedSerialSettings(screenType, machine.Serial);
  MachineFormPage page;
  BuildMachineForm(machine, kSerialRows, mask, page);
  const bool commandFile = screenType == kMachineVhf || screenType == kMachineGravograph ||
                           screenType == kMachineRoland3D || screenType == kMachineRoland2D;
  // Port 0 makes these drivers write a command file instead.
  if (const int portLine = page.lineOf(kPortRow); commandFile && portLine >= 0)
    page.items[static_cast<std::size_t>(portLine)].min = 0;
  // Only type 0, with the mask 0x7F, has the parity bit set; for the others this is -1 and the
  // parity steps are skipped.
  const int parityLine = page.lineOf(kParityRow);
  if (parityLine >= 0)
    page.items[static_cast<std::size_t>(parityLine)].text.set(
        std::string(1, machine.Serial.Parity));
  while (true) {
    RunMachineForm(891, page);
    const int line = FormLastLine(page.items) - 1;
    const int row =
        line >= 0 && line < page.count ? page.candidate[static_cast<std::size_t>(line)] : -1;
    // Read back before the exit is looked at, so that the device choice receives the port number
    // just typed.
    ReadBackMachineForm(machine, kSerialRows, page, 0, 6);
    RestoreMachineFormLines(kSerialRows, page);
    // The middle button on the port's line chooses the device behind the
    // COM number, then the form opens again.
    if (MachineFormExit(page) == 9 && row == kPortRow) {
      ChooseSerialDevice(machine.Serial.Port);
      continue;
    }
    if (parityLine < 0) break;
    const std::string_view typed = page.items[static_cast<std::size_t>(parityLine)].text.view();
    // The cast to unsigned char matters, because toupper is undefined for negative values other
    // than EOF.
    const char parity =
        typed.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    // A typed "e" is taken as 'E'; an empty text or another letter opens the form again and leaves
    // the stored parity as it was.
    if (typed.size() == 1 && (parity == 'E' || parity == 'N' || parity == 'O')) {
      machine.Serial.Parity = parity;
      break;
    }
  }
  if (!Cancelled(page) && FormChanged(page.items)) Store(machine);
}

void BuildMachineParameterTabs(TabDialog& dialog) {
  dialog.title = GetMessageText(1256, -40);
  // The order of the captions must match the case numbers in MachineParameterDialog, where tab 0
  // is the drive page and tab 5 the machine files.
  int k = 0;
  // The first page is named by its title: message 959 is the relief limits'
  // "Begrenzung", which would name the drive page wrongly.
  for (int n : {868, 960, 961, 962, 963, 692}) dialog.tabCaptions[k++] = GetMessageText(n, -10);
}

void MachineParameterDialog(ParMachine& machine, std::uint8_t screenType) {
  TabDialog dialog;
  BuildMachineParameterTabs(dialog);
  OpenTabDialog(dialog);
  // The page of the current tab runs first, and only when it ends does RunTabDialog settle which
  // tab is next. Each page builds its lines anew from the record, so values loaded on the files
  // tab show up on the other tabs. A ViewState of 3 or more ends the loop as well, and
  // CloseTabDialog runs in either case.
  do {
    switch (dialog.currentTab) {
      case 0:
        DrivePage(machine, screenType);
        break;
      case 1:
        WorkAreaPage(machine, screenType);
        break;
      case 2:
        ParkPositionPage(machine, screenType);
        break;
      case 3:
        AxisAssignmentPage(machine, screenType);
        break;
      case 4:
        SerialLinePage(machine, screenType);
        break;
      case 5:
        MachineFilesDialog(machine, screenType);
        break;
      default:
        break;
    }
    RunTabDialog(dialog);
  } while (dialog.currentTab != kTabDialogClosed && ViewState < 3);
  CloseTabDialog();
}

}  // namespace pelo
