/*
 * Checks the rules behind the milling dialogs through direct calls, then runs the three-tool and
 * the one-tool job on a small dome. In the job tests the dialog hooks answer from the statics of
 * DialogAnswer and record how they were called. A job's effect is read from the PLayer files, the
 * stored settings, ErrorState and the message boxes, with the finishing tool's paths in
 * PLayer0.TMP. The settings image, the hooks and the error codes are global, so the fixture sets
 * them before each test and clears them afterwards.
 */
#include "reliefmill/relief_milling_jobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/quiet_files.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "reliefmill/module_init.h"
#include "reliefmill/relief_milling_rules.h"
#include "reliefmill/relief_milling_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

TEST(ReliefMillingRules, LettersAreMappedAndRepairedForTheirMode) {
  struct Case {
    char stored;
    bool contours;
    char shown;
  };
  // Mapping first, then anything outside the mode's set.
  for (const Case& c :
       {Case{'H', false, 'B'}, Case{'H', true, 'A'}, Case{'R', true, 'A'}, Case{'A', false, 'R'},
        Case{'z', false, 'R'}, Case{'K', false, 'K'}, Case{'D', true, 'D'}, Case{'S', false, 'B'},
        Case{'S', true, 'A'}, Case{'Y', true, 'A'}}) {
    SCOPED_TRACE(std::string(1, c.stored) + (c.contours ? " contours" : " lines"));
    char letter = c.stored;
    // The two steps belong together in this order. Mapping turns H into B for lines, and
    // validation then replaces what is still outside the mode's set, such as z by R for lines or Y
    // by A for contours.
    MapStrategyLetterForMode(c.contours, letter);
    ValidateStrategyLetter(c.contours, letter);
    EXPECT_EQ(letter, c.shown);
  }
  char h = 'H';
  EXPECT_EQ(StrategyCaptionMessage(h, true), 3776);
  // The caption call also repairs the letter it is given by reference, so H has become B.
  EXPECT_EQ(h, 'B');
  char r = 'R';
  // R is valid as it stands, so only the flag chooses between the two captions.
  EXPECT_EQ(StrategyCaptionMessage(r, true), 3772);
  EXPECT_EQ(StrategyCaptionMessage(r, false), 3773);
}

TEST(ReliefMillingRules, SideAndPrePassCellsAreWhiteOnlyWhereTheyApply) {
  EXPECT_EQ(StrategyButtonState('K', true), kCellWhite);
  EXPECT_EQ(StrategyButtonState('R', true), kCellGrey);
  EXPECT_EQ(StrategyButtonState('R', false), kCellWhite);
  EXPECT_EQ(StrategyButtonState('B', false), kCellGrey);
  // The one white case comes first. Each of the next three lines changes a single argument, and
  // that alone turns the cell grey.
  EXPECT_EQ(FinishStrategyButtonState('B', 'A', false, true), kCellWhite);
  EXPECT_EQ(FinishStrategyButtonState('B', 'I', false, true), kCellGrey);
  EXPECT_EQ(FinishStrategyButtonState('B', 'A', true, true), kCellGrey);
  EXPECT_EQ(FinishStrategyButtonState('A', 'A', false, true), kCellGrey);
}

TEST(ReliefMillingRules, ToolCombinationsAndSizes) {
  static ToolTable table{};
  const auto sized = [](int n, float r) {
    // The tip radius is cleared so that the ball radius alone sets the tool's size.
    table.tools[n].TipRadius = 0;
    table.tools[n].BallRadius = r;
  };
  sized(1, 2);
  sized(2, 1);
  sized(3, 0.5f);
  sized(4, 2);  // as large as tool 1
  sized(5, 0);
  struct Case {
    std::int16_t t1, t2, t3;
    bool allowed;
  };
  // Sizes may stay equal or fall from roughing to finishing: tool 4 may follow tool 1, both of
  // size 2, but tool 1 may not follow tool 3 with its 0.5. A pre-finishing tool needs both of the
  // others, and a tool of size 0, like number 5, is refused.
  for (const Case& c : {Case{1, -1, -1, true}, Case{5, -1, -1, false}, Case{-1, -1, 3, true},
                        Case{-1, 2, -1, false}, Case{-1, -1, -1, false}, Case{1, -1, 4, true},
                        Case{3, -1, 1, false}, Case{1, 2, 3, true}, Case{1, 3, 2, false},
                        Case{1, 2, -1, false}, Case{-1, 2, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.t1) + " " + std::to_string(c.t2) + " " + std::to_string(c.t3));
    ParReliefMilling s{};
    ReliefMillingDefaults(s);
    s.Roughing.ToolNumber = c.t1;
    s.PreFinishing.ToolNumber = c.t2;
    s.Finishing.ToolNumber = c.t3;
    EXPECT_EQ(ToolSizeOrderAllowed(s, table), c.allowed);
  }
  // A number without a tool gives size 0 instead of a read outside the table.
  EXPECT_EQ(ToolSizeOfTool(table, -1), 0);
  EXPECT_EQ(ToolSizeOfTool(table, 200), 0);
}

