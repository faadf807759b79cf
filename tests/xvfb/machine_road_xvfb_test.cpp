// The machine road in the real window, in each of the three menu modes:
// "Ausgabe", its NC output, the machine entry of the export list, a DIN/ISO
// machine file loaded on the parameter dialog's file page, "Fräsen" and
// "Zurück", each with one click of 20 ms. The journal MENUREC.TXT shows that
// every click ran the command of the entry under it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_settings.h"
#include "road_under_x.h"
#include "tests/support/path_record_files.h"
#include "vector/relief_projection.h"

namespace {

using namespace std::chrono_literals;
using namespace pelo;
using namespace pelo::test;

constexpr int kMachineSection = 22;

// The command lines of the journal ("#3209 : 28.12.26  13:13:13 h  ..."),
// in order.
std::vector<std::string> CommandLines(const std::string& journal) {
  static const std::regex line(R"(#\d{4} : \d\d\.\d\d\.\d\d  [^\r\n]*)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(journal.begin(), journal.end(), line);
       it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

class MachineRoad : public Road {
 public:
  MachineRoad() : Road("pelo_machine_road") {}

  std::string settings() { return file("PELO.PAR"); }
  void putSettings(const std::string& bytes) {
    std::ofstream(folder() / "PELO.PAR", std::ios::binary) << bytes;
  }

  // A click on an entry, which must run exactly the command named.
  void choose(int x, int y, const std::string& command) {
    const std::size_t before = CommandLines(file("MENUREC.TXT")).size();
    click(x, y);
    std::vector<std::string> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
          lines = CommandLines(file("MENUREC.TXT"));
          return lines.size() > before;
        },
        10s))
        << "the click at " << x << ", " << y << " ran nothing (" << command << ")";
    EXPECT_EQ(lines[before].rfind("#" + command + " : ", 0), 0u)
        << "the click meant for " << command << " ran " << lines[before];
    EXPECT_EQ(lines[before].find("Abbruch"), std::string::npos) << lines[before];
  }

  // One tool's rectangle as the relief milling leaves it, so that the
  // export list has a job to hand to the machine screen.
  void writeReliefJob() {
    ToolRecord tool;
    InitToolRecord(tool, 1);
    tool.PlungeDepth = 1;
    tool.ChangeStation = 1;
    PathHeaderBlock block;
    FillPathHeaderRecords(1, tool, block, 40.0f);
    std::vector<PathRecord> path(block.records, block.records + kPathHeaderRecords);
    path.push_back({kPathMove, 10, 10, 0});
    for (auto [x, y] : {std::pair{40.0f, 10.0f}, {40.0f, 30.0f}, {10.0f, 30.0f}, {10.0f, 10.0f}})
      path.push_back({kPathDraw3D, x, y, 1});
    path.push_back(block.records[12]);
    WritePathRecords((folder() / "PLayer0.TMP").string(), path);
  }
};

