/*
 * Runs the direct output to a machine control, and the panels that set it up, and checks the files
 * written, the stored record and the programs started. The HandOver fixture replaces the process
 * starter and two export hooks with recorders, and Store fills the record that
 * DirectOutputToControl then reads. HandOverPanels adds a headless screen and scripted input;
 * clicks and keys have to be queued before a panel is called, as the panel consumes them while it
 * runs.
 */
#include "nc/nc_hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "host/process.h"
#include "nc/ui/nc_hand_over_menu.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/registry_keys.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/dialog_script.h"
#include "vector/export_menu_settings.h"

namespace pelo {
namespace {

using Argv = std::vector<std::string>;

std::vector<PathRecord> Job() {
  return {test::Rec(kPathBoundsMin, 0, 0, 0), test::Rec(kPathBoundsMax, 20, 10, 1),
          test::Rec(kPathMove, 0, 0, 0), test::Rec(kPathDraw, 10, 0, 0),
          test::Rec(kPathDraw, 10, 10, 0)};
}

// Records every program start instead of running it, and what the hooks
// of the hand-over were asked to do.
class HandOver : public ::testing::Test {
 protected:
  HandOver() {
    HostProcessStarter = [this](const Argv& argv) {
      starts.push_back(argv);
      return 4711;
    };
    test::WritePathFile("job.tmp", Job());
    // An empty file is enough here, because the program only has to exist; its start is recorded
    // and not carried out.
    test::writeFileBytes("ctrl.exe", "");
    // This hook and the next capture nothing and find the fixture through Current(), which must be
    // set before either of them runs.
    NcUi().writeHpgl = [](const std::string& path, const std::string& out, int device) {
      Current()->hpgl.push_back(path + "|" + out + "|" + std::to_string(device));
    };
    NcUi().dispatchExport = [](const std::string& file, int preset) {
      Current()->dispatched.push_back(file + "|" + std::to_string(preset) + "|" +
                                      std::to_string(CommandNumber));
    };
    Current() = this;
  }
  // The starter holds a pointer to this fixture and the hooks reach it through Current(), so both
  // are reset before the object goes away. CommandNumber is global and would carry over into the
  // next test.
  ~HandOver() override {
    HostProcessStarter = nullptr;
    Current() = nullptr;
    CommandNumber = 0;
  }
  // Returns a reference to the pointer itself, so the constructor and destructor can assign to it.
  static HandOver*& Current() {
    static HandOver* self = nullptr;
    return self;
  }

  // Mode and file fields of the stored record; every program field names
  // the same program.
  void Store(int mode, const std::string& last, const std::string& program = "ctrl.exe") {
    ParNcOutput rec = test::GetNcSettings();
    rec.OutputMode = static_cast<std::int16_t>(mode);
    rec.LastNcFile.set(last);
    for (auto* p : {&rec.EdiTascPath, &rec.ControlProgram2, &rec.ControlProgram3, &rec.WinPcNcPath,
                    &rec.ControlProgram6})
      p->set(program);
    rec.Mach3DataFile.set("mach3.tap");
    // Dialect 3 is none of the values the targets store (9, 50, 58, 76 and 86), so a record that
    // still holds 3 was not changed. In the same way 12.5 shows whether a target replaced the
    // tool-change position.
    rec.Dialect = 3;
    rec.ToolChangeX = 12.5f;
    test::PutNcSettings(rec);
  }

