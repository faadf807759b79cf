/*
 * Checks the text the MCR export writes, line by line. Most tests write path records to SRC.TMP,
 * script the answer to the question about tool numbers, export, and read Target back through Lines
 * or Body; the arc and Esc tests call the writer directly, without the question. ToolBlock and
 * Tool build the source records from known values, so that the expected numbers can be followed by
 * hand. The fixture saves the chooser, work area and error state and puts them back afterwards.
 */
#include "formats/datron_mcr.h"
#include "formats/export_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "dialogs/esc_check.h"
#include "formats/export_commands.h"
#include "formats/ui/engraving_text_commands.h"
#include "nc/plotter_output.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_header.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::kEnter;

// At namespace scope because the chooser lambda captures nothing. SetUp fills it before the
// chooser can run.
std::string Target;

class DatronMcrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    keptChooser_ = ExportFileChooserSlot;
    Target = folder.dir() + "out.MCR";
    ExportFileChooserSlot = [](const std::string&, const std::string& ext, std::string& name) {
      EXPECT_EQ(ext, ".MCR");
      name = Target;
    };
    keptArea_ = WorkArea;
    // Elements 1 and 2 of each corner are X and Y. The area spans -10 to 290 and 5 to 205, which
    // the workpiece line shows as size 300, 200 and origin -10, 5.
    WorkArea = PathBounds2D{{0, -10, 5}, {0, 290, 205}};
    keptError_ = ErrorState;
  }
  void TearDown() override {
    ErrorState = keptError_;
    WorkArea = keptArea_;
    ExportFileChooserSlot = keptChooser_;
    // Keys a test left unread would otherwise answer a question in the next one.
    ClearKeyBuffer();
    CloseMessageTextFile();
    ParImageFree();
  }

  void SetToolNumbers(char letter) {
    // The whole record is read and written back, so only this one byte of the plotter settings
    // changes.
    auto p = ParGetRecord<ParPlotter>(kParPlotterSection);
    p.MultiCamOption = letter;
    ParPutRecord(kParPlotterSection, p);
  }
  char ToolNumbers() const { return ParGetRecord<ParPlotter>(kParPlotterSection).MultiCamOption; }

  // Splits at CR LF and requires the text to end with one. For "a\r\nb" start stops at 3 while the
  // size is 4, so an unfinished last line fails the test. A lone line feed stays inside its line.
  static std::vector<std::string> Lines() {
    const std::string text = test::readFileBytes(Target);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, p - start));
      start = p + 2;
    }
    EXPECT_EQ(start, text.size());
    return lines;
  }

  // Lines from the workpiece line on.
  static std::vector<std::string> Body() {
    std::vector<std::string> lines = Lines();
    // Skips the head, whose banner and tool summary vary. Without a workpiece line the result is
    // empty.
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.starts_with("wdef "); });
    return std::vector<std::string>(at, lines.end());
  }

  // A tool's header block around the records.
  static std::vector<PathRecord> ToolBlock(const ToolRecord& tool,
                                           const std::vector<PathRecord>& paths) {
    // The filled block holds kPathHeaderRecords header records and, right behind them, the closing
    // record. The paths go between the two, so the block stays properly ended.
    PathHeaderBlock block;
    FillPathHeaderRecords(tool.ChangeStation, tool, block, 80.0f);
    std::vector<PathRecord> out(block.records, block.records + kPathHeaderRecords);
    out.insert(out.end(), paths.begin(), paths.end());
    out.push_back(block.records[kPathHeaderRecords]);
    return out;
  }

  // The values differ from each other where they must be told apart in the output, such as feed 2
  // against plunge feed 0.5.
  static ToolRecord Tool(std::uint16_t station) {
    ToolRecord tool;
    InitToolRecord(tool, 1);
    tool.Name.set("V-Stichel");
    tool.FeedXY = 2;
    tool.PlungeFeed = 0.5f;
    tool.PlungeDepth = 1;
    tool.FlyHeight = 5;
    tool.SpindleSpeed = 18000;
    tool.TipRadius = 0.25f;
    tool.ChangeStation = station;
    return tool;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  ExportFileChooser keptChooser_ = nullptr;
  PathBounds2D keptArea_{};
  int keptError_ = 0;
};

