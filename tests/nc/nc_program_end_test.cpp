#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_program_end.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

// The state after a cut at (30, 20) at depth 1 with tool 1 in the spindle.
void AfterACut(NcWriterState& st, int dialect) {
  test::PrepareState(st, dialect);
  st.LastPosition = PathRecord{kPathDraw, 30, 20, 1};
  st.PieceStart = PathRecord{kPathMove, 30, 20, -2};
  st.ToolInEffect = st.AnnouncedTool = 1;
  st.ProgramTitle = "ABC";
}

Blocks EndOf(NcWriterState& st) {
  WriteNcProgramEnd(st);
  return test::BufferedBlocks(st);
}

TEST(NcProgramEnd, DialectZeroStopsRetractsParksAndEnds) {
  test::NcTestEnvironment env;
  NcWriterState st;
  AfterACut(st, 0);
  EXPECT_EQ(EndOf(st), (Blocks{"M9", "S0", "G0 Z10", "G0 X0 Y0", "M30", "%"}));

  // One park coordinate at 0 or more suffices; both negative park nowhere.
  // An empty end mark leaves M30 last.
  struct Case {
    float parkX, parkY;
    const char* endMark;
    Blocks want;
  };
  const std::vector<Case> cases = {
      {-1, 0, "%", {"M9", "S0", "G0 Z10", "G0 X-1 Y0", "M30", "%"}},
      {5, -1, "%", {"M9", "S0", "G0 Z10", "G0 X5 Y-1", "M30", "%"}},
      {-1, -2, "%", {"M9", "S0", "G0 Z10", "M30", "%"}},
      {0, 0, "", {"M9", "S0", "G0 Z10", "G0 X0 Y0", "M30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.want));
    AfterACut(st, 0);
    st.Settings.ParkX = c.parkX;
    st.Settings.ParkY = c.parkY;
    st.Settings.DinIsoEndMark.set(c.endMark);
    test::ClearBuffer(st);
    EXPECT_EQ(EndOf(st), c.want);
  }
}

TEST(NcProgramEnd, DialectRowsOfTheTables) {
  test::NcTestEnvironment env;
  struct Case {
    int dialect;
    bool option47;
    std::string text;
  };
  const std::vector<Case> cases = {
      // The raw last line carries no block number.
      {1, false, "G00 Z10 *\r\nG00 X0 Y0 *\r\nM30 *\r\nN9999 %ABC G71 *\r\n"},
      // The tool is unloaded before the retract.
      {28, false, "T0 M6\r\nM9\r\nG0 Z10.\r\nG0 X0. Y0.\r\nM30\r\n"},
      // No retract of its own: the park rises to the safe height first.
      {23, false, "G0 Z10.0\r\nG0 X0.0 Y0.0\r\nM02\r\n"},
      {88, true, "M9\r\nM12\r\nM101\r\nG0 Z10\r\nG0 X0 Y0\r\nM30\r\n"},
      {88, false, "M9\r\nG0 Z10\r\nM12\r\nM101\r\nG0 X0 Y0\r\nM30\r\n"},
      // No retract, but the park move, whose approach rises first.
      {55, true, "G0 Z10\r\nG0 X30 Y20\r\nG0 X0 Y0\r\nM05\r\nM09\r\nM101\r\nM30\r\n"},
      {22, false,
       "L Z10 R FMAX M\r\nL X0 Y0 R FMAX M\r\nL R F M30\r\nEND PGM ABC MM\r\n"
       "\x03\r\n\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    NcWriterState st;
    AfterACut(st, c.dialect);
    st.Settings.NcMindOption47 = c.option47 ? 1 : 0;
    WriteNcProgramEnd(st);
    EXPECT_EQ(test::Buffered(st), c.text);
  }
}

TEST(NcProgramEnd, TheEndMovesNeverUseTheRotaryWrap) {
  test::NcTestEnvironment env;
  NcWriterState st;
  AfterACut(st, 105);
  st.RotaryWrapOn = true;
  st.RotaryAxisLetter = 1;
  const Blocks blocks = EndOf(st);
  EXPECT_FALSE(st.RotaryWrapOn);
  ASSERT_GE(blocks.size(), 3u);
  EXPECT_EQ(Blocks(blocks.end() - 3, blocks.end()),
            (Blocks{"L A0 F MAX", "L M30", "END PGM ABC MM"}));
  EXPECT_NE(blocks[blocks.size() - 4].find("Y0"), std::string::npos) << blocks[blocks.size() - 4];
}

// The end steps of the rows in the states the program corpus does not set:
// coolant off, compensation on, a tilted B axis, no park position.
TEST(NcProgramEnd, TheStepsOfTheRowsInTheRarerStates) {
  test::NcTestEnvironment env;
  struct Case {
    int dialect;
    bool coolant, compOn, tilted, park;
    std::string text;
  };
  const std::vector<Case> cases = {
      // The coolant-off block of 42 follows its stop block; that of 76 and
      // 32 comes after the retract. Without coolant it is left out.
      {42, true, false, false, true,
       "G00 G91 G30Z0\r\nM09\r\nG00 Z10.0\r\nG30X0Y0 M05\r\nG00 X0.0 Y0.0\r\nM01\r\nM30\r\n"},
      {42, false, false, false, true,
       "G00 G91 G30Z0\r\nG00 Z10.0\r\nG30X0Y0 M05\r\nG00 X0.0 Y0.0\r\nM01\r\nM30\r\n"},
      {76, true, false, false, true, "G53\r\nG0 Z10\r\nM9\r\nM5\r\nG0 X0 Y0\r\nM2\r\n\r\n"},
      {76, false, false, false, true, "G53\r\nG0 Z10\r\nM5\r\nG0 X0 Y0\r\nM2\r\n\r\n"},
      {32, true, false, false, true,
       "G0 Z10.\r\nM9\r\nM212\r\nG0 X0. Y0.\r\nG13.1\r\nG50 H0.\r\nG28 U0.\r\nG28 W0.\r\nM99\r\n"},
      {32, false, false, false, true,
       "G0 Z10.\r\nM212\r\nG0 X0. Y0.\r\nG13.1\r\nG50 H0.\r\nG28 U0.\r\nG28 W0.\r\nM99\r\n"},
      // G40 only while the compensation is on; it is switched off then.
      {5, true, true, false, true, "G40\r\nM9\r\nG0 Z10\r\nG0 X0 Y0\r\nM30\r\n"},
      {5, false, false, false, true, "G0 Z10\r\nG0 X0 Y0\r\nM30\r\n"},
      {12, true, true, false, true,
       "G0 G40 Z2\r\nM37\r\nG79 Z0\r\nG0 M05 S0\r\nh0\r\nG79 Y0\r\nM30\r\n"},
      // The B axis is turned back with the retract.
      {108, true, false, true, true, "M9\r\nG0 Z10 B0\r\nM101\r\nM30\r\n"},
      {108, true, false, false, true, "M9\r\nG0 Z10\r\nM101\r\nM30\r\n"},
      // 62 retracts to the machine's zero of Z.
      {62, true, false, false, true, "M9\r\nM5\r\nG0 G53 Z0\r\nG0 X0 Y0\r\nM5\r\nM9\r\nM30\r\n"},
      // 100 parks with a block of its own; 40 rises before its end only
      // without a park move, whose approach rises itself.
      {100, true, false, false, true, "M9\r\nM5\r\nG0 Z10\r\nG0 X0 Y0\r\nM30\r\n"},
      {40, true, false, false, true,
       "M9\r\nG0 Z10\r\nG0 X30 Y20\r\nG0 X0 Y0 Z10\r\nXcall $kontroll\r\nEndIf\r\nM30\r\n"},
      {40, true, false, false, false,
       "M9\r\nG0 Z10\r\nG0 X30 Y20\r\nG0 Z10\r\nXcall $kontroll\r\nEndIf\r\nM30\r\n"},
      // A subprogram leaves its end to the calling program.
      {35, true, false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    NcWriterState st;
    AfterACut(st, c.dialect);
    st.Settings.CoolantOn = c.coolant ? 1 : 0;
    st.RadiusCompOn = c.compOn;
    st.LastRotaryAngles.y = c.tilted ? 30 : 0;
    if (!c.park) st.Settings.ParkX = st.Settings.ParkY = -1;
    WriteNcProgramEnd(st);
    EXPECT_EQ(test::Buffered(st), c.text);
    EXPECT_FALSE(st.RadiusCompOn);
  }
  EXPECT_TRUE(NcEndIsLeftToTheCaller(35));
  EXPECT_FALSE(NcEndIsLeftToTheCaller(0));
}

// A hook writes its step alone: a row that names a hook and also texts or
// forms of the same step would lose them unseen.
TEST(NcProgramEnd, AHookStandsAloneInItsStep) {
  for (int d = 0; d < kNcDialectCount; ++d) {
    SCOPED_TRACE(d);
    const NcDialectInfo& row = kNcDialectTable[d];
    if (row.EndStopHook != nullptr) {
      EXPECT_FALSE(row.EndCompOff);
      EXPECT_EQ(row.EndStops, nullptr);
      EXPECT_TRUE(row.EndCoolantOff == nullptr ||
                  row.EndCoolantPlace == NcEndCoolantPlace::AfterRetract);
    }
    if (row.EndAfterRetractHook != nullptr) {
      EXPECT_EQ(row.EndStopsAfterRetract, nullptr);
      EXPECT_TRUE(row.EndCoolantOff == nullptr ||
                  row.EndCoolantPlace != NcEndCoolantPlace::AfterRetract);
    }
    if (row.EndCodes != nullptr) {
      EXPECT_STREQ(row.EndBlocks, "M30");
      EXPECT_FALSE(row.EndPgmLine);
      EXPECT_EQ(row.EndClosing, nullptr);
    }
    if (row.EndRetract == NcEndRetract::RapidTiltingBack) {
      EXPECT_EQ(row.EndRetractWords, nullptr);
    }
  }
}

}  // namespace
}  // namespace pelo
