#include "machine/ui/setup_screen.h"

#include <memory>
#include <vector>

#include "dialogs/help_texts.h"
#include "dialogs/message_area.h"
#include "machine/job_state_report.h"
#include "machine/job_table_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/machine_types.h"
#include "machine/milling_run.h"
#include "machine/run_display.h"
#include "machine/ui/digitise_menu.h"
#include "machine/ui/job_options_dialog.h"
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/machine_type_dialog.h"
#include "machine/ui/milling_run_command.h"
#include "machine/ui/probe_and_mill_menu.h"
#include "machine/ui/setup_screen_state.h"
#include "machine/ui/tool_probe_wizard.h"
#include "machine/ui/tools_dialog.h"
#include "platform/cancel.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"
#include "vector/drawing_view.h"
#include "vector/ui/view_menus.h"

namespace pelo {
namespace {

// DisplayType 20 draws the path file; 97 stands while a run draws itself.
constexpr int kPathDisplay = 20;
constexpr int kRunDisplay = 97;
constexpr int kChangedToolsHelp = 7801;
constexpr std::uint8_t kArrowCursor = 4;

// The side-menu items of the commands that need tool handling.
constexpr int kToolItems[] = {2, 4, 10};

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

struct Screen {
  std::string pathFile;
  std::int16_t forcedType;
  ParMachine& machine;
  std::uint8_t type;
  MachineJob& job;
};

void Redraw(const Screen& s) {
  RedrawView(s.pathFile, WorkArea, kPathDisplay);
}

void RunWhileDrawing(Screen& s, int mode, bool redrawAfter) {
  DisplayType = kRunDisplay;
  RunMachineJob(s.machine, s.job, mode);
  DisplayType = kPathDisplay;
  if (redrawAfter) Redraw(s);
}

// A machine file loaded on the parameter dialog's file page may bring
// another machine type: the screen then works with it, as when it had been
// opened with it, and its side menu says so.
void TakeLoadedMachineType(Screen& s) {
  if (s.forcedType >= 0 || s.machine.MachineType == s.type) return;
  s.type = s.machine.MachineType;
  MachineTypeFixups(s.machine, s.type);
  const SetupScreenMenuSlots& menus = MachineSetupMenus;
  if (menus.menuSwitchTo) menus.menuSwitchTo(kMachineSetupMenuBlock);
  if (menus.setSideMenuItemValue) menus.setSideMenuItemValue(0, MachineTypeName(s.type));
  EnableMachineMenuItems(s.type);
}

void RunCommand(Screen& s, std::uint16_t command) {
  switch (command) {
    case 1101:
    case 1105:
      Redraw(s);
      break;
    case 1106:
      ZoomOut(s.pathFile, kPathDisplay);
      break;
    case 1107:
      ZoomWindow(s.pathFile, kPathDisplay);
      break;
    case 3208:
      // A forced type belongs to the caller; the list would not change it.
      if (s.forcedType < 0) MachineTypeDialog(s.machine, s.type);
      break;
    case 3209:
      MachineParameterDialog(s.machine, s.type);
      TakeLoadedMachineType(s);
      break;
    case 3210:
      ToolsDialog(s.machine, s.type, s.job);
      break;
    case 3211:
      ClampingAndOptionsDialog(s.machine, s.type, s.job);
      break;
    case 3214:
      if (!RefuseToolHandling(s.type)) {
        if (s.machine.ZGuard != 0)
          ToolProbeWizard(s.machine);
        else
          ShowNoToolHandling();
      }
      break;
    case 3218:
      ReviewJobTools(s.job);
      break;
    case 3223:
      RunMachineJob(s.machine, s.job, 5);
      break;
    case 3224:
      RunWhileDrawing(s, 1, true);
      break;
    case 3225:
      RunWhileDrawing(s, 2, true);
      break;
    case 3226:
      RunWhileDrawing(s, 3, false);
      break;
    case 3227:
      RunWhileDrawing(s, 4, false);
      break;
    case 3228:
      ProbeAndMillMenu(s.machine, s.job);
      break;
    case 3229:
      DigitiseSurfaceCommand();
      break;
    default:
      break;
  }
}

void ChooseCommand() {
  if (MachineSetupMenus.runMenuUntilCommand)
    MachineSetupMenus.runMenuUntilCommand();
  else
    CommandNumber = kFirstHeaderCommandNumber;
}

// The ten values of a tool from its cutting depth on.
bool SameCuttingValues(const ToolRecord& a, const ToolRecord& b) {
  const float av[] = {a.PlungeDepth, a.FlyHeight, a.TipRadius,  a.FlankAngle,   a.BallRadius,
                      a.ShankRadius, a.FeedXY,    a.PlungeFeed, a.SpindleSpeed, a.ToolLife};
  const float bv[] = {b.PlungeDepth, b.FlyHeight, b.TipRadius,  b.FlankAngle,   b.BallRadius,
                      b.ShankRadius, b.FeedXY,    b.PlungeFeed, b.SpindleSpeed, b.ToolLife};
  for (int i = 0; i < 10; ++i)
    if (av[i] != bv[i]) return false;
  return true;
}

}  // namespace

void EnableMachineMenuItems(std::uint8_t type) {
  if (!MachineSetupMenus.setSideMenuItemEnabled) return;
  const int enabled = MachineTypeWithoutToolHandling(type) ? 0 : 1;
  for (int item : kToolItems) MachineSetupMenus.setSideMenuItemEnabled(item, enabled);
}

bool RefuseToolHandling(std::uint8_t screenType) {
  if (!MachineTypeWithoutToolHandling(screenType)) return false;
  ShowMessageBox(Msg(2443) + "\r\n" + Msg(1605));
  return true;
}

void ShowNoToolHandling() {
  ShowMessageBox(Msg(1995) + "\r\n" + Msg(1996) + "\r\n" + Msg(1997));
}

void ReviewJobTools(MachineJob& job) {
  if (job.Status != 0) {
    ShowErrorNo(42);
    return;
  }
  const std::size_t count =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(job.ToolCount, 0)),
                            std::min(job.Items.size(), job.Blocks.size()));
  if (count == 0) return;
  const std::vector<ToolRecord> before(job.Items.begin(), job.Items.end());
  auto table = std::make_unique<ToolTable>();
  for (std::size_t i = 0; i < job.Items.size() && i < kToolCount; ++i)
    table->tools[i] = job.Items[i];
  std::int16_t index = 0;
  // A cancelled dialog leaves the job's tools as they were.
  if (JobSelectToolDialog &&
      JobSelectToolDialog(Msg(1509), *table, index, static_cast<int>(count) - 1, 0))
    for (std::size_t i = 0; i < job.Items.size() && i < kToolCount; ++i)
      job.Items[i] = table->tools[i];

  for (std::size_t i = 0; i < count; ++i)
    if (job.Items[i].PlungeDepth > job.Blocks[i].MaximumDepth)
      job.Blocks[i].MaximumDepth = job.Items[i].PlungeDepth;

  for (std::size_t i = 0; i < count; ++i) {
    const ToolRecord& now = job.Items[i];
    const ToolRecord& was = before[i];
    if (now.Name.view() != was.Name.view() || !SameCuttingValues(now, was) ||
        now.ChangeStation != was.ChangeStation) {
      SignalEvent();
      ShowHelpTopicNow(kChangedToolsHelp);
      break;
    }
  }
}

