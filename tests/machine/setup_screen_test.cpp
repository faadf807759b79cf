// The machine set-up screen driven by queued commands on the headless host:
// what it loads and leaves, the commands that refuse tool handling, which
// runs redraw the view, and the LANG MCG record freed at program end.
#include "machine/ui/setup_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "dialogs/tab_dialog.h"
#include "machine/job_table_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/module_init.h"
#include "machine/run_display_state.h"
#include "machine/ui/machine_files_dialog.h"
#include "machine/ui/machine_files_state.h"
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/setup_screen_state.h"
#include "machine/vhf_state.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/help_window_capture.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

constexpr const char* kPath = "VekAR1.TMP";

// What the screen asked of the menus and the commands it was given.
struct MenuLog {
  // Each call of runMenuUntilCommand takes one command off the front, so a queue of {3208, 9950}
  // answers two waits. The queues in these tests end in 9950, the command after which
  // MachineSetupScreen returns.
  std::deque<std::uint16_t> commands;
  std::vector<std::string> calls;
  // This and the next two lists get one entry per wait for a command, taken while the screen is
  // open; a test that finds them empty knows that the screen never waited.
  std::vector<int> zoomWhileOpen;
  std::vector<int> sideMenuOnlyWhileOpen;
  // ViewFitState as found on entering a wait, so entry 0 is what opening the screen left and entry
  // 1 is what the first command left.
  std::vector<int> fitAfterCommand;
  int summaries = 0;
};
MenuLog Log;

// The whole record as raw bytes, so that a before and after comparison notices a change in any
// field, not just in those a test thinks of.
std::string StoredBytes() {
  std::string bytes(sizeof(ParMachine), '\0');
  ParGet(kMachineSection, bytes.data(), sizeof(ParMachine));
  return bytes;
}

// Writes the smallest job the screen accepts: the header records of tool 1, a move to 10,10, two
// draws and the block end.
void WriteJobFile() {
  ToolRecord t;
  InitToolRecord(t, 1);
  t.PlungeDepth = 1;
  t.ChangeStation = 1;
  PathHeaderBlock b;
  FillPathHeaderRecords(1, t, b, 0.0f);
  std::vector<PathRecord> path(b.records, b.records + kPathHeaderRecords);
  // The path runs from 10,10 to 60,10 and on to 60,40, which gives the job an extent of 50 by 30.
  // Without such moves the screen ends before its first command.
  for (PathRecord r : {PathRecord{kPathMove, 10, 10, 0}, PathRecord{kPathDraw, 60, 10, 0},
                       PathRecord{kPathDraw, 60, 40, 0}, PathRecord{kPathBlockEnd, 0, 0, 0}})
    path.push_back(r);
  test::WritePathRecords(kPath, path);
}

class SetupScreenTest : public test::MachineModuleTest {
 protected:
  void SetUp() override {
    MachineModuleTest::SetUp();
    if (HasFatalFailure()) return;
    Log = {};
    savedMenus = MachineSetupMenus;
    savedDisplay = RunDisplay;
    // The menu slots are replaced by lambdas that capture nothing and write to the file-level Log,
    // which is why SetUp has to empty Log for each test.
    SetupScreenMenuSlots& m = MachineSetupMenus;
    m.menuSwitchTo = [](int b) { Log.calls.push_back("block " + std::to_string(b)); };
    m.setSideMenuItemValue = [](int i, const std::string& t) {
      Log.calls.push_back("item " + std::to_string(i) + " " + t);
    };
    m.setSideMenuItemEnabled = [](int i, int on) {
      Log.calls.push_back("enable " + std::to_string(i) + " " + std::to_string(on));
    };
    m.fillSideMenuBackground = [] { Log.calls.push_back("fill"); };
    m.redrawMenus = [] { Log.calls.push_back("redraw " + std::to_string(SideMenuOnly)); };
    // Plays the user. It records the state the screen waits in, then hands over the next command
    // through CommandNumber.
    m.runMenuUntilCommand = [] {
      Log.zoomWhileOpen.push_back(ZoomEnabled);
      Log.sideMenuOnlyWhileOpen.push_back(SideMenuOnly);
      Log.fitAfterCommand.push_back(ViewFitState);
      // Cleared only after it was recorded, so that a 1 in the next entry must come from the
      // command handed out here and not from an earlier one.
      ViewFitState = 0;
      CommandNumber = Log.commands.empty() ? 9999 : Log.commands.front();
      if (!Log.commands.empty()) Log.commands.pop_front();
    };
    RunDisplay.summary = [](const ParMachine&, const MachineJob&) { ++Log.summaries; };
    savedZoom = ZoomEnabled;
    savedFit = ViewFitState;
    savedDisplayType = DisplayType;
    savedCommand = CommandNumber;
    WriteJobFile();
  }
  // Puts back the globals that SetUp saved and drops the driver records a test created, so that
  // the next test does not find them.
  void TearDown() override {
    ZoomEnabled = savedZoom;
    ViewFitState = savedFit;
    DisplayType = savedDisplayType;
    CommandNumber = savedCommand;
    RunDisplay = savedDisplay;
    MachineSetupMenus = savedMenus;
    MachineDriverContext.releaseAll();
    MachineModuleTest::TearDown();
  }
  // Reads the stored record, changes two fields and writes it back whole, so the other settings
  // keep their values.
  void SetType(std::uint8_t type, std::uint8_t zGuard) {
    ParMachine m;
    ParGet(kMachineSection, &m, sizeof m);
    m.MachineType = type;
    m.ZGuard = zGuard;
    ParPut(kMachineSection, &m, sizeof m);
  }

