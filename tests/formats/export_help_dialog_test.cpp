/*
 * Runs ExportHelpDialog with scripted clicks and checks which tools it starts, what its value
 * forms ask and what becomes of the path file. Recorders fills the tool table ExportHelpUi with
 * functions that log into Calls and Forms and take form answers from FormAnswers. Run queues the
 * clicks and starts the dialog; the tests then compare the logs, VekAR1.TMP and section 23 of the
 * settings. These logs, the table, the command number and the cursor are globals, so SetUp sets
 * them anew for each test.
 */
#include "formats/ui/export_help_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "formats/path_smoothing_settings.h"
#include "formats/ui/export_from_position.h"
#include "formats/ui/export_help_state.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/path_reduction.h"

namespace pelo {
namespace {

// Entry works out click positions for a list opened at this height, so a tool that moves the
// cursor must put it back here before the list opens again.
constexpr std::int16_t kCrossY = 100;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, so
// two missing files would compare equal.
std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the tools saw: their name and the command number of their run.
std::vector<std::string> Calls;
// The answers of the value forms: accepted with a value, or cancelled.
struct FormAnswer {
  bool accept;
  // Used only when accept is true.
  float value;
};
// Taken from the front, one for each form opened; once the queue is empty, forms are cancelled.
std::deque<FormAnswer> FormAnswers;
struct SeenForm {
  std::string title, label;
  float value, min, max;
  int decimals;
};
std::vector<SeenForm> Forms;

// Each tool puts the cursor back where the test placed it, so that the
// list opens at one place every round.
void Called(const std::string& name) {
  // CommandNumber is read while the tool runs, so a number set just for this call shows in the
  // log, as in print@3232.
  Calls.push_back(name + "@" + std::to_string(CommandNumber));
  CrossY = kCrossY;
}

// Starts from the program's tools, so a member not replaced here keeps its real function. The list
// test compares some members with function addresses; those are plain pointers, so their lambdas
// can capture nothing and must reach the logs as globals.
ExportHelpTools Recorders() {
  ExportHelpTools t = ExportHelpProgramTools();
  t.editPathFileTools = [](const std::string& f) { Called("edit " + f); };
  t.layerContentsList = [](const std::string& f) { Called("contents " + f); };
  t.sortToolBlocks = [](const std::string& f) { Called("sort " + f); };
  t.exportFromPosition = [](const std::string& f) { Called("position " + f); };
  t.exportToolObjects = [](const std::string& f) { Called("objects " + f); };
  t.printPaths = [] { Called("print"); };
  t.showPathListing = [](const std::string& f) { Called("listing " + f); };
  t.show3DPathPreview = [](int mode) {
    Called("preview " + std::to_string(mode));
    return false;
  };
  t.volumeView = [](const std::string& f) { Called("volume " + f); };
  t.exportAreaBmp = [] { Called("bmp"); };
  t.showHelp = [] { Called("help"); };
  t.drawIntoWorkArea = [](const std::string& f) { Called("draw " + f); };
  t.fillSideMenuBackground = [] { Called("side menu"); };
  // Answers in place of the form: the outcome goes into the decimals of item 19 and an accepted
  // value into item 0, which a cancelled form leaves alone. Item 0 is logged first because the
  // answer overwrites it. Nothing goes into Calls.
  t.runForm = [](const std::string& title, InputFormItems& items, int) {
    Forms.push_back({title, items[0].label.str(), items[0].value, items[0].min, items[0].max,
                     items[0].decimals});
    CrossY = kCrossY;
    const FormAnswer a = FormAnswers.empty() ? FormAnswer{false, 0} : FormAnswers.front();
    if (!FormAnswers.empty()) FormAnswers.pop_front();
    items[19].decimals = a.accept ? kFormAccepted : kFormCancelled;
    if (a.accept) items[0].value = a.value;
  };
  return t;
}

// One tool block with a square contour (sharp corners to round) and a
// short vector in its last side.
std::vector<PathRecord> SquareWithTool() {
  ToolRecord tool{};
  InitToolRecord(tool, 1);
  PathHeaderBlock block;
  ToolToHeaderRecords(1, tool, block, 10.0f);
  std::vector<PathRecord> path(block.records, block.records + kPathHeaderRecords);
  // The last side is split at (10, 10.4), so the final draw is 0.4 long: more than the 0.05 and
  // less than the 0.5 that the filter test enters.
  path.insert(path.end(), {{11, 10, 10, 0},
                           {10, 50, 10, 0},
                           {10, 50, 50, 0},
                           {10, 10, 50, 0},
                           {10, 10, 10.4f, 0},
                           {10, 10, 10, 0},
                           {9, 0, 0, 0}});
  return path;
}

class ExportHelpDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    // Section 23 holds bytes the dialog must keep.
    std::uint8_t section[sizeof(ParPathSmoothing)];
    // Neighbouring bytes differ, so a value written at a wrong offset or with a wrong length shows
    // when the section is compared.
    for (std::size_t i = 0; i < sizeof section; ++i) section[i] = std::uint8_t(0xA0 + i);
    ParPut(kParPathSmoothingSection, section, sizeof section);
    folder_.copyFromProgramDir(kMessageTextFileName);
    // Saved before anything is replaced, or TearDown would put back the test's own values.
    keepTools_ = ExportHelpUi;
    keepCommand_ = CommandNumber;
    keepCross_ = {CrossX, CrossY};
    ExportHelpUi = Recorders();
    CommandNumber = 3193;
    CrossX = 300;
    CrossY = kCrossY;
    Calls.clear();
    Forms.clear();
    FormAnswers.clear();
  }
  void TearDown() override {
    ExportHelpUi = keepTools_;
    CommandNumber = keepCommand_;
    CrossX = keepCross_.first;
    CrossY = keepCross_.second;
    ParImageFree();
    ErrorState = 0;
  }
  // The centre of entry n of the list as the dialog shows it.
  static std::pair<int, int> Entry(int n) {
    // Lays the list out at the cursor as it stands now, so the result holds only for a list opened
    // at that same place. Entries count from 1, areas from 0.
    SelectionList list;
    SelectionSideTexts info;
    BuildExportHelpList(list, info);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Chooses the entries in turn, then leaves the list with a right click.
  void Run(std::initializer_list<int> entries) {
    CrossY = kCrossY;
    test::InputScript script(screen_);
    // The clicks are all worked out before the dialog starts, which relies on the list opening at
    // the same place in every round.
    for (int n : entries) {
      const auto [x, y] = Entry(n);
      script.click(x, y);
    }
    const auto [x, y] = Entry(1);
    script.click(x, y, 4);
    ExportHelpDialog("BAHN.TMP");
    // No overruns means the dialog wanted no input beyond the script, and finished means it used
    // all of it, so closing too early fails too.
    EXPECT_EQ(script.overruns, 0);
    EXPECT_TRUE(script.finished());
  }
  static std::array<std::uint8_t, sizeof(ParPathSmoothing)> Section23() {
    std::array<std::uint8_t, sizeof(ParPathSmoothing)> s{};
    ParGet(kParPathSmoothingSection, s.data(), std::uint16_t(s.size()));
    return s;
  }
  static float FloatAt(const std::array<std::uint8_t, sizeof(ParPathSmoothing)>& s, int at) {
    float v;
    // Copied as bytes because a float at offset 21 is not aligned.
    std::memcpy(&v, s.data() + at, 4);
    return v;
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ExportHelpTools keepTools_;
  std::uint16_t keepCommand_ = 0;
  std::pair<std::int16_t, std::int16_t> keepCross_;
};

TEST_F(ExportHelpDialogTest, TheListHasFourteenEntriesWithTheHelpEntryColoured) {
  SelectionList list;
  SelectionSideTexts info;
  BuildExportHelpList(list, info);
  EXPECT_EQ(list.title, GetMessageText(1709, -20));
  EXPECT_EQ(list.pictureName, "Exporthilfe");
  EXPECT_EQ(list.pictureWidth, 50);
  EXPECT_EQ(list.pictureHeight, 40);
  EXPECT_EQ(info[0], GetMessageText(2192, -20));
  EXPECT_EQ(info[2], GetMessageText(2194, -20));
  EXPECT_TRUE(info[3].empty());
  const char* icons[] = {"Werkzeug",  "Parameter",   "Werkzeug",  "AbPosition",      "WERKZEUGOBJ",
                         "BAHNGLAE",  "BAHNGLAE",    "Printer16", "ObjektInspektor", "ProjNormZoom",
                         "ProjNZoom", "ProjVolumen", "EXPGRAFI",  "HilfeText"};
  // Runs on past the dialog's own entries, so a caption left in an unused slot fails.
  for (int i = 0; i < kSelectionEntries; ++i) {
    if (i < kExportHelpEntries) {
      EXPECT_FALSE(list.captions[i].empty()) << i;
      EXPECT_EQ(list.iconNames[i], icons[i]);
      EXPECT_EQ(list.colours[i], i == 13 ? 33 : 1) << i;
    } else {
      EXPECT_TRUE(list.captions[i].empty()) << i;
    }
  }
  EXPECT_EQ(list.captions[3], GetMessageText(854, 17));
  EXPECT_EQ(list.captions[13], GetMessageText(1251, -29));
  EXPECT_EQ(list.chosen, 1);
  EXPECT_EQ(LayOutSelectionList(list, 21, 2, 0).count, kExportHelpEntries);
  // Entries 4 and 5 are the position menu and the tool block extract.
  const ExportHelpTools program = ExportHelpProgramTools();
  // The dialog runs below have recorders in these places, so the real functions are checked here.
  EXPECT_EQ(program.exportFromPosition, &ExportFromPosition);
  EXPECT_EQ(program.exportToolObjects, &ExportToolObjects);
  EXPECT_EQ(program.layerContentsList, &WriteLayerContentsList);
}

// Every entry in one run: the list comes back after each, the drawing is
// made again only after a tool covered it, and the tools that log under a
// command number of their own run with it.
TEST_F(ExportHelpDialogTest, EveryEntryRunsItsToolAndTheListComesBack) {
  test::WritePathRecords("VekAR1.TMP", SquareWithTool());
  test::MessageBoxCapture boxes;
  // Entries 4 and 5 come again after a preview and the volume view, where the log must show a new
  // draw before them. The listing is followed by the side menu fill instead, still under number 5.
  Run({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4, 11, 12, 5, 13, 14});
  const std::vector<std::string> expected{
      "draw BAHN.TMP@3193",
      "edit BAHN.TMP@3193",
      "contents BAHN.TMP@3193",
      "sort BAHN.TMP@3193",
      "position VekAR1.TMP@3193",
      "objects VekAR1.TMP@3193",
      // 6 and 7: their forms cancelled; 6 was drawn already
      "draw BAHN.TMP@3193",
      "draw BAHN.TMP@3193",
      "print@3232",
      "draw BAHN.TMP@3193",
      "listing VekAR1.TMP@5",
      "side menu@5",
      "preview 8@1201",
      "draw BAHN.TMP@3193",
      "position VekAR1.TMP@3193",
      "preview 9@1202",
      "draw BAHN.TMP@3193",
      "volume VekAR1.TMP@1203",
      "draw BAHN.TMP@3193",
      "objects VekAR1.TMP@3193",
      // 5 leaves the drawing on the screen
      "bmp@3193",
      "help@3193",
  };
  EXPECT_EQ(Calls, expected);
  EXPECT_EQ(Forms.size(), 2u);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(CommandNumber, 3193);
}

TEST_F(ExportHelpDialogTest, TheVolumeViewOfAPathWithoutToolsShowsMessage508) {
  test::WritePathRecords("VekAR1.TMP", {{11, 1, 1, 0}, {10, 9, 9, 0}});
  test::MessageBoxCapture boxes;
  Run({12});
  // Only the opening draw is logged; the volume tool is not started.
  EXPECT_EQ(Calls, (std::vector<std::string>{"draw BAHN.TMP@3193"}));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(508, -39));
  EXPECT_EQ(CommandNumber, 3193);
}

TEST_F(ExportHelpDialogTest, CornersAreRoundedOnceARun) {
  test::WritePathRecords("VekAR1.TMP", SquareWithTool());
  const std::string original = FileBytes("VekAR1.TMP");
  const auto before = Section23();
  test::MessageBoxCapture boxes;
  // One answer for two choices: the second 7 must show message 3102 without opening a form.
  FormAnswers = {{true, 2.5f}};
  Run({7, 7});
  ASSERT_EQ(Forms.size(), 1u);
  EXPECT_EQ(Forms[0].title, GetMessageText(2617, -29));
  EXPECT_EQ(Forms[0].label, GetMessageText(643, 39));
  EXPECT_FLOAT_EQ(Forms[0].min, 0.001f);
  EXPECT_FLOAT_EQ(Forms[0].max, 10.0f);
  EXPECT_EQ(Forms[0].decimals, 3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(3102, -39));
  const std::string rounded = FileBytes("VekAR1.TMP");
  EXPECT_NE(rounded, original);
  EXPECT_GT(test::ReadPathRecords("VekAR1.TMP").size(), SquareWithTool().size());
  // The rounded copy is written under this name first and must not be left behind.
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
  // The radius in bytes 21 to 24, every other byte as it was.
  const auto after = Section23();
  EXPECT_FLOAT_EQ(FloatAt(after, 21), 2.5f);
  for (int i = 0; i < int(after.size()); ++i)
    if (i < 21 || i > 24) {
      EXPECT_EQ(after[i], before[i]) << i;
    }

  // A second run of the dialog may round again, starting from 2.5.
  FormAnswers = {{true, 1.0f}};
  // Forms is not cleared between the runs, so this form is at index 1. The rounding now starts
  // from the contour already rounded.
  Run({7});
  ASSERT_EQ(Forms.size(), 2u);
  EXPECT_FLOAT_EQ(Forms[1].value, 2.5f);
  EXPECT_NE(FileBytes("VekAR1.TMP"), rounded);
}

TEST_F(ExportHelpDialogTest, ACancelledRadiusLeavesTheStepUndone) {
  test::WritePathRecords("VekAR1.TMP", SquareWithTool());
  const std::string original = FileBytes("VekAR1.TMP");
  const auto before = Section23();
  test::MessageBoxCapture boxes;
  // The cancelled try must not count as the run's one rounding, so the second 7 opens a form again
  // and no message appears.
  FormAnswers = {{false, 0}, {true, 2.0f}};
  Run({7, 7});
  EXPECT_EQ(Forms.size(), 2u);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_NE(FileBytes("VekAR1.TMP"), original);
  EXPECT_FLOAT_EQ(FloatAt(Section23(), 21), 2.0f);
  EXPECT_EQ(Section23()[0], before[0]);
}

// When the rounded copy cannot be written the paths stay as they were and
// the step can be tried again.
TEST_F(ExportHelpDialogTest, AFailedRoundingKeepsThePathsAndTheStepUndone) {
  test::WritePathRecords("VekAR1.TMP", SquareWithTool());
  const std::string original = FileBytes("VekAR1.TMP");
  // A directory of this name keeps a file from being created under it, so writing the copy fails.
  std::filesystem::create_directory("VekAR2.TMP");
  test::MessageBoxCapture boxes;
  FormAnswers = {{true, 2.0f}, {true, 2.0f}};
  Run({7, 7});
  // Both radii were accepted, yet neither try counts as done: the form opens twice and message
  // 3102 stays away.
  EXPECT_EQ(Forms.size(), 2u);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(FileBytes("VekAR1.TMP"), original);
  EXPECT_NE(ErrorState, 0);
}

TEST_F(ExportHelpDialogTest, ShortVectorsAreFilteredWithEachValueEntered) {
  test::WritePathRecords("VekAR1.TMP", SquareWithTool());
  // This copy starts out equal and is filtered directly below, so the test needs no record list of
  // its own for the result.
  test::WritePathRecords("expected.TMP", SquareWithTool());
  const std::string original = FileBytes("VekAR1.TMP");
  const auto before = Section23();
  // Unlike rounding, filtering may be repeated within a run, so three choices open three forms.
  FormAnswers = {{true, 0.05f}, {false, 0}, {true, 0.5f}};
  Run({6, 6, 6});
  ASSERT_EQ(Forms.size(), 3u);
  EXPECT_EQ(Forms[0].title, GetMessageText(3103, -20));
  EXPECT_EQ(Forms[0].label, GetMessageText(3104, -39));
  EXPECT_FLOAT_EQ(Forms[0].min, 0.001f);
  EXPECT_FLOAT_EQ(Forms[0].max, 10.0f);
  // Each form starts from the value stored last.
  EXPECT_FLOAT_EQ(Forms[1].value, 0.05f);
  EXPECT_FLOAT_EQ(Forms[2].value, 0.05f);
  // Two passes in the order entered, none for the cancelled form.
  FilterShortVectors("expected.TMP", 0.05f);
  FilterShortVectors("expected.TMP", 0.5f);
  EXPECT_EQ(FileBytes("VekAR1.TMP"), FileBytes("expected.TMP"));
  // Without this, two files both left unfiltered would pass as equal.
  EXPECT_NE(FileBytes("VekAR1.TMP"), original);
  // The length in bytes 4 to 7, every other byte as it was.
  const auto after = Section23();
  EXPECT_FLOAT_EQ(FloatAt(after, 4), 0.5f);
  for (int i = 0; i < int(after.size()); ++i)
    if (i < 4 || i > 7) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
}

}  // namespace
}  // namespace pelo