  test::NcTestEnvironment env;
  std::vector<Argv> starts;
  std::vector<std::string> hpgl, dispatched;
};

struct ModeCase {
  int mode;
  int dialect;        // stored and written; -1: record untouched
  float toolChangeX;  // stored tool-change position
  Argv argv;          // the program start, empty: none
};

TEST_F(HandOver, EachTargetWritesItsControllerAndStartsItsProgram) {
  const std::string out = "mein job.nc";
  // The file name contains a space and must still arrive as one argument; mode 6 joins it to "-u"
  // within that argument. Mode 4 starts its program without a file name, and mode 7 writes the
  // file but starts nothing.
  const ModeCase cases[] = {
      {2, 50, -9999.999f, {"ctrl.exe", out}},
      {3, 9, 0, {"ctrl.exe", out, "/RESTORE"}},
      {4, 58, 0, {"ctrl.exe"}},
      {6, 76, 12.5f, {"ctrl.exe", "-q", "-u" + out}},
      {7, 86, 12.5f, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    // Without this, the file of the previous mode would satisfy the check that the output is not
    // empty.
    std::filesystem::remove(out);
    starts.clear();
    Store(c.mode, out);
    DirectOutputToControl("job.tmp");
    const ParNcOutput rec = test::GetNcSettings();
    EXPECT_EQ(+rec.Dialect, c.dialect);
    EXPECT_FLOAT_EQ(+rec.ToolChangeX, c.toolChangeX);
    EXPECT_FALSE(test::readFileBytes(out).empty());
    if (c.argv.empty())
      EXPECT_TRUE(starts.empty());
    else
      EXPECT_EQ(starts, std::vector<Argv>{c.argv});
  }
  EXPECT_TRUE(env.boxes.boxes.empty());
}

TEST_F(HandOver, EdiTascWithoutDataFileWritesItsDefaultFile) {
  std::filesystem::create_directories("C:/Programme/EdiTasc");
  Store(1, "");
  DirectOutputToControl("job.tmp");
  EXPECT_FALSE(test::readFileBytes("C:/Programme/EdiTasc/isel.ncp").empty());
  // The program receives the bare file name, while the record keeps the full path.
  EXPECT_EQ(starts, (std::vector<Argv>{{"ctrl.exe", "isel.ncp"}}));
  EXPECT_EQ(test::GetNcSettings().LastNcFile.str(), "C:/Programme/EdiTasc/isel.ncp");
  EXPECT_EQ(+test::GetNcSettings().Dialect, 9);
}

TEST_F(HandOver, WinPcNcIsStartedOnlyWithoutItsMarkerFile) {
  Store(4, "data.tmp");
  test::writeFileBytes("WINPCNC.FIL", "");  // names compare without case
  DirectOutputToControl("job.tmp");
  // The marker holds back only the start of the program; the data file is written all the same.
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(test::readFileBytes("data.tmp").empty());
}

TEST_F(HandOver, HpglTargetLeavesTheRecordAndCallsThePlotterWriter) {
  Store(5, "data.tmp");
  const ParNcOutput before = test::GetNcSettings();
  DirectOutputToControl("job.tmp");
  EXPECT_EQ(+test::GetNcSettings().Dialect, +before.Dialect);
  // The hook notes path, output file and device, so the writer was called once, with device -1.
  // The program is then started without arguments.
  EXPECT_EQ(hpgl, std::vector<std::string>{"job.tmp|data.tmp|-1"});
  EXPECT_EQ(starts, std::vector<Argv>{{"ctrl.exe"}});
}

TEST_F(HandOver, MissingProgramOrDataFileWritesAndStoresNothing) {
  struct Case {
    int mode;
    std::string last, program;
  };
  // Each row lacks one thing: the program file does not exist, its path is empty, or there is no
  // data file. Mode 1 appears only with a missing program, since it falls back to a default file
  // when the data file is empty.
  const Case cases[] = {{2, "x.nc", "gone.exe"}, {3, "", "ctrl.exe"}, {4, "x.nc", ""},
                        {5, "x.nc", "gone.exe"}, {6, "", "ctrl.exe"}, {1, "x.nc", "gone.exe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    env.boxes.boxes.clear();
    Store(c.mode, c.last, c.program);
    DirectOutputToControl("job.tmp");
    EXPECT_EQ(+test::GetNcSettings().Dialect, 3);
    EXPECT_EQ(env.boxes.texts(), std::vector<std::string>{GetMessageText(3117, -255)});
  }
  // Mach3 needs its own data file.
  ParNcOutput rec = test::GetNcSettings();
  rec.OutputMode = kOutputMach3;
  // LastNcFile is set on purpose, to show that it does not stand in for the empty Mach3DataFile.
  rec.LastNcFile.set("x.nc");
  rec.Mach3DataFile.clear();
  test::PutNcSettings(rec);
  DirectOutputToControl("job.tmp");
  EXPECT_EQ(+test::GetNcSettings().Dialect, 3);
  EXPECT_FALSE(std::filesystem::exists("x.nc"));
  // Neither list was cleared since the test began, so these two checks cover every row of the loop
  // as well.
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(hpgl.empty());
}

TEST_F(HandOver, RepeatTargetDispatchesTheRecentExportButNeverItself) {
  ParExportMenu menu{};
  ParGet(kParExportMenuSection, &menu, sizeof menu);
  menu.ExportRecentCommands[0] = 3105;
  ParPut(kParExportMenuSection, &menu, sizeof menu);
  Store(0, "x.nc");
  DirectOutputToControl("job.tmp");
  // The last part is CommandNumber as the hook saw it, so the repeated command must be in place
  // before the export is dispatched.
  EXPECT_EQ(dispatched, std::vector<std::string>{"VekAR1.TMP|1|3105"});
  EXPECT_EQ(GetRecentExportCommand(), 3105);

  // Repeating the direct output itself would lead straight back here. The count of dispatched
  // exports stays at 1 and a message box appears instead.
  menu.ExportRecentCommands[0] = kDirectOutputCommand;
  ParPut(kParExportMenuSection, &menu, sizeof menu);
  DirectOutputToControl("job.tmp");
  EXPECT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(env.boxes.boxes.size(), 1u);
}

TEST_F(HandOver, HandOverModesAndTheirReadiness) {
  for (int mode = 0; mode <= 8; ++mode) {
    Store(mode, "x.nc");
    EXPECT_EQ(IsHandOverOutputMode(), mode == 4 || mode == 5 || mode == 7) << mode;
  }
  // Mode 7 is ready even without a program and a data file, whereas mode 4 warns below when its
  // program is missing and mode 5 when its data file is.
  Store(7, "", "");
  EXPECT_EQ(WarnHandOverProgramMissing(), 0);
  Store(4, "x.nc");
  EXPECT_EQ(WarnHandOverProgramMissing(), 0);
  EXPECT_TRUE(env.boxes.boxes.empty());
  Store(4, "x.nc", "gone.exe");
  EXPECT_EQ(WarnHandOverProgramMissing(), 1);
  Store(5, "", "ctrl.exe");
  EXPECT_EQ(WarnHandOverProgramMissing(), 1);
  ASSERT_EQ(env.boxes.boxes.size(), 2u);
  EXPECT_EQ(env.boxes.texts()[0], GetMessageText(3117, -255) + "\r\n" + GetMessageText(3908, -255) +
                                      "\r\n" + GetMessageText(3909, -255));
}

TEST_F(HandOver, WinPcNcPathFromTheKeyStore) {
  // With no key stored, the old content has to be replaced by an empty path.
  std::string path = "old";
  GetWinPcNcPath(path);
  EXPECT_EQ(path, "");
  // The first section holds the same key with a wrong value, so the section has to match and not
  // just the key. The spaces around the equals sign must not end up in the path.
  test::writeFileBytes(env.folder().path() / kRegistryFileName,
                       "[Software\\Other]\r\nEXEPath=wrong\r\n"
                       "[software\\blsoft\\winpc-nc]\r\nexepath = C:\\WinPC-NC\\winpc.exe\r\n");
  GetWinPcNcPath(path);
  EXPECT_EQ(path, "C:\\WinPC-NC\\winpc.exe");
}

// The panels, driven by clicks on their entries.
class HandOverPanels : public HandOver {
 protected:
  HandOverPanels() : script(screen) {
    SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    // Entry computes its click points from the same two values, so the panels and the clicks agree
    // on the position.
    CrossX = 100;
    CrossY = 150;
  }
  // The left part of entry n of a list with this title and count entries
  // as the panels place it.
  std::pair<int, int> Entry(const std::string& title, int count, int n) {
    // Lays out a list of the same size to find the click point, so title and count must match
    // those of the panel under test. Entries are numbered from 1, hence the n - 1.
    SelectionList list;
    InitSelectionList(list);
    list.x = CrossX;
    list.y = static_cast<std::int16_t>(CrossY - 32);
    list.title = title;
    for (int i = 0; i < count; ++i) list.captions[i] = "x";
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {a.x1 + 4, (a.y1 + a.y2) / 2};
  }

  // Must stay declared before script, whose constructor takes it: members are constructed in the
  // order of their declaration.
  test::HeadlessScreen screen{640, 480};
  test::InputScript script;
};

TEST_F(HandOverPanels, ClearingTheWinPcNcPathsStoresThemEmpty) {
  Store(4, "data.tmp");
  const auto [x, y] = Entry("WinPC-NC - Export", 3, 3);
  // The click on the third entry clears both paths, and Esc then closes the panel.
  script.click(x, y).keys({test::kEsc});
  WinPcNcExportPanel();
  EXPECT_EQ(test::GetNcSettings().WinPcNcPath.str(), "");
  EXPECT_EQ(test::GetNcSettings().LastNcFile.str(), "");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HandOverPanels, AnExistingWinPcNcProgramPutsTheDataFileBesideIt) {
  std::filesystem::create_directories("wpc");
  test::writeFileBytes("wpc/winpc.exe", "");
  Store(0, "", "wpc/winpc.exe");
  // No entry is clicked, so the data file name comes from opening the panel alone: the folder of
  // the program plus WINPCNC.TMP.
  script.keys({test::kEsc});
  WinPcNcExportPanel();
  EXPECT_EQ(test::GetNcSettings().LastNcFile.str(), "wpc/WINPCNC.TMP");
  EXPECT_TRUE(env.boxes.boxes.empty());  // no search asked
}

TEST_F(HandOverPanels, MenuSetsTheHandOverMode) {
  Store(0, "");
  // The third of the four entries selects Mach3; the mode starts at 0, so the stored value must
  // come from the click.
  const auto [mx, my] = Entry(GetMessageText(3116, -49), 4, 3);
  script.click(mx, my).keys({test::kEsc});
  ChooseControllerHandOver();
  EXPECT_EQ(+test::GetNcSettings().OutputMode, kOutputMach3);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HandOverPanels, Mach3PanelTakesTheChosenFile) {
  Store(kOutputMach3, "");
  const auto [px, py] = Entry("Mach3 - Export", 1, 1);
  NcUi().selectFileName = [](const std::string&, const std::string& ext, std::int16_t,
                             std::uint8_t mode, std::string& name) {
    // A name comes back only for the extension ".TAP" and mode 1, so the stored "neu.tap" also
    // proves what the panel asked for.
    name = ext == ".TAP" && mode == 1 ? "neu.tap" : "";
  };
  script.click(px, py).keys({test::kEsc});
  Mach3ExportPanel();
  const ParNcOutput rec = test::GetNcSettings();
  EXPECT_EQ(rec.Mach3DataFile.str(), "neu.tap");
  EXPECT_EQ(rec.LastNcFile.str(), "neu.tap");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HandOverPanels, ACancelledFileDialogKeepsTheMach3DataFile) {
  Store(kOutputMach3, "");
  const auto [px, py] = Entry("Mach3 - Export", 1, 1);
  script.click(px, py).keys({test::kEsc});
  Mach3ExportPanel();
  // "mach3.tap" is the name that Store put into the record, so the click has changed nothing.
  EXPECT_EQ(test::GetNcSettings().Mach3DataFile.str(), "mach3.tap");
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
