#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nc/nc_program_writer.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Rec;

std::vector<PathRecord> Tool(float station, float life = 0) {
  return {Rec(kPathTool155, 0, 0, 0.5f), Rec(kPathTool156, 1.5f, 1, 2),
          Rec(kPathTool157, 18000, life, station)};
}

std::vector<PathRecord> With(std::vector<PathRecord> path, const std::vector<PathRecord>& more) {
  path.insert(path.end(), more.begin(), more.end());
  return path;
}

// The blocks of the program that a run writes for the path, without CR LF.
std::vector<std::string> ProgramBlocks(const std::vector<PathRecord>& path, int dialect) {
  test::WritePathFile("job.tmp", path);
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = static_cast<std::int16_t>(dialect);
  test::PutNcSettings(rec);
  WriteNcProgram("job.tmp", "job.nc", "job", 1, static_cast<std::uint8_t>(dialect));
  // Without the program start: its comment lines, and on dialect 0 the
  // set-up up to its lift to the safe height.
  std::vector<std::string> blocks = test::SplitBlocks(test::readFileBytes("job.nc"));
  std::erase_if(blocks, [](const std::string& b) { return b.starts_with("("); });
  if (dialect == 0) {
    const auto lift = std::find(blocks.begin(), blocks.end(), "G0 Z10");
    if (lift != blocks.end()) blocks.erase(blocks.begin(), lift + 1);
  }
  return blocks;
}

// The blocks up to the program end (which starts with M9 on dialect 0).
std::vector<std::string> Moves(const std::vector<PathRecord>& path, int dialect = 0) {
  std::vector<std::string> blocks = ProgramBlocks(path, dialect);
  auto end = std::find(blocks.begin(), blocks.end(), "M9");
  blocks.erase(end, blocks.end());
  // The first tool is called before the first retract to the fly height
  // (2 for these tools), by the set-up or by a tool change.
  auto first = std::find(blocks.begin(), blocks.end(), "G0 Z2");
  if (first != blocks.end()) blocks.erase(blocks.begin(), first);
  return blocks;
}

class NcPathMoves : public ::testing::Test {
 protected:
  void SetUp() override { test::SetArcTolerance(0); }
  test::NcTestEnvironment env;
};

TEST_F(NcPathMoves, CutsAtTheToolAndSeparatorsThatContinueWithoutRetract) {
  const std::vector<PathRecord> piece =
      With(Tool(1), {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 30, 20, 0)});
  // A cut to where the tool is, at the depth, writes nothing.
  EXPECT_EQ(Moves(With(piece, {Rec(kPathDraw, 30, 20, 0)})),
            (std::vector<std::string>{"G0 Z2", "G0 X10 Y20", "G1 Z-1 F500 M8", "G1 X30 F1500 M8"}));
  // A separator with x 999 (or -1) keeps the tool down for the next cut; any
  // other separator lets the move lift and position.
  struct Case {
    float x;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {999, {"G1 X50 Y40 M8"}},
      {-1, {"G1 X50 Y40 M8"}},
      {0, {"G0 Z2", "G0 X50", "G1 Z-1 F500 M8", "G1 Y40 F1500 M8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    std::vector<std::string> want = {"G0 Z2", "G0 X10 Y20", "G1 Z-1 F500 M8", "G1 X30 F1500 M8"};
    want.insert(want.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Moves(With(piece, {Rec(kPathMove, 50, 20, 0), Rec(kPathPen, c.x, 0, 0),
                                 Rec(kPathDraw, 50, 40, 0)})),
              want);
  }
}

TEST_F(NcPathMoves, AThreeDCutThatDropsSteeplyTakesThePlungeFeed) {
  const std::vector<PathRecord> ramp =
      With(Tool(1), {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw3D, 10, 20, 0)});
  // 1 mm down over 0.1 mm: the plunge feed; over 2 mm: the feed.
  EXPECT_EQ(
      Moves(With(ramp, {Rec(kPathDraw3D, 10.1f, 20, 1)})),
      (std::vector<std::string>{"G0 Z2", "G0 X10 Y20", "G1 Z0 F1500 M8", "G1 X10.1 Z-1 F500 M8"}));
  EXPECT_EQ(Moves(With(ramp, {Rec(kPathDraw3D, 12, 20, 1)})),
            (std::vector<std::string>{"G0 Z2", "G0 X10 Y20", "G1 Z0 F1500 M8", "G1 X12 Z-1 M8"}));
}

