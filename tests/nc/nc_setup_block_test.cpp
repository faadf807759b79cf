#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_setup_block.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

void MarkingSetup(NcWriterState& st) {
  NcWriteBlock(st, "HOOK");
}

// The set-up block reads the run's row: its hook, else its pieces, else
// nothing; the common end follows in every case.
class NcSetupRow : public ::testing::Test {
 protected:
  Blocks Setup(const NcDialectInfo& row, int dialect) {
    test::PrepareState(st, dialect);
    test::ClearBuffer(st);
    st.Row = &row;
    st.FirstToolStation = 4;
    st.FirstToolSpindle = 12000;
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
    st.ToolInEffect = 0;
    st.AnnouncedTool = 77;
    st.FlyHeight = 0;
    st.CoolantDue = false;
    st.Settings.SafeZ = 10;
    st.LastPosition =
        PathRecord{0, st.Settings.ToolChangeX, st.Settings.ToolChangeY, -st.Settings.SafeZ};
    WriteNcSetupBlock(st);
    return test::BufferedBlocks(st);
  }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcSetupRow, PiecesHookOrNothing) {
  // A row of blocks of words: each word is built when its block is, the
  // start move goes to the tool-change point.
  NcDialectInfo pieces = kNcDialectTable[0];
  pieces.Setup = nullptr;
  pieces.SetupPieces = "G17|@tool|{T}{M}|{S} M3 H{t}|@start G0 X|G0 Z{Z}|@due";
  EXPECT_EQ(Setup(pieces, 0), (Blocks{"G17", "T4", "S12000 M3 H4", "G0 X0 Y0", "G0 Z10"}));
  EXPECT_TRUE(st.CoolantDue);
  EXPECT_EQ(st.AnnouncedTool, 4);
  EXPECT_FLOAT_EQ(st.FlyHeight, 10);

  // A hook stands before a text of pieces.
  NcDialectInfo hooked = pieces;
  hooked.Setup = MarkingSetup;
  EXPECT_EQ(Setup(hooked, 0), Blocks{"HOOK"});

  // A row with neither writes no set-up, but the common end still holds.
  NcDialectInfo bare = pieces;
  bare.SetupPieces = nullptr;
  EXPECT_TRUE(Setup(bare, 0).empty());
  EXPECT_EQ(st.AnnouncedTool, 0);
  EXPECT_FLOAT_EQ(st.FlyHeight, 10);
  EXPECT_FALSE(st.CoolantDue);
}

TEST_F(NcSetupRow, ARowLikeAnotherWritesThatOnesSetUp) {
  // The run's dialect is then the other one's (28, the Mazak centres); the
  // set-up fields of the row itself are not read.
  NcDialectInfo like28 = kNcDialectTable[28];
  like28.Name = "Test-Mazak";
  like28.Like = 28;
  like28.Setup = MarkingSetup;
  const Blocks own = Setup(like28, 28);
  EXPECT_EQ(own, Setup(kNcDialectTable[28], 28));
  EXPECT_EQ(own, (Blocks{"G17 G40 G80 G90 G94 G98", "T4 M6", "G0 X0. Y0.", "S12000 M3"}));
  // Its twin 89 shares the text.
  EXPECT_EQ(Setup(kNcDialectTable[89], 89), own);
}

// Every controller has its set-up, as a hook or as pieces, not both: a row
// that lost it would write its program without tool and spindle.
TEST(NcSetupRows, EveryControllerHasOneSetUp) {
  for (int d = 0; d < kNcDialectCount; ++d) {
    const NcDialectInfo& row = kNcDialectTable[d];
    EXPECT_NE(row.Setup == nullptr, row.SetupPieces == nullptr) << d << " " << row.Name;
  }
}

}  // namespace
}  // namespace pelo
