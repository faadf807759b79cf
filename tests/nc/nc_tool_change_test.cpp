#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_number_format.h"
#include "nc/nc_piece_approach.h"
#include "nc/nc_tool_change.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::BufferedBlocks;
using test::PrepareState;

using Blocks = std::vector<std::string>;

// Tool 1 in effect and announced, the tool at the retract height 2 over the
// piece start (10, 20), coolant already switched on.
void AtPieceStart(NcWriterState& st, int dialect) {
  PrepareState(st, dialect);
  st.ToolInEffect = st.AnnouncedTool = 1;
  st.SpindleInEffect = st.AnnouncedSpindle = 12000;
  st.CoolantDue = false;
  st.FlyHeight = 2;
  st.LastPosition = PathRecord{0, 0, 0, -2};
  st.PieceStart = PathRecord{kPathMove, 10, 20, -2};
}

// The positioning words of the piece start, as the move writers hand them.
std::string StartWords(NcWriterState& st) {
  std::string words;
  NcFormatMoveXYZ(st, st.PieceStart, words);
  return words;
}

// Replaces the sequences of the controller families for one test.
struct ScopedSequences {
  explicit ScopedSequences(const NcToolChangeSequences& s) { NcSequences() = s; }
  ~ScopedSequences() { NcResetToolChangeSequences(); }
};

