/*
 * Feeds cuts to NcWriteCutMove and NcWriteFeedMove and compares the blocks they leave in the
 * buffer. StartOfCuts makes spindle speed, feed and coolant all due, so the first cut has to bring
 * them in and a second one shows which words a controller repeats. The state carries the position,
 * speed, feed and tool in effect from cut to cut, so the order of the cuts decides what is
 * written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_feed_moves.h"
#include "nc/nc_tool_words.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::PrepareState;

std::vector<std::string> Blocks(const NcWriterState& st) {
  return test::BufferedBlocks(st);
}

// A run's state after its start: a tool announced at 12000 1/min, coolant
// wanted and due, nothing written yet.
void StartOfCuts(NcWriterState& st, int dialect) {
  PrepareState(st, dialect);
  st.Settings.CoolantOn = 1;
  // The speed in effect differs from the announced 12000, and the feed of 0 below differs from the
  // 1.5 that Cut passes, so both words are due with the first cut.
  st.SpindleInEffect = 1000;
  st.AnnouncedSpindle = 12000;
  st.FeedInEffect = 0;
  st.CoolantDue = true;
  st.CoolantState = 0xFF;
}

// The z passed in is a depth: 1 comes out as Z-1 on most controllers of the table. The feed is in
// metres per minute, so 1.5 is written as F1500 in mm/min, F25 in mm/s or VEL 25000 in micrometres
// per second.
void Cut(NcWriterState& st, float x, float y, float z, float feed = 1.5f) {
  PathRecord target{kPathDraw, x, y, z};
  NcWriteCutMove(st, target, PathRecord{}, feed);
}

TEST(NcFeedMove, TwoCutsByDialect) {
  struct Case {
    int dialect;
    std::vector<std::string> blocks;
  };
  // The second cut changes only X, from 10 to 30. Whatever else stands in its block is repeated by
  // that controller: dialect 0 repeats M8, dialect 22 keeps R and a bare F, and dialect 9 writes
  // all three axes again.
  const std::vector<Case> cases = {
      {0, {"G1 X10 Y20 Z-1 S12000 F1500 M8", "G1 X30 M8"}},
      {22, {"L X10 Y20 Z-1 R F1500 M13S12000", "L X30 R F M13"}},
      {9,
       {"SPINDLE CW RPM12000 TIME2000", "VEL 25000", "COOLANT ON", "MOVEABS X10000 Y20000 Z-1000",
        "MOVEABS X30000 Y20000 Z-1000"}},
      {1, {"G01 X10 Y20 Z-1 S12000 F1500 M13 *", "G01 X30 M13 *"}},
      {69, {"L X10 Y20 Z-1 F1500 M13S12000", "L X30 M13"}},
      {93, {"L X10 Y20 F1500S12000", "L X30"}},
      {68, {"L X10 Y20 Z-1 F1500 M8", "L X30 M8"}},
      {2, {"S12000", "M8", "G1 X10 Y20 Z-1 F1500", "M8", "G1 X30"}},
      {20, {"P2000=12000 M03", "G1 X10 Y20 Z-1 F1500 M8", "G1 X30 M8"}},
      {21, {"G1 X10 Y20 Z-1 S12000 M3 F1500", "G1 X30"}},
      {25, {"G97 S12000", "G01 X10. Y20. Z1. F25", "G01 X30."}},
      {24, {"M8;", "G1 X10 Y20 Z-1 S12000 F1500;", "M8;", "G1 X30;"}},
      {38, {"G1 X10. Y20.", "G1 X30."}},
      {44, {"LIN {X 10, Y 20, Z -1 }", "LIN {X 30}"}},
      {101, {"G1 E=P713", "G1 F=P711", "M14", "G1 X10 Y20 Z-1 M70", "G1 X30 M70"}},
      {83, {"M3 S12000", "G1 X10 Y20 Z-1 F1500 M8", "G1 X30 M8"}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    StartOfCuts(st, c.dialect);
    Cut(st, 10, 20, 1);
    Cut(st, 30, 20, 1);
    EXPECT_EQ(Blocks(st), c.blocks) << "dialect " << c.dialect;
  }
}

TEST(NcFeedMove, AllenBradleyCoolantBlockComesBeforeTheCutAndNoBareG1Follows) {
  NcWriterState st;
  StartOfCuts(st, 12);
  st.ToolInEffect = 4;
  std::string call;
  // The text of the call is dropped, so the expected blocks hold only what the two cuts write.
  NcFormatToolCall(st, call);
  Cut(st, 10, 20, 1);
  Cut(st, 30, 20, 1);
  EXPECT_EQ(Blocks(st), (std::vector<std::string>{"G0 M36", "G1 X10 Y20 Z-1 S12000 G27 F1500",
                                                  "G0 M36", "G1 X30 Y20 Z-1"}));
  // Without coolant wanted the cut is one block too, and G27 comes once.
  NcWriterState off;
  StartOfCuts(off, 12);
  off.Settings.CoolantOn = 0;
  Cut(off, 10, 20, 1);
  // The feed rises from 1.5 to 2, so F2000 appears while the unchanged S12000 does not come again.
  Cut(off, 30, 20, 1, 2);
  EXPECT_EQ(Blocks(off),
            (std::vector<std::string>{"G1 X10 Y20 Z-1 S12000 G27 F1500", "G1 X30 Y20 Z-1 F2000"}));
}

TEST(NcFeedMove, EmptyMoveWordsWriteNothingAndTheChangesWait) {
  NcWriterState st;
  StartOfCuts(st, 0);
  Cut(st, 10, 20, 1);
  const std::string before = Buffered(st);
  // The new speed stays pending through two calls without move words: SpindleInEffect remains
  // 12000 and FeedInEffect 1.5. Had either call recorded its values, the X15 move below would lack
  // S15000 or F2000.
  st.AnnouncedSpindle = 15000;
  Cut(st, 10, 20, 1, 2.0f);  // no axis changed
  NcWriteFeedMove(st, "", 3.0f);
  EXPECT_EQ(Buffered(st), before);
  EXPECT_EQ(st.SpindleInEffect, 12000);
  EXPECT_EQ(st.FeedInEffect, 1.5f);
  Cut(st, 15, 20, 1, 2.0f);
  EXPECT_EQ(Blocks(st).back(), "G1 X15 S15000 F2000 M8");
}

TEST(NcFeedMove, ACappedSpeedIsWrittenWithEveryMove) {
  NcWriterState st;
  StartOfCuts(st, 0);
  // 200000 is written as S100000. Unlike the 12000 of the other tests, the word comes again with
  // the second move, though the announced speed has not changed; F1500 is written once.
  st.AnnouncedSpindle = 200000;
  Cut(st, 10, 20, 1);
  Cut(st, 30, 20, 1);
  EXPECT_EQ(Blocks(st),
            (std::vector<std::string>{"G1 X10 Y20 Z-1 S100000 F1500 M8", "G1 X30 S100000 M8"}));
}

TEST(NcFeedMove, KuhlmannWarnsOnceAndWrites127ForEveryFasterTool) {
  test::NcTestEnvironment env;
  NcWriterState st;
  StartOfCuts(st, 5);
  st.AnnouncedSpindle = 150;
  Cut(st, 10, 20, 1);
  // A second speed above 127 makes the spindle word due again. The move gets S127 once more, but
  // the list of boxes still holds a single message made of two texts.
  st.AnnouncedSpindle = 200;
  Cut(st, 30, 20, 1);
  const std::vector<std::string> blocks = Blocks(st);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_NE(blocks[0].find(" S127"), std::string::npos) << blocks[0];
  EXPECT_NE(blocks[1].find(" S127"), std::string::npos) << blocks[1];
  EXPECT_EQ(env.boxes.texts(), std::vector<std::string>{GetMessageText(2425, -39) + "\r\n" +
                                                        GetMessageText(2426, -39)});
}

TEST(NcFeedMove, LongMovesKeepEveryWord) {
  // Many rotary words make move words far longer than 80 characters.
  std::string words;
  // Each word takes 9 characters, a space, the X and seven digits, so twelve of them make 108.
  for (int i = 0; i < 12; ++i) words += " X" + std::to_string(1000000 + i);
  ASSERT_GT(words.size(), 100u);
  NcWriterState st;
  StartOfCuts(st, 0);
  NcWriteFeedMove(st, words, 1.5f);
  EXPECT_EQ(Blocks(st), std::vector<std::string>{"G1" + words + " S12000 F1500 M8"});

  NcWriterState h;
  StartOfCuts(h, 22);
  NcWriteFeedMove(h, words, 1.5f);
  EXPECT_EQ(Blocks(h), std::vector<std::string>{"L" + words + " R F1500 M13S12000"});
}

TEST(NcFeedMove, OneTimeBlocksOfSomeControllers) {
  NcWriterState cobalm;
  StartOfCuts(cobalm, 31);
  cobalm.AnnouncedSpindle = 0;  // no spindle word, to keep the blocks short
  cobalm.SpindleInEffect = 0;
  Cut(cobalm, 10, 20, 1);
  Cut(cobalm, 30, 20, 1);
  EXPECT_EQ(Blocks(cobalm), (std::vector<std::string>{"SCI", "FED 1500", "LIN X10.00 Y20.00 Z1.00",
                                                      "LIN X30.00 Y20.00 Z1.00"}));
  // The coolant request counts as done even though no coolant block was written for this
  // controller.
  EXPECT_FALSE(cobalm.CoolantDue);

  NcWriterState isel;
  StartOfCuts(isel, 106);
  isel.Settings.CoolantOn = 0;
  Cut(isel, 10, 20, 1);
  Cut(isel, 30, 20, 1);
  // The spindle and feed words go into the move, and the coolant comes on
  // before the first move whatever the settings say.
  EXPECT_EQ(
      Blocks(isel),
      (std::vector<std::string>{
          "COOLANT ON", "MOVEABS X10000 Y20000 Z-1000  SPINDLE CW RPM12000 TIME2000 VEL 25000",
          "MOVEABS X30000 Y20000 Z-1000"}));
}

TEST(NcFeedMove, MultiCamSelectsTheAnnouncedDOffsetBeforeTheCut) {
  NcWriterState st;
  StartOfCuts(st, 25);
  // With equal speeds no spindle block is due, which leaves only the blocks of the tool offset
  // before the cut.
  st.SpindleInEffect = st.AnnouncedSpindle;
  st.ToolInEffect = 5;
  st.AnnouncedTool = 1003;
  Cut(st, 10, 20, 1);
  Cut(st, 30, 20, 1);
  EXPECT_EQ(Blocks(st),
            (std::vector<std::string>{"M38", "G98 P300 D3", "G01 X10. Y20. Z1. F25", "G01 X30."}));
  // Announced tool 1003 was written as "P300 D3" and is now the tool in effect, so the second cut
  // repeats neither M38 nor G98.
  EXPECT_EQ(st.ToolInEffect, 1003);
}

TEST(NcFeedMove, WrappedLatheMovesAreIncremental) {
  NcWriterState st;
  StartOfCuts(st, 32);
  st.SpindleInEffect = st.AnnouncedSpindle;
  st.CoolantDue = false;
  NcOwn<NcLatheState>(st).WrapX = true;
  st.RotaryWrapFactor = 2;
  // The increments count from this position. Y goes from 20 to 25, and 5 times the wrap factor 2
  // gives H-10. The last cut moves X by 2, giving W2., and takes the depth from 1 to 0.5, giving
  // U0.5.
  st.LastPosition = PathRecord{kPathDraw, 10, 20, 1};
  Cut(st, 10, 25, 1);
  Cut(st, 10, 25, 1);  // nothing changed
  Cut(st, 12, 25, 0.5f);
  EXPECT_EQ(Blocks(st), (std::vector<std::string>{"G1 H-10. F1500", "G1 W2. U0.5"}));
  // The unary plus passes a copy of the value, since EXPECT_EQ would otherwise bind a reference to
  // the record's field.
  EXPECT_EQ(+st.LastPosition.x, 12);
  EXPECT_EQ(+st.LastPosition.y, 25);
  EXPECT_EQ(+st.LastPosition.z, 0.5f);
}

TEST(NcFeedMove, LatheKeepsItsDepth) {
  NcWriterState st;
  StartOfCuts(st, 100);
  st.SpindleInEffect = st.AnnouncedSpindle;
  st.LastPosition = PathRecord{kPathDraw, 0, 0, 2};
  // The depth changes from 2 to 5, yet no word is written for it; the Z20 in the block is the y of
  // the cut.
  Cut(st, 10, 20, 5);
  EXPECT_EQ(Blocks(st), std::vector<std::string>{"G1 X10 Z20 F25 M8"});
}

}  // namespace
}  // namespace pelo