TEST(ReliefMillingRules, AWorkingFinishingBlockOnlyWhenNoBlockHasATool) {
  ParReliefMilling s{};
  ReliefMillingDefaults(s);
  // Both values are spoiled on purpose, to show that the call resets the blocks and does not
  // merely enter a tool number.
  s.Finishing.StrategyLetter = 'Q';
  s.PreFinishing.SwitchByte1 = 0;
  ASSERT_TRUE(ReliefMillingDefaultsAtStart(s));
  EXPECT_EQ(+s.Finishing.ToolNumber, 8);
  EXPECT_EQ(s.Finishing.StrategyLetter, 'H');
  EXPECT_EQ(+s.Finishing.SwitchByte1, 0);
  EXPECT_EQ(+s.Finishing.SwitchByte2, 1);
  EXPECT_EQ(+s.PreFinishing.SwitchByte1, 1);
  EXPECT_EQ(+s.Finishing.Allowance, 0.5f);
  s.Finishing.StrategyLetter = 'K';
  // The finishing block now holds tool 8 from the first call, so nothing is replaced and the K
  // stays.
  EXPECT_FALSE(ReliefMillingDefaultsAtStart(s));
  EXPECT_EQ(s.Finishing.StrategyLetter, 'K');

  ParReliefMilling three{};
  ReliefMillingDefaults(three);
  three.Roughing.ToolNumber = 1;
  EXPECT_EQ(FinishingLayerCount(three), 1);
  // Without a roughing tool the finishing block's own layer count applies.
  three.Roughing.ToolNumber = -1;
  three.Finishing.Layers = 4;
  EXPECT_EQ(FinishingLayerCount(three), 4);
}

// What the scripted dialogs answer and what they were asked.
struct DialogAnswer {
  // Statics, because the hook lambdas capture nothing. SetUp resets all of them but contourMode,
  // which is meaningful only after a hook has run.
  static inline ParReliefMilling settings{};
  static inline ToolRecord tools[3]{};
  static inline std::uint8_t code = kMillingDialogConfirmed;
  static inline int calls = 0;
  static inline bool contourMode = false;
};

// The flank angle is a parameter because the warning about flanks depends on it. The feeds and the
// change station are filled in so that the job does not turn the tool away.
ToolRecord UsableBall(float radius, float flank) {
  ToolRecord tool{};
  InitToolRecord(tool, 1);
  tool.TipRadius = 0;
  tool.BallRadius = radius;
  tool.ShankRadius = radius;
  tool.FlankAngle = flank;
  tool.FeedXY = 1;
  tool.PlungeFeed = 1;
  tool.ChangeStation = 1;
  return tool;
}

class ReliefMillingJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    // Registers the milling section's defaults, which ParDefaults then writes into the new image.
    // TearDown removes the registration again.
    InitReliefmillModule();
    ParImageAllocate();
    ParDefaults();
    ErrorState = OperationState = 0;
    HeightsWithZOrigin = 0;
    DialogAnswer::calls = 0;
    DialogAnswer::code = kMillingDialogConfirmed;
    // All three blocks start without a tool; each test enters the numbers it needs.
    ReliefMillingDefaults(DialogAnswer::settings);
    for (ToolRecord& t : DialogAnswer::tools) t = UsableBall(0.5f, 0);
    ReliefMillingDialogs.threeTools = [](ParReliefMilling& s, ToolRecord(&tools)[3],
                                         bool contours) {
      ++DialogAnswer::calls;
      DialogAnswer::contourMode = contours;
      // Replaces the job's settings even when the answer is a cancel, so a job that stored them
      // regardless would be caught.
      s = DialogAnswer::settings;
      for (int i = 0; i < 3; ++i) tools[i] = DialogAnswer::tools[i];
      return DialogAnswer::code;
    };
    ReliefMillingDialogs.singleTool = [](ParReliefMilling&, ReliefMillingToolBlock& block,
                                         ToolRecord& tool, bool contours, bool, const std::string&,
                                         std::int16_t) {
      ++DialogAnswer::calls;
      DialogAnswer::contourMode = contours;
      // The one-tool hook answers with the finishing block and its tool, index 2, and leaves the
      // full settings record alone.
      block = DialogAnswer::settings.Finishing;
      tool = DialogAnswer::tools[2];
      return DialogAnswer::code;
    };
    test::WriteSurface16("RELAR0.TMR", 31, 31, 0.2f, [](double x, double y) {
      // A paraboloid around (3, 3): 1.5 mm high in the middle, falling to 0 at a radius of 3 mm
      // and cut off there, on a square of 30 steps of 0.2 mm = 6 mm.
      const double r2 = (x - 3) * (x - 3) + (y - 3) * (y - 3);
      return std::max(0.0, 1.5 * (1 - r2 / 9));
    });
  }
  void TearDown() override {
    ReliefMillingDialogs = {};
    ParImageFree();
    ParRegisterDefaults(kReliefMillingSection, nullptr);
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
  }

  test::TempProgramFolder folder_;
};