TEST(NcToolChange, ApproachWithoutToolChangeByDialect) {
  struct Case {
    int dialect;
    std::string target;
    Blocks blocks;
  };
  const std::vector<Case> cases = {
      {0, " X10 Y20", {"G0 X10 Y20"}},
      {1, " X10 Y20", {"G00 X10 Y20 *"}},
      {4, " X10. Y20.", {"R X10. Y20."}},
      {9, " X10000 Y20000", {"FASTABS X10000 Y20000"}},
      {22, " X10 Y20", {"L X10 Y20 R FMAX M"}},
      {69, " X10 Y20", {"L X10 Y20 F MAX"}},
      {70, " X10 Y20", {"L X10 Y20 F5000"}},
      {44, "X 10, Y 20", {"PTP {X 10, Y 20}"}},
      {68, " X10 Y20", {"L X10 Y20 FMAX"}},
      {102, " Z10 C20", {"G01 Z10 C20 F12000"}},
      {40, " X10 Y20", {"G0 Z5", "G0 X10 Y20", "G0 X10 Y20"}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AtPieceStart(st, c.dialect);
    st.Settings.SafeZ = 5;
    st.NumberNextPositioning = false;
    st.NewToolAnnounced = true;
    NcWriteToolChange(st, c.target);
    EXPECT_EQ(BufferedBlocks(st), c.blocks) << "dialect " << c.dialect;
    EXPECT_FALSE(st.NewToolAnnounced) << c.dialect;
  }
  // The words as the move writers build them for the piece start.
  NcWriterState st;
  AtPieceStart(st, 44);
  EXPECT_EQ(StartWords(st), "X 10, Y 20");
}

TEST(NcToolChange, ApproachesCancelTheModesTheyMustLeave) {
  NcWriterState st;
  AtPieceStart(st, 5);
  st.RadiusCompOn = true;
  NcWriteToolChange(st, " X10 Y20");
  EXPECT_EQ(BufferedBlocks(st), (Blocks{"G40", "G0 X10 Y20"}));
  EXPECT_FALSE(st.RadiusCompOn);

  NcWriterState st12;
  AtPieceStart(st12, 12);
  st12.RadiusCompOn = true;
  st12.Settings.CoolantOn = 1;
  st12.CoolantDue = true;
  NcWriteToolChange(st12, " X10 Y20");
  ASSERT_EQ(BufferedBlocks(st12).size(), 2u);
  EXPECT_EQ(BufferedBlocks(st12)[1], "G0 G40 X10 Y20");
  EXPECT_FALSE(st12.RadiusCompOn);

  NcWriterState st31;
  AtPieceStart(st31, 31);
  st31.ArcModeSet = true;
  NcWriteToolChange(st31, " X10");
  EXPECT_EQ(BufferedBlocks(st31), (Blocks{"HCI", "MOV X10"}));
  EXPECT_FALSE(st31.ArcModeSet);

  NcWriterState st101;
  AtPieceStart(st101, 101);
  st101.MotionState = 1;
  NcWriteToolChange(st101, " X10");
  NcWriteToolChange(st101, " X11");
  EXPECT_EQ(BufferedBlocks(st101), (Blocks{"M15", "G0 X10", "G0 X11"}));

  NcWriterState st106;
  AtPieceStart(st106, 106);
  st106.CoolantState = 1;
  NcWriteToolChange(st106, " X10000");
  EXPECT_EQ(BufferedBlocks(st106), (Blocks{"COOLANT OFF", "FASTABS X10000"}));
}

TEST(NcToolChange, AnEmptyTargetWithTheSameToolWritesNothing) {
  NcWriterState st;
  AtPieceStart(st, 0);
  st.NumberNextPositioning = false;
  st.NewToolAnnounced = true;
  NcWriteToolChange(st, "");
  EXPECT_TRUE(BufferedBlocks(st).empty());
  EXPECT_TRUE(st.NumberNextPositioning);
  EXPECT_FALSE(st.NewToolAnnounced);
}

// For the two controllers that have no sequence of their own, a change takes
// the tool over and still writes the positioning, so that the program goes
// on from the point it names.
TEST(NcToolChange, AChangeWithoutASequenceAdoptsTheToolAndWritesThePositioning) {
  struct Case {
    int dialect;
    Blocks blocks;
  };
  const std::vector<Case> cases = {
      {23, {"G0 Z2.0", "G0 X10.0 Y20.0"}},
      {36, {"G00 Z2", "G00 X10 Y20"}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AtPieceStart(st, c.dialect);
    st.LastPosition.z = 3;  // at depth
    st.AnnouncedTool = 2;
    st.AnnouncedSpindle = 8000;
    st.PathLength = 400;
    st.PieceStartPending = true;
    WriteNcPieceApproach(st, -2);
    EXPECT_EQ(BufferedBlocks(st), c.blocks) << "dialect " << c.dialect;
    EXPECT_EQ(st.ToolInEffect, 2) << c.dialect;
    EXPECT_EQ(st.SpindleInEffect, 8000) << c.dialect;
    EXPECT_EQ(st.PathLength, 0) << c.dialect;
  }
}

TEST(NcToolChange, AdoptingFollowsTheRowsRule) {
  struct Case {
    int dialect;
    std::int32_t announced;
    std::int32_t toolAfter;
    float spindleAfter;
  };
  const std::vector<Case> cases = {
      {0, 2, 2, 8000},   {25, 1000, 1000, 8000}, {25, 1001, 1, 8000}, {29, 2, 2, 12000},
      {31, 2, 2, 12000}, {38, 2, 1, 12000},      {44, 2, 1, 12000},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    AtPieceStart(st, c.dialect);
    st.AnnouncedTool = c.announced;
    st.AnnouncedSpindle = 8000;
    NcAdoptTool(st);
    EXPECT_EQ(st.ToolInEffect, c.toolAfter) << c.dialect;
    EXPECT_EQ(st.SpindleInEffect, c.spindleAfter) << c.dialect;
  }
}

// Whether a controller's change takes the tool before its blocks or inside
// them, the tool is in effect afterwards, or the next positioning would write
// the change again; only the controllers that take no tool keep the old one.
TEST(NcToolChange, EveryControllerHasTheNewToolInEffectAfterItsChange) {
  test::NcTestEnvironment env;
  for (int d = 0; d < kNcDialectCount; ++d) {
    NcWriterState st;
    AtPieceStart(st, d);
    st.AnnouncedTool = 2;
    st.PathLength = 400;
    NcWriteToolChange(st, " X10 Y20");
    const bool takesNone = kNcDialectTable[d].ToolAdoption == NcToolAdoption::Nothing;
    EXPECT_EQ(st.ToolInEffect, takesNone ? 1 : 2) << "dialect " << d;
    EXPECT_EQ(st.PathLength, takesNone ? 400 : 0) << "dialect " << d;
    EXPECT_FALSE(st.NewToolAnnounced) << "dialect " << d;
  }
}

bool SequenceWithoutApproach(NcWriterState& st, std::string_view) {
  NcAdoptTool(st);
  NcWriteBlock(st, "T2 M6");
  return false;
}

bool SequenceWithApproach(NcWriterState& st, std::string_view target) {
  NcAdoptTool(st);
  NcWriteBlock(st, "T2 M6");
  NcWriteBlock(st, "G0 G90" + std::string(target));
  return true;
}

TEST(NcToolChange, TheTargetIsWrittenAfterASequenceThatEndsWithoutApproach) {
  for (bool approaches : {false, true}) {
    NcToolChangeSequences seq = NcSequences();
    seq.General = approaches ? SequenceWithApproach : SequenceWithoutApproach;
    ScopedSequences scoped(seq);
    NcWriterState st;
    AtPieceStart(st, 0);
    st.AnnouncedTool = 2;
    NcWriteToolChange(st, " X10 Y20");
    const Blocks expected =
        approaches ? Blocks{"T2 M6", "G0 G90 X10 Y20"} : Blocks{"T2 M6", "G0 X10 Y20"};
    EXPECT_EQ(BufferedBlocks(st), expected);
    // With nothing to approach, the sequence stands alone.
    test::ClearBuffer(st);
    st.AnnouncedTool = 3;
    NcWriteToolChange(st, "");
    const Blocks alone = approaches ? Blocks{"T2 M6", "G0 G90"} : Blocks{"T2 M6"};
    EXPECT_EQ(BufferedBlocks(st), alone);
  }
}

// A sequence that positions with the piece start in all three axes.
float seenPieceStartZ = 0;
bool SequenceToStartXYZ(NcWriterState& st, std::string_view) {
  seenPieceStartZ = st.PieceStart.z;
  NcAdoptTool(st);
  NcWriteBlock(st, "G0" + NcStartXYZ(st));
  st.LastPosition = st.PieceStart;
  return true;
}

// After the tool-life check the piece start lies at the cutting depth; the
// retract that carries the change to the replacement tool must hand the
// sequence the retract height, or its positioning would go into the work.
TEST(NcToolChange, TheRetractHandsTheSequenceThePieceStartAtTheRetractHeight) {
  NcToolChangeSequences seq = NcSequences();
  seq.LengthComp = SequenceToStartXYZ;
  ScopedSequences scoped(seq);
  NcWriterState st;
  AtPieceStart(st, 24);
  st.LastPosition = PathRecord{0, 10, 20, 3};
  st.PieceStart = st.LastPosition;  // where the worn tool stopped
  st.AnnouncedTool = 101;
  seenPieceStartZ = 0;
  NcRetractToFlyHeight(st);
  EXPECT_EQ(seenPieceStartZ, -2);
  EXPECT_EQ(BufferedBlocks(st), (Blocks{"G0 X10 Y20 Z2;"}));
  EXPECT_EQ(st.ToolInEffect, 101);
  EXPECT_EQ(+st.LastPosition.z, -2);
}

TEST(NcToolChange, PiecesOfTheSequences) {
  NcWriterState st;
  AtPieceStart(st, 0);
  st.PieceStart = PathRecord{kPathMove, 10.00049f, 20.0004f, 1.23456f};
  EXPECT_EQ(NcStartXY(st), " X10 Y20");
  EXPECT_EQ(+st.LastPosition.x, 10);
  EXPECT_EQ(+st.LastPosition.y, 20);
  EXPECT_EQ(NcStartXYZ(st), " X10 Y20 Z-1.235");
  EXPECT_FLOAT_EQ(+st.PieceStart.z, 1.235f);

  st.Settings.ToolChangeY = 50;
  EXPECT_EQ(NcWrapTarget(st, " X1"), " X1");
  st.RotaryWrapOn = true;
  EXPECT_EQ(NcWrapTarget(st, " X1"), " Y50 X1");

  st.ToolInEffect = 0x10007;
  EXPECT_EQ(NcToolNo(st), "7");
}

}  // namespace
}  // namespace pelo