  // Has to stay declared before script, which is built on it: members are initialised in the order
  // of their declaration.
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
  SetupScreenMenuSlots savedMenus;
  RunDisplaySlots savedDisplay;
  std::uint8_t savedZoom = 1, savedFit = 1, savedDisplayType = 0;
  std::uint16_t savedCommand = 0;
};

TEST_F(SetupScreenTest, OpeningAndLeavingStoresNothing) {
  // A DIN/ISO record: the screen corrects its working copy, never the
  // stored one.
  SetType(3, 0);
  // Taken after SetType, so that the test's own change of the record does not count as one made by
  // the screen.
  const std::string before = StoredBytes();
  ZoomEnabled = 1;
  Log.commands = {9950};
  MachineSetupScreen(kPath, -1);
  EXPECT_TRUE(StoredBytes() == before);
  // The number after "redraw" is SideMenuOnly at the moment of the redraw, so the flag must be
  // back at 0 before redrawMenus runs, not merely by the time the screen returns.
  EXPECT_EQ(Log.calls, (std::vector<std::string>{"block 27", "item 0 DIN/ISO", "enable 2 1",
                                                 "enable 4 1", "enable 10 1", "fill", "redraw 0"}));
  EXPECT_EQ(Log.summaries, 1);
  // The wheel does not zoom while the screen is open, and does again after.
  EXPECT_EQ(Log.zoomWhileOpen, std::vector<int>{0});
  EXPECT_EQ(ZoomEnabled, 1);
  // The screen's side menu answers in every menu mode while it is open; the
  // menus are drawn again in the user's mode when it closes.
  EXPECT_EQ(Log.sideMenuOnlyWhileOpen, std::vector<int>{1});
  EXPECT_EQ(SideMenuOnly, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SetupScreenTest, PathFileWithoutExtentEndsBeforeAnyCommand) {
  ToolRecord t;
  InitToolRecord(t, 1);
  t.ChangeStation = 1;
  PathHeaderBlock b;
  FillPathHeaderRecords(1, t, b, 0.0f);
  // Only header records go into the file, none of the moves that WriteJobFile adds, so there is
  // nothing to take an extent from.
  test::WritePathRecords(kPath, {b.records, b.records + 13});
  ZoomEnabled = 1;
  Log.commands = {3214, 9950};
  MachineSetupScreen(kPath, -1);
  EXPECT_TRUE(Log.zoomWhileOpen.empty());  // no command was asked for
  EXPECT_EQ(Log.summaries, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(Msg(42)), std::string::npos);
  EXPECT_EQ(Log.calls.back(), "redraw 0");
  EXPECT_EQ(ZoomEnabled, 1);
}

TEST_F(SetupScreenTest, ToolProbeCommandRefusesWhatTheMachineCannotDo) {
  struct Case {
    const char* name;
    std::uint8_t type, zGuard;
    std::string box;
  };
  // The first two types are refused although their ZGuard is 5, so there the type alone decides.
  // LANG MCG is refused only for its ZGuard of 0, with a different text.
  const Case cases[] = {
      {"Roland 3D", 9, 5, Msg(2443) + "\r\n" + Msg(1605)},
      {"vhf", 4, 5, Msg(2443) + "\r\n" + Msg(1605)},
      {"LANG MCG without Z guard", 2, 0, Msg(1995) + "\r\n" + Msg(1996) + "\r\n" + Msg(1997)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetType(c.type, c.zGuard);
    boxes.boxes.clear();
    Log.commands = {3214, 9950};
    MachineSetupScreen(kPath, -1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.box);
  }
  // With the Z guard set, LANG MCG goes on to the wizard.
  SetType(2, 5);
  boxes.boxes.clear();
  Log.commands = {3214, 9950};
  MachineSetupScreen(kPath, -1);
  // Other boxes may appear on this way; only the two refusal texts must be absent.
  for (const auto& box : boxes.boxes) {
    EXPECT_EQ(box.text.find(Msg(2443)), std::string::npos);
    EXPECT_EQ(box.text.find(Msg(1995)), std::string::npos);
  }
}

TEST_F(SetupScreenTest, TypesWithoutToolHandlingDisableTheirItems) {
  SetType(8, 0);
  Log.commands = {9950};
  MachineSetupScreen(kPath, -1);
  EXPECT_EQ(Log.calls, (std::vector<std::string>{"block 27", "item 0 Gravograph", "enable 2 0",
                                                 "enable 4 0", "enable 10 0", "fill", "redraw 0"}));
}

TEST_F(SetupScreenTest, RunsRedrawTheViewAndPreviewsDoNot) {
  struct Case {
    std::uint16_t command;
    bool redraws;
  };
  // For 3224 the first wait records what opening left, clears it and hands out 3224; the second
  // records the 1 which that run set and hands out 9950. For 3226 the second entry stays 0.
  for (const Case& c : {Case{3224, true}, Case{3225, true}, Case{3226, false}, Case{3227, false},
                        Case{1101, true}}) {
    SCOPED_TRACE(c.command);
    Log.fitAfterCommand.clear();
    Log.commands = {c.command, 9950};
    MachineSetupScreen(kPath, -1);
    ASSERT_EQ(Log.fitAfterCommand.size(), 2u);
    EXPECT_EQ(Log.fitAfterCommand[1], c.redraws ? 1 : 0);
    if (c.command != 1101) {
      EXPECT_EQ(DisplayType, 20);
    }
  }
}

TEST_F(SetupScreenTest, ForcedTypeIsShownButNeverStoredAndNotChangedByTheList) {
  const std::string before = StoredBytes();
  // No input is scripted, so a type list opened by 3208 would ask for more than the script has and
  // show up in overruns.
  Log.commands = {3208, 9950};
  MachineSetupScreen(kPath, 9);
  EXPECT_EQ(Log.calls[1], "item 0 Roland 3D");
  EXPECT_EQ(script.overruns, 0);  // no type list was opened
  EXPECT_TRUE(StoredBytes() == before);
}

TEST_F(SetupScreenTest, AMachineFileLoadedOnTheFilePageBecomesTheScreensType) {
  // A DIN/ISO machine file beside a LANG MCG record.
  ParMachine din;
  // The copy is saved to the file as type 3 before the stored record becomes type 2, so DIN/ISO
  // can reach the screen only by way of the loaded file.
  ParGet(kMachineSection, &din, sizeof din);
  din.MachineType = 3;
  ASSERT_TRUE(SaveMachineFile(din, "DIN.PAM"));
  SetType(2, 0);
  MachineFilesSelectFileName = [](const std::string&, const std::string&, std::int16_t,
                                  std::uint8_t, std::string& name) { name = "DIN.PAM"; };
  // One click on the file tab leaves the drive page and opens the file
  // page; its first entry opens the file; Esc closes the dialog.
  TabDialog tabs;
  // The dialogs are built and laid out here as well, to take the click positions from the layout
  // itself; the clicks follow when tabs or entries move.
  BuildMachineParameterTabs(tabs);
  std::int16_t tabTop = 0;
  LayOutTabDialog(tabs, tabTop);
  SelectionList files;
  BuildMachineFilesList(files, 2);
  const SelectionListLayout l = LayOutSelectionList(files, 21, 2, 0);
  const ClickArea& tab = tabs.tabAreas[5];
  const ClickArea& open = l.entryAreas[0];
  script.idle()
      .click((tab.x1 + tab.x2) / 2, (tab.y1 + tab.y2) / 2)
      .click((open.x1 + open.x2) / 2, (open.y1 + open.y2) / 2)
      .keys({test::kEsc});
  Log.commands = {3209, 9950};
  MachineSetupScreen(kPath, -1);
  EXPECT_EQ(script.overruns, 0);
  // The side menu is loaded again and names the new type; the DIN/ISO
  // items are enabled.
  const std::vector<std::string> after(Log.calls.begin() + 5, Log.calls.end());
  // The first load makes five calls (block, item and three enables), which the offset of 5 skips.
  // The second load makes five more, while "fill" and "redraw" come once, on closing.
  EXPECT_EQ(after, (std::vector<std::string>{"block 27", "item 0 DIN/ISO", "enable 2 1",
                                             "enable 4 1", "enable 10 1", "fill", "redraw 0"}));
}

TEST_F(SetupScreenTest, AnEscInOneEntryDoesNotMarkTheNextAsStopped) {
  // Esc closes the type list; leaving the screen afterwards is no stop.
  script.keys({test::kEsc});
  // No type is forced here, so 3208 does open the list, and the scripted Esc is used up by it.
  Log.commands = {3208, 9950};
  MachineSetupScreen(kPath, -1);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FALSE(UserStopped());
}

TEST_F(SetupScreenTest, ReviewOfToolsNeedsAValidJob) {
  MachineJob job;
  job.Status = -3;
  ReviewJobTools(job);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(Msg(42)), std::string::npos);
}

// The tool dialog as the user leaves it: what it does to the first tool.
void (*EditFirstTool)(ToolRecord&) = nullptr;
// Stands in for the tool dialog and confirms it. It calls EditFirstTool without a null check, so a
// test must set that pointer before ReviewJobTools runs.
bool Confirmed(const std::string&, ToolTable& tools, std::int16_t&, int highest, int mode) {
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(mode, 0);
  EditFirstTool(tools.tools[0]);
  return true;
}

TEST_F(SetupScreenTest, ChangedJobToolsArePointedOutAndKeptInTheJob) {
  ASSERT_TRUE(folder.copyFromProgramDir("V4Irad.TXT"));
  MachineJob job;
  job.PathFileName = kPath;
  BuildMachinePathTable(job, false, 0);
  ASSERT_EQ(job.Status, 0);
  const JobToolChooser saved = JobSelectToolDialog;
  JobSelectToolDialog = Confirmed;
  struct Case {
    const char* name;
    void (*edit)(ToolRecord&);
    bool pointedOut;
  };
  // All cases work on the same job, so the edits add up and each is compared with what the case
  // before left: the station goes from 1 to 4 and the depth from 1 to 3. A colour change alone is
  // not pointed out.
  const Case cases[] = {
      {"nothing changed", [](ToolRecord&) {}, false},
      {"colour only", [](ToolRecord& t) { t.ToolColor = 9; }, false},
      {"name", [](ToolRecord& t) { t.Name.set("Neu"); }, true},
      {"tool life", [](ToolRecord& t) { t.ToolLife = 30; }, true},
      {"station", [](ToolRecord& t) { t.ChangeStation = 4; }, true},
      {"deeper", [](ToolRecord& t) { t.PlungeDepth = 3; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HelpWindowCapture help;
    // The screen counts beeps across all cases, so each case looks only at the increase.
    const int beeps = screen.beeps();
    EditFirstTool = c.edit;
    ReviewJobTools(job);
    EXPECT_EQ(help.shown.size(), c.pointedOut ? 1u : 0u);
    EXPECT_EQ(screen.beeps() > beeps, c.pointedOut);
  }
  JobSelectToolDialog = saved;
  EXPECT_EQ(job.Items[0].Name.str(), "Neu");
  EXPECT_EQ(job.Items[0].ChangeStation, 4);
  // The edited PlungeDepth of the tool must also arrive in the block that is milled with it, not
  // only in the tool list.
  EXPECT_FLOAT_EQ(job.Blocks[0].MaximumDepth, 3);
}

TEST_F(SetupScreenTest, ProgramEndFreesOnlyALangMcgRecord) {
  MachineDriverContext.get<VhfContext>();
  CloseMcgTransfer();
  EXPECT_NE(MachineDriverContext.find<VhfContext>(), nullptr);

  // Both records exist now, so the second call has to pick out the LANG MCG one and leave the
  // other.
  MachineDriverContext.get<McgContext>();
  CloseMcgTransfer();
  EXPECT_EQ(MachineDriverContext.find<McgContext>(), nullptr);
  EXPECT_NE(MachineDriverContext.find<VhfContext>(), nullptr);
}

}  // namespace
}  // namespace pelo
