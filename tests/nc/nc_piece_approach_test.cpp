#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_piece_approach.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::BufferedBlocks;
using test::PrepareState;

using Blocks = std::vector<std::string>;

// Tool 4 in effect and announced at its speed, coolant on already, feeds
// 1.5 (cuts) and 0.3 (plunges) in effect 0, fly height 2, the tool at depth
// 3 over (0, 0) and the next piece announced at (10, 20).
void AfterACut(NcWriterState& st, int dialect) {
  PrepareState(st, dialect);
  st.ToolInEffect = st.AnnouncedTool = 4;
  st.SpindleInEffect = st.AnnouncedSpindle = 12000;
  st.CoolantDue = false;
  st.FeedXY = 1.5f;
  st.PlungeFeed = 0.3f;
  st.FeedInEffect = 0;
  st.FlyHeight = 2;
  st.Z3dOffset = 0;
  st.LastPosition = PathRecord{0, 0, 0, 3};
  st.PieceStart = PathRecord{kPathMove, 10, 20, -2};
  st.PieceStartPending = true;
}

TEST(NcRetract, RetractByDialect) {
  struct Case {
    int dialect;
    std::int32_t announced;  // a change to another tool is due when not 4
    bool toolDown;
    Blocks blocks;
  };
  const std::vector<Case> cases = {
      {0, 4, false, {"G0 Z2"}},
      {11, 4, false, {"G0 Y2"}},
      {87, 5, false, {"G00 Z+10000 D+04", "M9", "T05", "S+12000", "M8", "G00 Z+2000 D+05"}},
      {25, 4, true, {"G00 Z-2.", "M22"}},
      {25, 4, false, {"G00 Z-2."}},
      {81, 4, true, {"G00 Z-2.", "M22"}},
      {44, 4, false, {"PTP {Z 2}"}},
      {74, 4, false, {"G0 X2"}},
      {102, 4, false, {"G01 X32 F12000"}},
      {107, 4, false, {"S0"}},
      {111, 5, false, {"S0"}},
      {38, 4, false, {}},
      {93, 4, false, {}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AfterACut(st, c.dialect);
    st.AnnouncedTool = c.announced;
    NcOwn<NcToolDownState>(st).MOn = c.toolDown;
    st.Settings.WrapDiameter = 30;
    NcRetractToFlyHeight(st);
    EXPECT_EQ(BufferedBlocks(st), c.blocks) << "dialect " << c.dialect;
    EXPECT_EQ(+st.LastPosition.z, -2) << c.dialect;
    EXPECT_EQ(+st.PieceStart.z, -2) << c.dialect;
    EXPECT_FALSE(NcOwn<NcToolDownState>(st).MOn) << c.dialect;
  }
}

TEST(NcRetract, AtTheFlyHeightNothingIsWritten) {
  for (int d : {0, 107}) {
    NcWriterState st;
    AfterACut(st, d);
    st.LastPosition.z = -2;
    st.PieceStart.z = 5;
    NcRetractToFlyHeight(st);
    EXPECT_TRUE(BufferedBlocks(st).empty()) << d;
    EXPECT_EQ(+st.PieceStart.z, -2) << d;
  }
}

TEST(NcPieceApproach, RetractPositionAndPlunge) {
  NcWriterState st;
  AfterACut(st, 0);
  WriteNcPieceApproach(st, 1);
  EXPECT_EQ(BufferedBlocks(st), (Blocks{"G0 Z2", "G0 X10 Y20", "G1 Z-1 F300"}));
  EXPECT_FALSE(st.PieceStartPending);
  EXPECT_EQ(st.FeedKind, 1);
  EXPECT_EQ(+st.LastPosition.z, 1);

  // Nothing pending: nothing at all.
  test::ClearBuffer(st);
  WriteNcPieceApproach(st, 1);
  EXPECT_TRUE(BufferedBlocks(st).empty());

  // The next piece from the fly height: no second retract.
  st.LastPosition.z = -2;
  st.PieceStart = PathRecord{kPathMove, 30, 20, -2};
  st.PieceStartPending = true;
  WriteNcPieceApproach(st, 1);
  EXPECT_EQ(BufferedBlocks(st), (Blocks{"G0 X30", "G1 Z-1"}));
}

TEST(NcPieceApproach, PlungeFeedByDepth) {
  // A plunge down to the 3D offset runs at the cutting feed, a deeper one at
  // the plunge feed.
  struct Case {
    float depth;
    std::string plunge;
    int feedKind;
  };
  for (const Case& c : std::vector<Case>{{1, "G1 Z-1 F1500", 0}, {1.5f, "G1 Z-1.5 F300", 1}}) {
    NcWriterState st;
    AfterACut(st, 0);
    st.Z3dOffset = 1;
    WriteNcPieceApproach(st, c.depth);
    ASSERT_EQ(BufferedBlocks(st).size(), 3u) << c.depth;
    EXPECT_EQ(BufferedBlocks(st)[2], c.plunge);
    EXPECT_EQ(st.FeedKind, c.feedKind);
    EXPECT_EQ(st.PlungeDepth3D, 1);
  }
}

TEST(NcPieceApproach, ApproachByDialect) {
  struct Case {
    int dialect;
    std::int32_t announced;
    std::uint8_t compMode;
    Blocks blocks;
    bool radiusCompAfter;
  };
  const std::vector<Case> cases = {
      {5, 4, 2, {"G0 Z2", "G0 X10 Y20 G41", "G1 Z-1 F300"}, true},
      {5, 4, 3, {"G0 Z2", "G0 X10 Y20 G42", "G1 Z-1 F300"}, true},
      {5, 4, 1, {"G0 Z2", "G0 X10 Y20", "G1 Z-1 F300"}, false},
      {81, 4, 3, {"G00 Z-2.", "G00 X10. Y20.", "G42", "M12", "G01 Z1. F5"}, true},
      // A station above 1000 gets no tool-down code; the cut calls it, and
      // the change only positions.
      {25, 1001, 1, {"G0 Z-2.", "G0 X10. Y20.", "M38", "G98 P300 D1", "G01 Z1. F5"}, false},
      {25, 4, 1, {"G00 Z-2.", "G00 X10. Y20.", "M12", "G01 Z1. F5"}, false},
      // The lathe comes in on the axis and feeds across to the start.
      {100, 4, 1, {"G0 Z2", "G0 X10", "G1 Z20 F5"}, false},
      // The tool changes at its current height and lifts afterwards; the
      // first change of the program unloads nothing.
      {102,
       5,
       1,
       {"T0505", "G98", "S12000 M23 M7", "M60", "G107 C15", "G01 Z10 C20 F12000", "G01 X32 F12000",
        "G01 X29 F300"},
       false},
      {102, 4, 1, {"G01 X32 F12000", "G01 Z10 C20 F12000", "G01 X29 F300"}, false},
      // These never write a Z word; the plunge is the cut move's.
      {38, 4, 1, {"G0 X10. Y20."}, false},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AfterACut(st, c.dialect);
    st.AnnouncedTool = c.announced;
    st.CompensationMode = c.compMode;
    st.Settings.WrapDiameter = 30;
    WriteNcPieceApproach(st, 1);
    EXPECT_EQ(BufferedBlocks(st), c.blocks) << "dialect " << c.dialect;
    EXPECT_EQ(st.RadiusCompOn, c.radiusCompAfter) << c.dialect;
  }
}

TEST(NcPieceApproach, AfterThreeDCutsThePlungeStartsWhereTheyEnded) {
  NcWriterState st;
  AfterACut(st, 0);
  st.PieceStartPending = false;
  st.Pending3DCut = true;
  st.LastPosition = PathRecord{12, 5, 6, 0.5f};
  WriteNcPieceApproach(st, 0.5f);
  EXPECT_EQ(BufferedBlocks(st), (Blocks{}));
  EXPECT_EQ(+st.PieceStart.x, 5);
  EXPECT_FALSE(st.Pending3DCut);
}

TEST(NcRapidMove, RotaryRapidByDialect) {
  struct Case {
    int dialect;
    Blocks blocks;
  };
  const std::vector<Case> cases = {
      {0, {"G0 A40"}},         {1, {"G00 A40 *"}},       {4, {"R A40."}},
      {9, {"FASTABS A40000"}}, {22, {"L A40 R FMAX M"}}, {69, {"L A40 F MAX"}},
      {70, {"L A40 F5000"}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AfterACut(st, c.dialect);
    st.RotaryAxisLetter = 1;
    WriteNcRapidMove(st, PathRecord{kPathNcApproach, 40, 7, 0});
    EXPECT_EQ(BufferedBlocks(st), c.blocks) << "dialect " << c.dialect;
  }

  NcWriterState st5;
  AfterACut(st5, 5);
  st5.RotaryAxisLetter = 3;
  st5.RadiusCompOn = true;
  WriteNcRapidMove(st5, PathRecord{kPathNcApproach, 40, 7, 0});
  EXPECT_EQ(BufferedBlocks(st5), (Blocks{"G40", "G0 C40"}));
  EXPECT_FALSE(st5.RadiusCompOn);
}

TEST(NcRapidMove, WrapModeWritesNothingButKeepsThePieceCentre) {
  NcWriterState st;
  AfterACut(st, 55);
  st.RotaryWrapOn = true;
  st.Settings.NcMindPieceMode = 1;
  WriteNcRapidMove(st, PathRecord{kPathNcApproach, 40, 7, 0});
  EXPECT_TRUE(BufferedBlocks(st).empty());
  EXPECT_EQ(NcOwn<NcPieceStartYState>(st).PieceStartY, 7);
}

}  // namespace
}  // namespace pelo