TEST_F(ReliefMillingJobsTest, AFlatRoughingFlankBeforeAFinishingFlankWarnsOncePerJob) {
  DialogAnswer::settings.Roughing.ToolNumber = 1;
  DialogAnswer::settings.PreFinishing.ToolNumber = 2;
  DialogAnswer::settings.Finishing.ToolNumber = 3;
  DialogAnswer::settings.Roughing.StrategyLetter = 'B';
  DialogAnswer::settings.PreFinishing.StrategyLetter = 'B';
  DialogAnswer::settings.Finishing.StrategyLetter = 'B';
  // The radii fall from 1 to 0.5, so the size order gives no cause for a message. Two tools with a
  // flank of 0 come before the one with 30, and still a single warning is expected.
  DialogAnswer::tools[0] = UsableBall(1, 0);
  DialogAnswer::tools[1] = UsableBall(0.75f, 0);
  DialogAnswer::tools[2] = UsableBall(0.5f, 30);
  test::MessageBoxCapture boxes;
  ReliefMillingThreeTools();
  const std::string warning = GetMessageText(2614, -39) + "\n" + GetMessageText(2615, -39) + "\n" +
                              GetMessageText(2616, -39);
  int warnings = 0;
  // The comparison adds 1 for each box with exactly this text; other boxes are ignored.
  for (const std::string& text : boxes.texts()) warnings += text == warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(fs::exists("PLayer2.TMP"));
  EXPECT_TRUE(fs::exists("PLayer1.TMP"));
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
  const auto view3d = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  EXPECT_EQ(+view3d.ReliefParamSet, 1);
}

TEST_F(ReliefMillingJobsTest, AContourFileOfThreeBytesMeansLineMode) {
  // Only the mode passed to the dialog matters here, so the job is cancelled before it mills.
  DialogAnswer::code = kMillingDialogCancelled;
  test::writeFileBytes("VekArZw.TMP", "abc");
  ReliefMillingThreeTools();
  // Proves that the hook ran. Otherwise a false left in contourMode would pass the next check.
  ASSERT_EQ(DialogAnswer::calls, 1);
  EXPECT_FALSE(DialogAnswer::contourMode);
  EXPECT_EQ(ErrorState, 1);
  // Four real path records make the next job choose contours.
  test::WritePathRecords(kMillingContourFile,
                         {test::Move(1, 1), test::Line(4, 1), test::Line(4, 4), test::Line(1, 1)});
  ReliefMillingSingleTool();
  EXPECT_TRUE(DialogAnswer::contourMode);
}

TEST_F(ReliefMillingJobsTest, ACancelledDialogStoresNothing) {
  DialogAnswer::code = kMillingDialogCancelled;
  DialogAnswer::settings.Finishing.ToolNumber = 5;
  // The file stands for the result of an earlier run. It must still be there, as old layer files
  // may be removed only after the dialog is confirmed.
  CreateEmptyFileQuiet("PLayer0.TMP");
  ReliefMillingThreeTools();
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(+ParGetRecord<ParReliefMilling>(kReliefMillingSection).Finishing.ToolNumber, -1);
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));  // layer files untouched
}