TEST_F(DatronMcrTest, HeadAndOneContour) {
  ToolRecord tool = Tool(0);
  test::WritePathRecords(
      "SRC.TMP",
      ToolBlock(tool, {{kPathMove, 10, 10, 0}, {kPathDraw, 20, 10, 0}, {kPathDraw, 20, 20, 0}}));
  SetToolNumbers('J');
  script.keys({kEnter});
  ExportDatronMcr("SRC.TMP");
  EXPECT_EQ(script.overruns, 0);
  const std::vector<std::string> lines = Lines();
  // Guards the iterator steps below, which reach 9 lines into the file.
  ASSERT_GE(lines.size(), 10u);
  // Only the frame and the program's name are compared, not the rest of the banner.
  EXPECT_TRUE(lines[0].starts_with("!") && lines[0].ends_with("!") &&
              lines[0].find("PELO") != std::string::npos)
      << lines[0];
  std::string summary;
  FormatToolSummary(tool, summary);
  // The string is split after \x84 because a hex escape takes in every hex digit that follows, and
  // the c of the next part is one.
  const std::vector<std::string> head = {
      "!Bearbeitungsnullpunkt (Z=0) = Materialoberfl\x84"
      "che!",
      " ",
      "_sprache 0;",
      "Dimension 1;",
      " ",
      ";!(" + summary + ")!",
      " ",
      "wdef 300, 200, 1.01, -10, 5, 1, 0"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 9), head);
  // Station 0 writes no tool lines.
  const std::vector<std::string> body = {"Axyz 1,0,0,15,0,0;",     "Axyz 1,10,10,5,0,0;",
                                         "Vorschub 2, 0.5, 2, 2;", "Drehzahl 3, 18, 0, 0;",
                                         "Axyz 0,10,10,-1,0,0;",   "Axyz 0,20,10,-1,0,0;",
                                         "Axyz 0,20,20,-1,0,0;",   "Axyz 1,20,20,5,0,0;",
                                         "Axyz 1,0,0,15,0,0;",     " ; !Programmende!"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), body);
}

