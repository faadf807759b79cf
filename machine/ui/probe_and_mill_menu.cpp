/*
 * Probes a surface, projects the drawing onto it and mills or previews the result; the menu opens
 * for LANG MCG machines only. A MenuState lives as long as the menu is open. Each run raises the
 * clamping device's origin by the minimum height and the insertion offset while the job is milled
 * and then puts it back. The projection goes through ProjectionLoad and ProjectionSave, so it can
 * be milled again or saved as a drawing later. RequireProbeLength must succeed before the machine
 * probes or the clamping dialog opens.
 */
#include "machine/ui/probe_and_mill_menu.h"

#include <cstring>

#include "dialogs/file_dialog.h"
#include "dialogs/input_form.h"
#include "dialogs/stepper.h"
#include "machine/digitise_settings.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/machine_types.h"
#include "machine/milling_run.h"
#include "machine/probe_and_mill.h"
#include "machine/projection_file.h"
#include "machine/tool_change.h"
#include "machine/ui/clamping_dialog.h"
#include "machine/ui/digitise_form.h"
#include "machine/ui/milling_run_command.h"
#include "machine/ui/probe_and_mill_state.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input_state.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

// The values are the positions in BuildProbeAndMillList, counted from 1, because the menu compares
// them with list.chosen; a new list entry needs its number here in the same place.
enum Entry {
  kEntrySettings = 1,
  kEntryClamping,
  kEntryOffset,
  kEntryProbeAndMill,
  kEntryRepeat,
  kEntryProbeAndShow,
  kEntrySaveDrawing
};
// The mode numbers are those RunMachineJob switches on.
constexpr int kModeMill = 1, kModePreview = 3;
constexpr std::uint16_t kProbeTool = 99;
constexpr int kLastDrawingFolderSection = 11;
constexpr int kFolderBytes = 256;

const DigitiseFormLine kFormLines[] = {
    {nullptr, 3080, &ParDigitise::ProfileCentreX, -9999, 9999},
    {nullptr, 3081, &ParDigitise::ProfileCentreY, -9999, 9999},
    {nullptr, 3082, &ParDigitise::ResolutionX, 0.01f, 99.999f},
    {nullptr, 3083, &ParDigitise::MinProbeTravelZ, 0.1f, 99.999f},
    {nullptr, 3084, &ParDigitise::MaxProbeTravelZ, 0.1f, 99.999f},
    {nullptr, 3085, &ParDigitise::ProbeLength, 0.1f, 99.999f},
};

const SelectionSideTexts kSideTexts = {
    "Oberfl\xE4"
    "che aufnehmen",
    "und projizierte Gravur", "fr\xE4sen."};

// What one opening of the menu remembers.
struct MenuState {
  ParMachine& machine;
  MachineJob& job;
  float offset = 0;
  float minHeight = 0;
  // The device's origin without height and offset. Runs always add to this value, so repeated runs
  // do not pile up their shifts.
  float savedOriginZ = 0;
  bool ran = false;

  // The active device's origin Z; the device is packed, so it is read and
  // written by value.
  MachineClampDevice& device() {
    // A device number outside 1 to 20 falls back to device 1.
    const int d = machine.ActiveClampDevice >= 1 && machine.ActiveClampDevice <= 20
                      ? machine.ActiveClampDevice
                      : 1;
    return machine.ClampDevices[d - 1];
  }
  float originZ() { return device().OriginZ; }
  void setOriginZ(float z) { device().OriginZ = z; }
};

void Mill(MenuState& s, int mode) {
  if (ProbeAndMillServices.runJob)
    ProbeAndMillServices.runJob(s.machine, s.job, mode);
  else
    RunMachineJob(s.machine, s.job, mode);
}

// True when the probing ended without a failure or a stop, so that its
// projection is worth keeping.
bool Run(MenuState& s, int mode) {
  if (!RequireProbeLength(s.machine)) return false;
  s.job.PathFileName = s.job.ScreenPathFileName;
  // Cleared so that the test after the probing sees only an error of this probing.
  ErrorState = 0;
  ProbeAndProject(s.job.PathFileName, s.machine, s.minHeight);
  // Left before the origin is touched, so nothing has to be put back.
  if (MachineJobState != 0 || ErrorState != 0) return false;
  s.setOriginZ(s.savedOriginZ + s.minHeight + s.offset);
  // Built after the origin is raised, because GetZOffset works from the machine record.
  BuildMachinePathTable(s.job, false, GetZOffset(s.machine));
  Mill(s, mode);
  s.setOriginZ(s.savedOriginZ);
  return true;
}

void Repeat(MenuState& s, int mode) {
  // Equal names mean that the job still points at the screen's drawing and no projection has been
  // loaded or probed.
  if (s.job.PathFileName == s.job.ScreenPathFileName) {
    ShowErrorBox(
        "Bitte zuerst Oberfl\xE4"
        "che digitalisieren!");
    return;
  }
  // A no skips only the tool change; the milling goes on either way.
  if (AskYesNo("Werkzeug einwechseln und vermessen?"))
    ChangeToolAndMeasure(s.job, s.machine, false, false);
  // With a saved origin of 20, a minimum height of 1.5 and an offset of -0.2 the job is milled
  // from 21.3; the saved origin is put back afterwards.
  s.setOriginZ(s.savedOriginZ + s.minHeight + s.offset);
  Mill(s, mode);
  s.setOriginZ(s.savedOriginZ);
}

void Clamping(MenuState& s) {
  if (!RequireProbeLength(s.machine)) return;
  const std::uint8_t mode = s.machine.ToolMeasuringMode;
  // Mode 3 applies only while the clamping dialog is open; the user's own mode is put back right
  // after.
  s.machine.ToolMeasuringMode = 3;
  ClampingDeviceDialog(s.machine, s.job);
  s.machine.ToolMeasuringMode = mode;
  // The dialog may have changed the origin or the active device, so the base for later runs is
  // read again.
  s.savedOriginZ = s.originZ();
  MachineCloseStatusWindow(s.machine);
}