TEST_F(ReliefMillingJobsTest, AFailingRoughingDriverSkipsTheOtherTools) {
  DialogAnswer::settings.Roughing.ToolNumber = 1;
  DialogAnswer::settings.PreFinishing.ToolNumber = 2;
  DialogAnswer::settings.Finishing.ToolNumber = 3;
  DialogAnswer::tools[0] = UsableBall(1, 0);
  DialogAnswer::tools[1] = UsableBall(0.75f, 0);
  DialogAnswer::tools[2] = UsableBall(0.5f, 0);
  // The rows of the relief are cut short: the tool-centre surface cannot
  // read them.
  fs::resize_file("RELAR0.TMR", 128 + 31 * 2 * 5);
  // The cut file keeps 128 bytes and 31 * 2 * 5 = 310 more, which is five of the 31 rows of
  // two-byte cells.
  test::MessageBoxCapture boxes;
  ReliefMillingThreeTools();
  ASSERT_EQ(DialogAnswer::calls, 1);
  // Exactly one message: the tools after the failed one must not start and report again.
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], ErrorNoText(28));
  EXPECT_FALSE(fs::exists("PLayer2.TMP"));
  EXPECT_FALSE(fs::exists("PLayer1.TMP"));
  EXPECT_FALSE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingJobsTest, TheOneToolJobWithoutAToolStillStoresTheReliefDepth) {
  DialogAnswer::settings.Finishing.ToolNumber = -1;
  // Differs from the default of 50, so finding 77 later proves that the block was stored although
  // nothing was milled.
  DialogAnswer::settings.Finishing.Stepover = 77;
  test::MessageBoxCapture boxes;
  ReliefMillingSingleTool();
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(fs::exists("PLayer0.TMP"));
  const auto view3d = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  EXPECT_EQ(+view3d.ReliefParamSet, 1);
  // The height of the dome. The tolerance leaves room for the steps in which the heights are
  // stored.
  EXPECT_NEAR(+view3d.ReliefDepth, 1.5, 0.01);
  EXPECT_EQ(+ParGetRecord<ParReliefMilling>(kReliefMillingSection).Finishing.Stepover, 77);
  EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(ReliefMillingJobsTest, TheOneToolJobMillsItsFinishingBlock) {
  DialogAnswer::settings.Finishing.ToolNumber = 8;
  DialogAnswer::settings.Finishing.StrategyLetter = 'B';
  ReliefMillingSingleTool();
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
  EXPECT_GT(fs::file_size("PLayer0.TMP"), 156u);  // more than the tool header
  EXPECT_FALSE(fs::exists("PLayer2.TMP"));
}

TEST_F(ReliefMillingJobsTest, AfterARoughingToolTheFinishingToolMillsOneLayerWithoutPrePass) {
  const auto finish = [](std::int16_t roughing, std::int16_t layers, std::int16_t prePass) {
    // Every value that matters is set on each call, because the answers are static and would
    // otherwise carry over from the call before.
    DialogAnswer::settings.Roughing.ToolNumber = roughing;
    DialogAnswer::settings.Roughing.StrategyLetter = 'B';
    DialogAnswer::settings.Finishing.ToolNumber = 3;
    DialogAnswer::settings.Finishing.StrategyLetter = 'B';
    // With strategy B, side A is a combination for which the pre-pass applies, so a pre-pass depth
    // can have an effect.
    DialogAnswer::settings.Finishing.Side = 'A';
    DialogAnswer::settings.Finishing.Layers = layers;
    DialogAnswer::settings.Finishing.PrePassDepth = prePass;
    DialogAnswer::tools[0] = UsableBall(1, 0);
    DialogAnswer::tools[2] = UsableBall(0.5f, 0);
    ReliefMillingThreeTools();
    EXPECT_EQ(ErrorState, 0);
    return test::readFileBytes("PLayer0.TMP");
  };
  const std::string plain = finish(-1, 1, 0);
  // Two empty files would compare equal below, so the reference has to contain something.
  ASSERT_FALSE(plain.empty());
  // Alone, the finishing tool runs its own layers and the pre-pass.
  EXPECT_NE(finish(-1, 3, 0), plain);
  // These two comparisons show that the layers and the pre-pass do change the file, which gives
  // the equality below its meaning.
  EXPECT_NE(finish(-1, 1, 50), plain);
  // After a roughing tool it runs neither.
  EXPECT_EQ(finish(1, 3, 50), plain);
}

TEST_F(ReliefMillingJobsTest, AToolWithoutValuesNamesTheFirstMissingOneAndMillsNothing) {
  struct Case {
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*spoil)(ToolRecord&);
    int message;
  };
  // The first two cases spoil two values each, and only the message for the earlier one may
  // appear. This fixes the order of the checks: the radius before the feed, and the plunge feed
  // before the change station.
  for (const Case& c : {Case{[](ToolRecord& t) {
                               t.BallRadius = 0;
                               t.FeedXY = 0;
                             },
                             1032},
                        Case{[](ToolRecord& t) {
                               t.PlungeFeed = 0;
                               t.ChangeStation = 0;
                             },
                             1033},
                        Case{[](ToolRecord& t) { t.ChangeStation = 0; }, 1034}}) {
    SCOPED_TRACE(c.message);
    DialogAnswer::settings.Finishing.ToolNumber = 3;
    // Renewed in each pass, so that the damage from the previous case does not remain.
    DialogAnswer::tools[2] = UsableBall(0.5f, 0);
    c.spoil(DialogAnswer::tools[2]);
    // A new capture per case keeps the count of one box valid for each of them.
    test::MessageBoxCapture boxes;
    ReliefMillingThreeTools();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], GetMessageText(690, -39) + "\n" + GetMessageText(c.message, -39));
    EXPECT_FALSE(fs::exists("PLayer0.TMP"));
  }
}

}  // namespace
}  // namespace pelo