void MachineSetupScreen(const std::string& pathFile, std::int16_t forcedType) {
  const SetupScreenMenuSlots& menus = MachineSetupMenus;
  ClearMessageAreaIdle();
  // The wheel would zoom the view away from the work area the screen shows.
  const std::uint8_t wheelZoom = ZoomEnabled;
  ZoomEnabled = 0;
  // The screen works through its side menu in every menu mode: the icon
  // panel neither hides its entries nor takes their clicks.
  const std::uint8_t sideMenuOnly = SideMenuOnly;
  SideMenuOnly = 1;
  if (menus.menuSwitchTo) menus.menuSwitchTo(kMachineSetupMenuBlock);

  auto machine = std::make_unique<ParMachine>();
  ParGet(kMachineSection, machine.get(), sizeof(ParMachine));
  if (forcedType >= 0) machine->MachineType = static_cast<std::uint8_t>(forcedType);
  MachineJob job;
  Screen s{pathFile, forcedType, *machine, machine->MachineType, job};
  if (menus.setSideMenuItemValue) menus.setSideMenuItemValue(0, MachineTypeName(s.type));

  job.PathFileName = pathFile;
  job.ScreenPathFileName = pathFile;
  BuildMachinePathTable(job, false, GetZOffset(*machine));
  MachineTypeFixups(*machine, s.type);

  if (job.Status >= 0) {
    ShowMachineJobSummary(*machine, job);
    EnableMachineMenuItems(machine->MachineType);
    do {
      ChooseCommand();
      HideCursor();
      const std::uint8_t cursor = CursorType;
      DefaultCursorType = kArrowCursor;
      CursorType = kArrowCursor;
      // Each entry is a command of its own: an Esc that ended an earlier
      // one does not mark this one as stopped.
      ClearUserStop();
      RunCommand(s, CommandNumber);
      MachineCloseStatusWindow(*machine);
      DefaultCursorType = cursor;
      CheckJobTravelLimits();
      WaitMouseUp();
    } while (CommandNumber < kFirstHeaderCommandNumber);
  }

  // Every page and run has stored what it changed; the copy just goes.
  machine.reset();
  FreeMachinePathTable(job);
  if (menus.fillSideMenuBackground) menus.fillSideMenuBackground();
  ZoomEnabled = wheelZoom;
  // The block the leaving command switched to is drawn again in the user's
  // mode, the icon panel with it.
  SideMenuOnly = sideMenuOnly;
  if (menus.redrawMenus) menus.redrawMenus();
}

}  // namespace pelo
