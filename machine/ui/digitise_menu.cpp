/*
 * Runs the digitising of a rectangular area, from the command down to the finished relief. The
 * command forces the machine type in a private copy of the record and hands it to the menu, which
 * loads the settings, starts the machine job and loops over its list until the scan has run or the
 * list is left. The form and the corner teach-in change the menu's local settings, which are
 * stored after the job has ended. MachineJobState carries failures of the machine between the
 * steps.
 */
#include "machine/ui/digitise_menu.h"

#include <memory>

#include "dialogs/input_form.h"
#include "dialogs/selection_list.h"
#include "machine/digitise_relief.h"
#include "machine/digitise_scan.h"
#include "machine/digitise_settings.h"
#include "machine/job_state_report.h"
#include "machine/jog_window.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/ui/digitise_form.h"
#include "platform/error_state.h"
#include "platform/input_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

enum DigitiseEntry { kEntryForm = 1, kEntryLowerLeft, kEntryUpperRight, kEntryStart };

const DigitiseFormLine kFormLines[] = {
    {"Feld links  (X) [mm]:", 0, &ParDigitise::AreaLeftX, -10000, 10000},
    {"Feld unten  (Y) [mm]:", 0, &ParDigitise::AreaBottomY, -10000, 10000},
    {"Feld rechts (X) [mm]:", 0, &ParDigitise::AreaRightX, -10000, 10000},
    {"Feld oben   (Y) [mm]:", 0, &ParDigitise::AreaTopY, -10000, 10000},
    {"Tastaufl\xF6sung X [mm]", 0, &ParDigitise::ResolutionX, 0.01f, 99.999f},
    {"Tastaufl\xF6sung Y [mm]", 0, &ParDigitise::ResolutionY, 0.01f, 99.999f},
    {"min Abtastweg Z [mm]", 0, &ParDigitise::MinProbeTravelZ, 0.1f, 99.999f},
    {"max Abtastweg Z [mm]", 0, &ParDigitise::MaxProbeTravelZ, 0.1f, 99.999f},
};

}  // namespace

// The result of the read-back is not needed: a cancelled form leaves s as it was. Storing is left
// to the menu.
void DigitiseSettingsForm(ParDigitise& s) {
  InputFormItems items{};
  const int n = FillDigitiseForm(s, kFormLines, items);
  RunInputForm("Tast-Grenzen", items, n, "", 0, 0, 0);
  ReadDigitiseForm(s, kFormLines, items);
}

void BuildDigitiseList(SelectionList& list) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY - 32);
  list.title = "Punkte im Rechteck";
  SetSelectionEntries(list, {{"Daten - Eingabe", ""},
                             {"MCG-Pos links-unten", ""},
                             {"MCG-Pos rechts-oben", ""},
                             {"Start", ""}});
}

void DigitiseTeachCorner(const ParMachine& m, ParDigitise& s, bool upperRight) {
  // An axis that runs against the workpiece's direction reaches the other
  // side's bound at this corner.
  const bool rightX = (m.AxisX == 'x') != upperRight;
  const bool topY = (m.AxisY == 'y') != upperRight;
  float& slotX = rightX ? s.AreaRightX : s.AreaLeftX;
  float& slotY = topY ? s.AreaTopY : s.AreaBottomY;
  float& slotZ = upperRight ? s.ZHigh : s.ZLow;
  JogValues v{slotX, slotY, 0, 0};
  const std::uint8_t mode = m.ProbeWhileJogging == 'J' ? 1 : 0;
  // Cleared first, because a value left from earlier would look like a cancelled window below.
  ErrorState = 0;
  JogWindow("Position eingeben", "Input XYZ", v, m, mode,
            kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisA);
  if (ErrorState != 0) {
    // A cancelled window clears this corner's height, while its stored X and Y stay.
    slotZ = 0;
    return;
  }
  slotX = v.x;
  slotY = v.y;
  slotZ = v.z;
}

void DigitiseMenu(ParMachine& m) {
  ParDigitise s = ParGetRecord<ParDigitise>(kParDigitiseSection);
  // Cleared so that the test after the start sees a failure of this start and not an older one.
  MachineJobState = 0;
  MachineStartIfMcg(m);
  if (MachineJobState != 0) {
    // The job could not start: the driver has closed the line again.
    MachineJobState = 0;
    return;
  }
  SelectionList list;
  std::uint16_t failure = 0;
  for (;;) {
    BuildDigitiseList(list);
    ShowSelectionList(list);
    // Leaving the list without one of the four entries still ends the job and stores the settings
    // below.
    if (list.chosen < kEntryForm || list.chosen > kEntryStart) break;
    if (list.chosen != kEntryForm && !MachineIsMcg(m)) return;
    if (list.chosen == kEntryForm) {
      DigitiseSettingsForm(s);
    } else if (list.chosen == kEntryLowerLeft || list.chosen == kEntryUpperRight) {
      DigitiseTeachCorner(m, s, list.chosen == kEntryUpperRight);
    } else {
      // The relief is built only from a completed scan, and the view is redrawn only when both
      // succeeded. Either way the menu ends here.
      if (DigitiseGridScan(m, s, &failure) && DigitiseBuildRelief()) RedrawView("", WorkArea, 7);
      break;
    }
  }
  // The job ends cleanly after the lift; what stopped the scan is reported
  // unless the end has a failure of its own.
  MachineEndJob(m);
  if (MachineJobState == 0) MachineJobState = failure;
  CheckJobTravelLimits();
  ParPutRecord(kParDigitiseSection, s);
}

void DigitiseSurfaceCommand() {
  auto machine = std::make_unique<ParMachine>();
  ParGet(kMachineSection, machine.get(), sizeof(ParMachine));
  if (machine->MachineType != kMachineLangMcg &&
      !AskYesNo(GetMessageText(4633, -39) + "\r\n" + GetMessageText(4634, -39)))
    return;
  // The scan speaks the LANG MCG protocol whatever machine is set up; the
  // copy with the forced type is never stored.
  machine->MachineType = kMachineLangMcg;
  DigitiseMenu(*machine);
}

}  // namespace pelo