TEST_F(NcPathMoves, TheHeadsOfDialect25AreOffsetByTheirToolBit) {
  struct Case {
    float tool;
    const char* y;
  };
  for (const Case& c :
       {Case{1003, " Y20."}, Case{1004, " Y84."}, Case{1016, " Y148."}, Case{1048, " Y148."}}) {
    SCOPED_TRACE(c.tool);
    const std::vector<std::string> blocks =
        Moves(With(Tool(c.tool), {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 30, 20, 0)}), 25);
    const bool found = std::any_of(blocks.begin(), blocks.end(), [&](const std::string& b) {
      return b.find(c.y) != std::string::npos;
    });
    EXPECT_TRUE(found) << ::testing::PrintToString(blocks);
  }
}

TEST_F(NcPathMoves, Dialect78PutsItsDrillingCycleInPlaceOfAPlungeCut) {
  const std::vector<PathRecord> path =
      With(Tool(1), {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 10, 20, 0),
                     Rec(kPathMove, 30, 20, 0), Rec(kPathDraw, 40, 20, 0)});
  const std::vector<std::string> without = ProgramBlocks(path, 78);
  test::writeFileBytes("Zyklus.PGM", "G81 R2 Z-5\r\n");
  const std::vector<std::string> with = ProgramBlocks(path, 78);
  ASSERT_EQ(with.size(), without.size() + 1) << ::testing::PrintToString(with);
  const auto cycle = std::find(with.begin(), with.end(), "G81 R2 Z-5");
  ASSERT_NE(cycle, with.end());
  // Behind the plunge of the first piece, and everything else as without it.
  EXPECT_EQ(std::vector<std::string>(with.begin(), cycle),
            std::vector<std::string>(without.begin(), without.begin() + (cycle - with.begin())));
  EXPECT_NE(cycle[-1].find("Z-1"), std::string::npos) << cycle[-1];
  EXPECT_EQ(std::vector<std::string>(cycle + 1, with.end()),
            std::vector<std::string>(without.begin() + (cycle - with.begin()), without.end()));
}

TEST_F(NcPathMoves, SupplementStartFileAndToolLife) {
  // The start supplement of a separator with y 1 goes in, and the next move
  // writes both axes.
  test::writeFileBytes("ErgaenzStart.TXT", "M0\r\n");
  const std::vector<std::string> blocks = Moves(
      With(Tool(1), {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 30, 20, 0), Rec(kPathPen, 0, 1, 0),
                     Rec(kPathMove, 30, 40, 0), Rec(kPathDraw, 10, 40, 0)}));
  EXPECT_EQ(
      std::vector<std::string>(blocks.begin() + 4, blocks.end()),
      (std::vector<std::string>{"M0", "G0 Z2", "G0 X30 Y40", "G1 Z-1 F500 M8", "G1 X10 F1500 M8"}));

  // A tool life of 1 or less is no limit; 5 replaces the tool after 20 mm.
  const std::vector<PathRecord> cuts = {Rec(kPathMove, 0, 0, 0), Rec(kPathDraw, 20, 0, 0),
                                        Rec(kPathDraw, 20, 10, 0)};
  const std::vector<std::string> unlimited = Moves(With(Tool(1, 1.0f), cuts));
  EXPECT_EQ(std::count(unlimited.begin(), unlimited.end(), "G0 Z2"), 1);
  const std::vector<std::string> worn = Moves(With(Tool(1, 5), cuts));
  EXPECT_EQ(std::count(worn.begin(), worn.end(), "G0 Z2"), 2) << ::testing::PrintToString(worn);
}

// Dialect 5 measures depths from a raised zero; a depth above it becomes 0.
TEST_F(NcPathMoves, Dialect5TakesItsDepthReductionOffEveryDepth) {
  struct Case {
    float reduction;
    std::vector<std::string> cut;
  };
  const std::vector<Case> cases = {{0.4f, {"G1 Z-0.6 F500 M8", "G1 X30 F1500 M8"}},
                                   {2, {"G1 Z0 F1500 M8", "G1 X30 M8"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduction);
    ParNcOutput rec = test::GetNcSettings();
    rec.KuhlmannZOffset = c.reduction;
    test::PutNcSettings(rec);
    // The set-up block has moved to the first point already. The speed
    // lies in the controller's range, so no spindle word follows.
    std::vector<PathRecord> tool = Tool(1);
    tool[2].x = 100;
    std::vector<std::string> want = {"G0 Z2"};
    want.insert(want.end(), c.cut.begin(), c.cut.end());
    EXPECT_EQ(Moves(With(tool, {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 30, 20, 0)}), 5), want);
  }
}

// A path without moves has nothing to mill: no program is written (the
// writer's refusal is tested with the path faults).
TEST_F(NcPathMoves, AnEmptyPathWritesNoProgram) {
  EXPECT_EQ(ProgramBlocks({}, 0), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace pelo
