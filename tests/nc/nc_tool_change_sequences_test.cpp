/*
 * Runs a whole tool change for many dialects and compares the blocks it writes and the state it
 * leaves. ChangeDue builds a state in which the announced tool differs from the one in effect,
 * Change empties the buffer, writes the change and returns its blocks, and the test then looks at
 * the tool, speed, coolant and feed in the same state. Because that state lives on between calls,
 * some tests make a second change to see what the first one left behind. One test enters through
 * the piece approach instead, which makes the change on its way to the plunge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nc/nc_piece_approach.h"
#include "nc/nc_tool_change.h"
#include "platform/tool_record.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::BufferedBlocks;
using test::ClearBuffer;
using test::PrepareState;

using Blocks = std::vector<std::string>;

// The leading blank belongs to the words: the writer puts them straight after its own G0, giving
// "G0 X10 Y20".
const char* const kTarget = " X10 Y20";

// Tool 1 in the spindle, tool 2 at 12000 1/min announced, the safety height
// 10, coolant words already written and a feed in effect; the tool stands at
// the retract height 2 over the piece start (10, 20).
void ChangeDue(NcWriterState& st, int dialect) {
  // This has to come first, as it resets the settings and the last position; called later it would
  // undo the values below.
  PrepareState(st, dialect);
  st.ToolInEffect = 1;
  st.AnnouncedTool = 2;
  st.SpindleInEffect = 8000;
  st.AnnouncedSpindle = 12000;
  st.Settings.SafeZ = 10;
  // Coolant starts as not due and the feed as nonzero, so that a change which sets the one or
  // clears the other can be seen afterwards.
  st.CoolantDue = false;
  st.FeedInEffect = 0.5f;
  // Z is stored with its sign turned: -2 is 2 above the surface and is written as Z2, while the
  // safety height in the settings is a positive 10.
  st.LastPosition = PathRecord{0, 0, 0, -2};
  st.PieceStart = PathRecord{kPathMove, 10, 20, -2};
}

// Clearing the buffer first means a second call on the same state returns only its own blocks,
// while tool, position and flags carry over from the first.
Blocks Change(NcWriterState& st, std::string_view target = kTarget) {
  ClearBuffer(st);
  NcWriteToolChange(st, target);
  return BufferedBlocks(st);
}

TEST(NcToolChangeSequences, ChangeFromToolOneToTwo) {
  struct Case {
    int dialect;
    Blocks blocks;
    bool feedCleared;
  };
  // The usual order is retract, tool call, spindle start, approach. Dialects 82 and 104 write no
  // tool word, yet the tool counts as changed. Dialect 111 writes S0 although 12000 is recorded as
  // the speed in effect. Dialect 19 calls the old tool once more before the new one. In 87 the
  // height is scaled, 10 * 1000 = 10000, and the D word carries the old tool.
  const std::vector<Case> cases = {
      {0, {"G0 Z10", "T2", "S12000 M3", "G0 X10 Y20"}, false},
      {6, {"G0 Z10", "T2 S12000 M6", "G0 X10 Y20 M3"}, false},
      {18, {"G0 Z10", "T2 D2", "M6", "G43", "G0 X10 Y20", "S12000 M3"}, false},
      {19, {"M6 T1", "G0 Z10", "M6 T2", "M101 T2", "G56", "S12000", "G0 X10 Y20"}, false},
      {28, {"G0 Z10.", "T2 S12000 M6", "G0 G90 X10 Y20"}, false},
      {53, {"G0 Z10", "T2 S12000 M6", "G0 X10 Y20", "G0 X10 Y20"}, false},
      {57, {"G0 Z10", "M9", "T2 M6", "S12000 M3", "G0 X10 Y20", "M8"}, true},
      {72, {"M9", "G00 Z10", "S0", "T2", "M6", "M8", "S12000 M3", "G00 X10 Y20"}, false},
      {82, {"G00 Z10", "S12000", "G0 X10 Y20"}, false},
      {92,
       {"G0 Z10", "M22", "M05", "G04 Q9", "T2 M6", "S12000 M03", "G04 Q8", "G0 X10 Y20", "M12"},
       false},
      {111, {"T2 M6", "S0 M3", "M8", "G0 X10 Y20"}, true},
      // No approach block of their own: the frame's approach follows, so
      // the tool does not come down at the old position.
      {21, {"G0 Z10", "T2 M6", "S12000 M3", "G0 X10 Y20"}, false},
      {33, {"G00 Z10.", "T2 M6", "M8", "S12000", "G00 X10 Y20"}, false},
      {52, {"G00 Z10", "T2", "M8", "S12000 M3", "G00 X10 Y20"}, false},
      {104, {"G0 Z10.", "S12000 M13", "G0 X10 Y20"}, false},
      {12,
       {"G0 Z10", "M37", "M5 S0", "h0", "G79 Z0", "T2 M6", "h2", "M3 S12000", "M36", "G0 X10 Y20"},
       false},
      {26, {"G0 Z10.0 G49 M9", "T2 M6", "G43H2", "S12000 M3", "G0 X10 Y20 M8"}, true},
      {40,
       {"G0 Z10", "M9", "Xcall $kontroll", "EndIf", "if $nutze1==1", "TT=2", "S12000 M3",
        "IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))", " Xcall $laenge", "ENDIF", "SH",
        "G0 X10 Y20", "G0 X10 Y20"},
       false},
      {62,
       {"G0 G53 Z0", "M9", "G0 X0 Y0", "M5", "T2", "M6", "S12000 M3", "G0 X10 Y20", "M8"},
       true},
      {65,
       {"G0 Z10", "M9", "T2 M6", "S12000 M3", "G0 X0 Y0", "G43 Z3 H2", "M8", "G0 X10 Y20",
        "G0 X10 Y20"},
       true},
      {87, {"G00 Z+10000 D+01", "M9", "T02", "S+12000", "M8", "G00 X10 Y20"}, true},
      {90,
       {"G0 Z10.", "M05", "M09", "G91 G28 Z0.", "G49", "T2 M06", "S12000 M03", "G0 G43 G90 Z10. H2",
        "G0 X10 Y20"},
       false},
  };
  // Each row gets a fresh environment and state, because a change alters the tool, speed, position
  // and coolant state that the next row relies on.
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    EXPECT_EQ(Change(st), c.blocks) << "dialect " << c.dialect;
    EXPECT_EQ(st.ToolInEffect, 2) << c.dialect;
    EXPECT_EQ(st.SpindleInEffect, 12000) << c.dialect;
    EXPECT_TRUE(st.CoolantDue) << c.dialect;
    // An exact comparison works here, since 0.5 has an exact float value and a cleared feed is
    // exactly zero.
    EXPECT_EQ(st.FeedInEffect, c.feedCleared ? 0.0f : 0.5f) << c.dialect;
  }
}

// These controllers position over the piece start in all three axes and
// leave the caller's words out; the position is then the whole piece start.
TEST(NcToolChangeSequences, ApproachesToThePieceStartInThreeAxes) {
  struct Case {
    int dialect;
    Blocks tail;
  };
  const std::vector<Case> cases = {
      {24, {"G43 H2 Z10;", "M8;", "S12000 M3;", "G0 X10 Y20 Z2;"}},
      {27, {"G43 H2 Z10.", "S12000 M3", "G0 X10. Y20. Z2."}},
      {42, {"G90 G54", "G00 X10.0 Y20.0 Z2.0 S12000 M03", "G43 H02 Z10.0", "M08"}},
      {43, {"M3 S12000", "H2 Z10.", "E1 G0 X10. Y20. Z2.", "M8"}},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    // The target differs from the piece start on purpose: if the caller's words were used, X99 Y99
    // would show up in the closing blocks.
    const Blocks blocks = Change(st, " X99 Y99");
    // This guards the iterator arithmetic below, which would reach in front of the first block if
    // fewer blocks were written than the tail has.
    ASSERT_GE(blocks.size(), c.tail.size()) << c.dialect;
    EXPECT_EQ(Blocks(blocks.end() - c.tail.size(), blocks.end()), c.tail) << c.dialect;
    EXPECT_EQ(+st.LastPosition.x, 10) << c.dialect;
    EXPECT_EQ(+st.LastPosition.y, 20) << c.dialect;
    EXPECT_EQ(+st.LastPosition.z, -2) << c.dialect;
  }
}

// The tool-life check leaves the worn tool at the cutting depth; the
// replacement comes back to that point at the fly height and the plunge
// follows as a feed move.
TEST(NcToolChangeSequences, TheReplacementToolReturnsAtTheFlyHeight) {
  for (int dialect : {24, 27, 42, 43}) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, dialect);
    st.FlyHeight = 2;
    st.ToolInEffect = 1;
    st.AnnouncedTool = 101;
    // A positive z lies below the surface, so the worn tool stands 3 deep, and that depth is also
    // the z of the piece start.
    st.LastPosition = PathRecord{0, 10, 20, 3};
    st.PieceStart = st.LastPosition;
    st.PieceStartPending = true;
    WriteNcPieceApproach(st, 3);
    const Blocks blocks = BufferedBlocks(st);
    ASSERT_GE(blocks.size(), 2u) << dialect;
    // Nothing before the plunge goes below the fly height.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
      // Heights above the surface are written without a minus sign, so finding "Z-" means a block
      // that goes into the material. The loop stops before the last block, which is the plunge and
      // has to go there.
      EXPECT_EQ(blocks[i].find("Z-"), std::string::npos) << dialect << ": " << blocks[i];
    }
    bool returned = false;
    for (const std::string& b : blocks) {
      // Both words must stand in the same block: the way back over the point is one move in three
      // axes that ends at the fly height of 2. The search is for part of a word, so Z2. and Z2.0
      // match too.
      returned =
          returned || (b.find("X10") != std::string::npos && b.find("Z2") != std::string::npos);
    }
    EXPECT_TRUE(returned) << dialect;
    // rfind with position 0 can only match at the start of the text, which makes it a test for the
    // first word of the block.
    EXPECT_EQ(blocks.back().rfind("G1", 0) == 0 || blocks.back().rfind("G01", 0) == 0, true)
        << dialect << ": " << blocks.back();
    EXPECT_NE(blocks.back().find("Z-3"), std::string::npos) << dialect << ": " << blocks.back();
    EXPECT_EQ(st.ToolInEffect, 101) << dialect;
  }
}

TEST(NcToolChangeSequences, Dialect10ChangesNothingAtTheFirstChange) {
  test::NcTestEnvironment env;
  NcWriterState st;
  ChangeDue(st, 10);
  // With no tool in effect the first change writes no M6. It clears FirstPositioningFlag, and the
  // next change then puts an M6 in front of its tool call.
  st.ToolInEffect = 0;  // the set-up block called no tool
  EXPECT_EQ(Change(st), (Blocks{"G0 Z10", "T2 S12000 M3", "G0 X10 Y20"}));
  EXPECT_FALSE(st.FirstPositioningFlag);
  st.AnnouncedTool = 3;
  EXPECT_EQ(Change(st), (Blocks{"G0 Z10", "M6", "T3 S12000 M3", "G0 X10 Y20"}));
}

TEST(NcToolChangeSequences, ChangeCodeAndCallOfDialect27) {
  for (int code : {1, 2, 4}) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, 27);
    // The settings are kept per dialect, so the index has to be the dialect number given to
    // ChangeDue.
    st.Settings.DialectSettings[27].ToolChangeCode = static_cast<std::uint8_t>(code);
    const Blocks blocks = Change(st);
    ASSERT_GE(blocks.size(), 4u);
    // Code 4 splits the call into a stop and a T word in two blocks, which moves the blocks after
    // it down by one; codes 1 and 2 keep the call in one block, so the length offset follows at
    // index 3.
    if (code == 4) {
      EXPECT_EQ(Blocks(blocks.begin() + 2, blocks.begin() + 4), (Blocks{"M00", "T2"}));
    } else {
      EXPECT_EQ(blocks[2], (code == 1 ? "M6 T2" : "M66 T2"));
      EXPECT_EQ(blocks[3], "G43 H2 Z10.");
    }
  }
}

TEST(NcToolChangeSequences, OffsetWordsOfTheToolNumbers) {
  struct Case {
    int dialect;
    std::int32_t from, to;
    std::string block;
    std::size_t index;
  };
  // Numbers are padded to two digits, so 7 becomes H07 and 12 stays H12. Dialect 42 uses the
  // number of the new tool, while 87 uses that of the old one, which is why its "from" column
  // matters.
  const std::vector<Case> cases = {
      {42, 1, 7, "G43 H07 Z10.0", 8},
      {42, 1, 12, "G43 H12 Z10.0", 8},
      {87, 5, 3, "G00 Z+10000 D+05", 0},
      {87, 12, 3, "G00 Z+10000 D+12", 0},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    st.ToolInEffect = c.from;
    st.AnnouncedTool = c.to;
    const Blocks blocks = Change(st);
    ASSERT_GT(blocks.size(), c.index) << c.dialect;
    EXPECT_EQ(blocks[c.index], c.block) << c.dialect << " tool " << c.to;
  }
}

TEST(NcToolChangeSequences, Dialect38StopsAtEveryPositioningWhileAnotherToolIsAnnounced) {
  test::NcTestEnvironment env;
  NcWriterState st;
  ChangeDue(st, 38);
  EXPECT_EQ(Change(st), (Blocks{"M21M24", "G0 X10 Y20"}));
  // The stop comes again because the first call did not take the new tool: ToolInEffect is still 1
  // while 2 stays announced.
  EXPECT_EQ(Change(st, " X30"), (Blocks{"M21M24", "G0 X30"}));
  EXPECT_EQ(st.ToolInEffect, 1);
  EXPECT_FALSE(st.CoolantDue);
  // Announcing the tool already in effect ends the change, so only the positioning is left.
  st.AnnouncedTool = 1;
  EXPECT_EQ(Change(st, " X40"), (Blocks{"G0 X40"}));
}

// Dialect 61 pre-selects the job's next tool with each change, and the first
// one again after the last.
TEST(NcToolChangeSequences, Dialect61PreselectsTheNextToolOfTheJob) {
  test::NcTestEnvironment env;
  NcWriterState st;
  ChangeDue(st, 61);
  st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
  st.FileToolCount = 3;
  for (int i = 0; i < 3; ++i) st.FileTools[i].ChangeStation = static_cast<std::int16_t>(i + 1);
  // ToolOrdinal is an index from 0, so 1 stands for tool 2 and the next entry gives T3. At ordinal
  // 2, the last of the three, the choice wraps round to entry 0 and gives T1.
  st.ToolOrdinal = 1;
  EXPECT_EQ(Change(st).back(), "G00 G58 G43 X10 Y20 H2 T3 M8");
  st.ToolOrdinal = 2;
  st.AnnouncedTool = 3;
  EXPECT_EQ(Change(st).back(), "G00 G58 G43 X10 Y20 H3 T1 M8");
}

TEST(NcToolChangeSequences, MeasuringCycleOfDialect77) {
  struct Case {
    int head, offset;
    Blocks cycle;
  };
  // Head 1 writes G383, head 2 writes G188, and head 3 leaves the cycle out altogether. With head
  // 1 the offset value picks the closing block: 1 gives G59 P3 and 3 gives G54 P1.
  const std::vector<Case> cases = {
      {1, 1, {"G383", "G79", "G59 P3"}},
      {2, 2, {"G188", "G79", ";G59 P3"}},
      {1, 3, {"G383", "G79", "G54 P1"}},
      {2, 0, {"G188", "G79", ";G59 P3"}},
      {3, 1, {}},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, 77);
    st.Settings.Km2060Head = static_cast<std::int16_t>(c.head);
    st.Settings.Km2060Offset = static_cast<std::uint8_t>(c.offset);
    Blocks expected = {"M9", "G0 Z10", "T2 M6"};
    // The cycle runs after the new tool is called and before its spindle starts.
    expected.insert(expected.end(), c.cycle.begin(), c.cycle.end());
    expected.insert(expected.end(), {"S12000 M3", "G0 X10 Y20", "G0 X10 Y20"});
    EXPECT_EQ(Change(st), expected) << "head " << c.head << " offset " << c.offset;
  }
}

// Dialect 84 moves to the change position only in the axes where it is set,
// goes back over the piece start from there before the target words (which
// leave out what agrees with the position before the change), and leaves
// the coolant and feed state as it was.
TEST(NcToolChangeSequences, Dialect84PositionsOnlyWhereTheChangePositionIsSet) {
  struct Case {
    float x, y;
    Blocks tail;
  };
  // The value -9999.999 marks an axis as not set. With both axes unset the tool moves in Z only
  // and needs no way back; one set axis is enough for the return block, which then names both X
  // and Y.
  const std::vector<Case> cases = {
      {-9999.999f, -9999.999f, {"G90 G0 Z10.", "G0 Y20"}},
      {100, 50, {"G90 G0 X100. Y50. Z10.", "G0 X10. Y20.", "G0 Y20"}},
      {100, -9999.999f, {"G90 G0 X100. Z10.", "G0 X10. Y20.", "G0 Y20"}},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, 84);
    st.Settings.ToolChangeX = c.x;
    st.Settings.ToolChangeY = c.y;
    Blocks expected = {"G53 Z100. M5", "T2 M6", "S12000 M3"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Change(st, " Y20"), expected);
    EXPECT_FALSE(st.CoolantDue);
    EXPECT_EQ(st.FeedInEffect, 0.5f);
  }
}

TEST(NcToolChangeSequences, WithoutCoolantTheCoolantBlocksAreLeftOut) {
  struct Case {
    int dialect;
    Blocks blocks;
  };
  const std::vector<Case> cases = {
      {86, {"G0 Z10", "T2 M6", "S12000 M3", "M9", "G0 X10 Y20"}},
      {92, {"G0 Z10", "M05", "G04 Q9", "T2 M6", "S12000 M03", "G04 Q8", "G0 X10 Y20"}},
      {24, {"G0 Z10 M5;", "G49 M6 T2;", "G43 H2 Z10;", "S12000 M3;", "G0 X10 Y20 Z2;"}},
      {76, {"G0 Z10", "T2 M6", "M3 S12000", "G0 X10 Y20"}},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    st.Settings.CoolantOn = 0;
    EXPECT_EQ(Change(st), c.blocks) << c.dialect;
    // Coolant is marked as due even with coolant switched off; only the blocks are left out.
    EXPECT_TRUE(st.CoolantDue) << c.dialect;
  }
}

// Sequences that cancel or set radius compensation, and the Y position in
// front of a wrapped approach.
TEST(NcToolChangeSequences, ModalStatesOfTheSequences) {
  test::NcTestEnvironment env;
  NcWriterState st5;
  ChangeDue(st5, 5);
  st5.RadiusCompOn = true;
  const Blocks b5 = Change(st5);
  ASSERT_FALSE(b5.empty());
  EXPECT_EQ(b5.front(), "G40");
  EXPECT_FALSE(st5.RadiusCompOn);

  NcWriterState st12;
  ChangeDue(st12, 12);
  st12.RadiusCompOn = true;
  // Here the cancel word is part of the retract, whereas dialect 5 writes G40 as a block of its
  // own ahead of the change.
  EXPECT_EQ(Change(st12).front(), "G0 G40 Z10");
  EXPECT_FALSE(st12.RadiusCompOn);

  NcWriterState st19;
  ChangeDue(st19, 19);
  Change(st19);
  EXPECT_TRUE(st19.RadiusCompOn);

  NcWriterState st28;
  ChangeDue(st28, 28);
  st28.RotaryWrapOn = true;
  // The wrapped target has a rotary word in place of Y, so Y is taken from the change position,
  // 50, and put in front of the caller's words.
  st28.Settings.ToolChangeY = 50;
  EXPECT_EQ(Change(st28, " X10 A20").back(), "G0 G90 Y50. X10 A20");
}

}  // namespace
}  // namespace pelo