TEST_F(DatronMcrTest, TheQuestionSharesTheMultiCamByteAndACancelWritesNothing) {
  // Three blocks with stations 0, 3 and 5. The first writes no tool lines, so only two changes are
  // expected below.
  std::vector<PathRecord> source = ToolBlock(Tool(0), {{kPathMove, 1, 1, 0}});
  for (std::uint16_t station : {3, 5}) {
    const auto block = ToolBlock(Tool(station), {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 1, 0}});
    source.insert(source.end(), block.begin(), block.end());
  }
  test::WritePathRecords("SRC.TMP", source);
  // Reads the target anew on each call, so it shows the latest export, and keeps the file's order.
  auto toolLines = [] {
    std::vector<std::string> found;
    for (const std::string& l : Lines())
      if (l.starts_with("Werkzeug") || l.starts_with("Fdurch")) found.push_back(l);
    return found;
  };
  // Cancelled: nothing is written and the setting stays.
  SetToolNumbers('J');
  script.click(5, ScreenMaxY - 5, 4);
  ExportDatronMcr("SRC.TMP");
  EXPECT_FALSE(std::filesystem::exists(Target));
  EXPECT_EQ(ToolNumbers(), 'J');

  script.keys({kEnter});
  ExportDatronMcr("SRC.TMP");
  EXPECT_EQ(toolLines(), (std::vector<std::string>{"Werkzeug 3, 0, 0, 1;", "Fdurch 0.5, 0.2, 1;",
                                                   "Werkzeug 5, 0, 0, 1;", "Fdurch 0.5, 0.2, 1;"}));
  // "No" is stored as "N" and names tool 0 in every change; the next
  // question starts from it.
  script.keys({'n', kEnter});
  ExportDatronMcr("SRC.TMP");
  EXPECT_EQ(ToolNumbers(), 'N');
  script.keys({kEnter});
  // Enter alone accepts the stored N. The lines compared next come from this export, so they prove
  // that the stored answer is used and not just kept.
  ExportDatronMcr("SRC.TMP");
  EXPECT_EQ(ToolNumbers(), 'N');
  EXPECT_EQ(toolLines(), (std::vector<std::string>{"Werkzeug 0, 0, 0, 1;", "Fdurch 0.5, 0.2, 1;",
                                                   "Werkzeug 0, 0, 0, 1;", "Fdurch 0.5, 0.2, 1;"}));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(DatronMcrTest, ArcsAndTheDrawToTheirEnd) {
  // The first arc starts at (2, 0) with radius 2 and angle 0, so its centre is the origin and a
  // quarter turn clockwise ends at (0, -2). The draw to that same point writes no line. The second
  // starts there with radius 1, centre (-1, -2). The first number of each Kreis line is twice the
  // radius, 4 and 2, and the quarter turns appear as -90 and 90 degrees.
  const float q = static_cast<float>(std::numbers::pi / 2);
  test::WritePathRecords("SRC.TMP", {{kPathMove, 2, 0, 0},
                                     {kPathArc, 2, 0, -q},
                                     {kPathDraw, 0, -2, 0},
                                     {kPathArc, 1, 0, q},
                                     {kPathDraw, 0, 0, 0}});
  // There is no tool block in this source, so the heights, feed and speed expected below are the
  // writer's own defaults.
  ASSERT_TRUE(WriteDatronMcr("SRC.TMP", Target, true));
  const std::vector<std::string> body = Body();
  EXPECT_EQ(std::vector<std::string>(body.begin() + 1, body.end()),
            (std::vector<std::string>{
                "Axyz 1,0,0,15,0,0;", "Axyz 1,2,0,15,0,0;", "Kreis 4,0,0,-360,0,-90,0,0,2,1,0;",
                "Kreis 2,0,0,0,0,90,0,0,2,1,0;",
                // Not at the arc's end (-1, -1): written.
                "Vorschub 1, 1, 1, 1;", "Drehzahl 3, 30, 0, 0;", "Axyz 0,0,0,15,0,0;",
                "Axyz 1,0,0,15,0,0;", "Axyz 1,0,0,15,0,0;", " ; !Programmende!"}));
}

TEST_F(DatronMcrTest, EscEndsWithoutTheRetractAndTheEndLine) {
  // With the move this makes 7001 records, more than one block of 5000, so that there is something
  // left to cut off.
  std::vector<PathRecord> many{{kPathMove, 1, 2, 0}};
  for (int i = 0; i < 7000; ++i) many.push_back({kPathDraw, float(i % 9), 3, 0});
  test::WritePathRecords("SRC.TMP", many);
  {
    ScopedEscAbortCheck esc(AskEscAbort);
    test::MessageBoxCapture boxes;
    boxes.answers = {true};
    // The key waits in the buffer before the writer starts, and the capture answers the abort
    // question with yes. The writer still returns true and leaves the lines written so far.
    KeyBufferPut(test::kEsc);
    ASSERT_TRUE(WriteDatronMcr("SRC.TMP", Target, true));
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The first 5000 records are the move and the draws i = 0 to 4998. The last has x = 4998 % 9 =
  // 3, and that makes the 4999 feed lines counted below.
  EXPECT_EQ(lines.back(), "Axyz 0,3,3,15,0,0;") << "the last draw of the first block";
  std::size_t feeds = 0;
  for (const std::string& l : lines) feeds += l.starts_with("Axyz 0,");
  EXPECT_EQ(feeds, 4999u);
}

TEST_F(DatronMcrTest, AnEmptySourceAsksNothingAndWritesNothing) {
  // No key is scripted: with zero records the export has to end before it puts its question.
  test::WritePathRecords("SRC.TMP", {});
  ExportDatronMcr("SRC.TMP");
  EXPECT_FALSE(std::filesystem::exists(Target));
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