void SetOffset(MenuState& s) {
  const float before = s.offset;
  std::uint8_t code = 0;
  RunStepperDialog3("Eint.-Offs", 12, s.offset, -10, 10, 0.1f, code);
  if (s.offset != before) ProjectionSetOffset(s.offset);
}

void SaveAsDrawing() {
  if (const std::string damage = ProjectionDamage(); !damage.empty()) {
    ShowErrorBox(damage);
    return;
  }
  std::string header;
  ProjectionReadHeader(header);
  const std::string description = ProjectionDisplayText(header);
  MessageAreaShowLine(0, "Projektion " + GetMessageText(606, -39), kColorWhite, 12);
  char folder[kFolderBytes] = {};
  ParGet(kLastDrawingFolderSection, folder, sizeof folder);
  // The stored folder may fill all 256 bytes without an end mark, so the length is bounded.
  std::string start(folder, strnlen(folder, sizeof folder));
  std::string name;
  SelectFileName(start, ".SLD", 0, 1, name);
  MessageAreaClear();
  if (name.empty()) return;
  const std::size_t slash = name.find_last_of('/');
  // Keeps the slash: work/a.SLD gives work/, and a name without a slash gives an empty folder.
  std::string chosenFolder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  char stored[kFolderBytes] = {};
  // At most 255 bytes are copied, so the zeroed last byte always ends the text.
  chosenFolder.copy(stored, sizeof stored - 1);
  ParPut(kLastDrawingFolderSection, stored, sizeof stored);
  if (!ProjectionWriteDrawing(name, description)) ShowErrorBox(GetMessageText(8, -39));
}

}  // namespace

void BuildProbeAndMillList(SelectionList& list) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY - 32);
  list.title = "tasten & fr\xE4sen";
  SetSelectionListPicture("_TASTENFRAES.BMP", 140, 100, list);
  list.sideTexts = &kSideTexts;
  SetSelectionEntries(list, {{"einrichten", "Parameter"},
                             {"Spannmittel", "Spannmittel"},
                             {"Eint.-Offset", "WerkzFEt"},
                             {"tasten + fr\xE4sen", "EXPORTFR"},
                             {"Fr\xE4swiederholung", "AnwendungsDaten"},
                             {"tasten + Grafik", "ProjNormZoom"},
                             {"Fr\xE4sProj. speich.", "SPEICHE"}});
}

void ProbeAndMillSettings() {
  ParDigitise s = ParGetRecord<ParDigitise>(kParDigitiseSection);
  InputFormItems items{};
  const int n = FillDigitiseForm(s, kFormLines, items);
  RunInputFormWithHelp(GetMessageText(3086, -39), items, n, "_Taster2_B.BMP", 189, 80);
  if (ReadDigitiseForm(s, kFormLines, items)) ParPutRecord(kParDigitiseSection, s);
}

bool RequireProbeLength(ParMachine& m) {
  const ParDigitise s = ParGetRecord<ParDigitise>(kParDigitiseSection);
  if (s.ProbeLength == 0) {
    ShowErrorBox("Bitte zuerst Tasterl\xE4nge eingeben!");
    return false;
  }
  // Only the working copy changes here; nothing is stored into the settings.
  m.Stations[kProbeTool - 1].ToolLength = s.ProbeLength;
  m.ReferenceTool = kProbeTool;
  m.CurrentTool = kProbeTool;
  return true;
}

bool ProjectionConfirm() {
  std::string header;
  if (!ProjectionReadHeader(header)) {
    ShowMessageBox("Keine Projektionsdaten vorhanden!");
    return false;
  }
  return AskYesNo(ProjectionDisplayText(header, true) + "\r\n" + GetMessageText(15, -39));
}

void ProbeAndMillMenu(ParMachine& machine, MachineJob& job) {
  MenuState s{machine, job};
  s.savedOriginZ = s.originZ();
  if (MachineTypeOf(machine) != kMachineLangMcg) {
    ShowErrorBox("Ausgabe nur mit LANG-MCG m\xF6glich!");
    return;
  }
  ProjectionLoad(job, s.offset);
  SelectionList list;
  for (;;) {
    BuildProbeAndMillList(list);
    ShowSelectionList(list);
    if (list.chosen < kEntrySettings || list.chosen > kEntrySaveDrawing) break;
    switch (list.chosen) {
      case kEntrySettings:
        ProbeAndMillSettings();
        break;
      case kEntryClamping:
        Clamping(s);
        break;
      case kEntryOffset:
        SetOffset(s);
        break;
      case kEntryProbeAndMill:
      case kEntryProbeAndShow: {
        // A new probing starts without an insertion offset; the one set for the last projection
        // does not carry over.
        s.offset = 0;
        // A failed or stopped probing is not kept: milling it again later
        // would cut a surface that was never measured.
        const bool probed = Run(s, list.chosen == kEntryProbeAndMill ? kModeMill : kModePreview);
        s.ran = true;
        ProjectionSave(job, s.offset, s.ran && probed);
        break;
      }
      case kEntryRepeat:
        if (ProjectionConfirm()) Repeat(s, kModeMill);
        break;
      case kEntrySaveDrawing:
        if (ProjectionConfirm()) SaveAsDrawing();
        break;
      default:
        break;
    }
  }
  // Puts the job back on the screen's drawing, so that later commands do not run the projection.
  job.PathFileName = job.ScreenPathFileName;
  MachineJobState = 0;
  MessageAreaClear();
}

}  // namespace pelo