TEST(MachineRoadXvfb, TheMachineScreenWorksInEveryMenuModeWithClicksOf20Ms) {
  SKIP_WITHOUT_DISPLAY_OR_XDOTOOL();
  MachineRoad run;
  // A first start writes the settings file; the machine file of the road is
  // the program's own machine record with the DIN/ISO type.
  ASSERT_NO_FATAL_FAILURE(run.startToNavigation());
  run.sendDeleteWindow();
  ASSERT_EQ(run.waitExit(20s), 0);
  const std::string first = run.settings();
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kParTotalSize));
  const std::size_t machineAt = static_cast<std::size_t>(ParSectionOffset(kMachineSection));
  std::string pam = first.substr(machineAt, 4075);
  pam[0] = 3;
  std::ofstream(run.folder() / "DINISO.PAM", std::ios::binary) << pam;

  for (const int mode : {2, 1, 3}) {
    SCOPED_TRACE("menu mode " + std::to_string(mode));
    // The menu mode, relief paths marked as computed, and a LANG MCG record,
    // which the road replaces by the DIN/ISO file.
    std::string settings = run.settings();
    settings[ParSectionOffset(kParViewSection) + offsetof(ParViewSettings, MenuMode)] =
        static_cast<char>(mode);
    settings[ParSectionOffset(kParReliefProjectionSection) +
             offsetof(ParReliefProjection, ReliefParamSet)] = 1;
    settings[machineAt] = 2;
    run.putSettings(settings);
    std::filesystem::remove(run.folder() / "AUSGABE.TXT");

    ASSERT_NO_FATAL_FAILURE(run.startToNavigation());
    ASSERT_NO_FATAL_FAILURE(run.closeNavigation());
    const int right = run.width;
    run.writeReliefJob();
    std::this_thread::sleep_for(500ms);

    // "Ausgabe" of the menu bar and its "NC-Ausgabe...": a popup under the
    // header with the icon panel alone, else the first line of the side
    // menu. Then every export, and the machine entry.
    // Under load the header may take a moment to answer: its popup (grey
    // under the header) is waited for, and the header clicked again when it
    // did not come.
    // In the side menu modes the header loads its block into the side menu,
    // whose first line then reads otherwise.
    const Rgb popupGrey{192, 192, 200};
    const auto firstSideLine = [&] { return run.region(right - 150, 68, 140, 16); };
    const std::vector<Rgb> sideBefore = firstSideLine();
    for (int attempt = 0; attempt < 3; ++attempt) {
      run.click(250, 10);
      const bool opened = mode == 2 ? WaitUntil([&] { return run.at(300, 60) == popupGrey; }, 5s)
                                    : WaitUntil([&] { return firstSideLine() != sideBefore; }, 5s);
      if (opened) break;
    }
    std::this_thread::sleep_for(700ms);
    if (mode == 2)
      ASSERT_NO_FATAL_FAILURE(run.choose(270, 28, "9927"));
    else
      ASSERT_NO_FATAL_FAILURE(run.choose(right - 115, 76, "9927"));
    const auto exportList = [&] { return Blueish(run.at(right - 150, 80)); };
    ASSERT_TRUE(WaitUntil(exportList, 10s)) << "no export list";
    std::this_thread::sleep_for(500ms);
    run.click(right - 80, 167);
    const auto allExports = [&] { return Blueish(run.at(right - 150, 145)); };
    ASSERT_TRUE(WaitUntil(allExports, 10s)) << "\"Alle...\" was lost";
    std::this_thread::sleep_for(500ms);
    run.click(right - 80, 635);
    const auto machineScreen = [&] { return Blueish(run.at(20, 65)); };
    ASSERT_TRUE(WaitUntil(machineScreen, 10s)) << "the machine screen did not open";
    std::this_thread::sleep_for(500ms);
    const auto typeRow = [&] { return run.region(right - 120, 70, 116, 12); };
    const std::vector<Rgb> typeBefore = typeRow();

    // The parameter dialog: one click on its file tab opens the file page,
    // whose first entry opens a machine file.
    ASSERT_NO_FATAL_FAILURE(run.choose(right - 141, 93, "3209"));
    const auto parameterDialog = [&] { return Blueish(run.at(400, 279)); };
    ASSERT_TRUE(WaitUntil(parameterDialog, 10s)) << "the parameter dialog did not open";
    std::this_thread::sleep_for(500ms);
    run.click(872, 310);
    const auto filePage = [&] { return Blueish(run.at(590, 455)); };
    ASSERT_TRUE(WaitUntil(filePage, 10s)) << "the click on \"Datei\" was lost";
    std::this_thread::sleep_for(500ms);
    run.click(648, 485);
    const auto fileDialog = [&] { return run.fileDialogShown(); };
    ASSERT_TRUE(WaitUntil(fileDialog, 10s)) << "\"Parameter Laden\" was lost";
    std::this_thread::sleep_for(500ms);
    run.openInFileDialog("DINISO.PAM");
    ASSERT_TRUE(WaitUntil([&] { return !fileDialog(); }, 10s)) << "the file dialog stays";
    std::this_thread::sleep_for(500ms);
    run.click(912, 279);
    ASSERT_TRUE(WaitUntil([&] { return !parameterDialog(); }, 10s)) << "the dialog stays";
    // The side menu names the loaded type.
    EXPECT_TRUE(WaitUntil([&] { return typeRow() != typeBefore; }, 5s))
        << "the side menu still names the old machine type";

    // "Fräsen" writes the DIN/ISO program; "Zurück" leaves the screen.
    std::this_thread::sleep_for(500ms);
    ASSERT_NO_FATAL_FAILURE(run.choose(right - 135, 195, "3224"));
    ASSERT_TRUE(
        WaitUntil([&] { return run.file("AUSGABE.TXT").find("M30") != std::string::npos; }, 20s))
        << "the run wrote no program";
    const std::string program = run.file("AUSGABE.TXT");
    EXPECT_NE(program.find("G1 X40"), std::string::npos) << program;
    std::this_thread::sleep_for(500ms);
    ASSERT_NO_FATAL_FAILURE(run.choose(right - 135, 416, "9950"));
    EXPECT_TRUE(WaitUntil([&] { return !machineScreen(); }, 10s))
        << "the machine screen stays after \"Zurück\"";
    // No hidden icon ran instead of an entry.
    EXPECT_EQ(run.file("MENUREC.TXT").find("#3113 "), std::string::npos);

    run.sendDeleteWindow();
    ASSERT_EQ(run.waitExit(20s), 0);
    std::filesystem::remove(run.folder() / "MENUREC.TXT");
  }
}

}  // namespace
