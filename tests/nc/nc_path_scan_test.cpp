/*
 * Checks what a scan of a tool path file leaves in NcWriterState, and how the cut length counted
 * there leads to a replacement tool. The scan tests prepare a state, pass records through Scan()
 * and read back tools, bounds and first values. The tool-life tests on replacement need no file:
 * CuttingState() puts the state in the middle of a cut, and CutSteps() moves it on through
 * AddPathLength and NcCheckPathLength. A pending piece start holds back further announcements
 * until it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_path_scan.h"
#include "nc/nc_tool_words.h"
#include "platform/drawing.h"
#include "platform/message_texts.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/tool_header.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::PrepareState;
using test::Rec;

// The records 150 to 157 of one tool's header block.
std::vector<PathRecord> ToolBlock(int station, const std::string& name = "Fraeser", float depth = 1,
                                  float speed = 12000) {
  ToolRecord tool;
  InitToolRecord(tool, 1);
  tool.Name.set(name);
  tool.ChangeStation = static_cast<std::uint16_t>(station);
  tool.PlungeDepth = depth;
  tool.SpindleSpeed = speed;
  tool.ShankRadius = 3;
  tool.TipRadius = 0.1f;
  tool.FlankAngle = 30;
  tool.BallRadius = 0.5f;
  tool.FeedXY = 2;
  tool.PlungeFeed = 0.5f;
  tool.FlyHeight = 4;
  tool.ToolLife = 800;
  PathHeaderBlock block;
  ToolToHeaderRecords(station, tool, block, 40);
  return std::vector<PathRecord>(block.records + 4, block.records + 12);
}

void Scan(NcWriterState& st, const std::vector<PathRecord>& records) {
  test::WritePathFile("scan.tmp", records);
  st.SourcePathFile = "scan.tmp";
  NcScanPathFile(st);
}

TEST(NcPathScan, FillsTheJobsToolsInFileOrder) {
  test::NcTestEnvironment env;
  std::vector<PathRecord> job;
  for (int i = 1; i <= 250; ++i) {
    const std::vector<PathRecord> block = ToolBlock(i, "T" + std::to_string(i), 1, 1000.0f + i);
    job.insert(job.end(), block.begin(), block.end());
    job.push_back(Rec(kPathDraw, float(i), 0, 0.5f));
  }
  NcWriterState st;
  PrepareState(st, 0);
  Scan(st, job);
  // The count stops at 199: tool i sits at index i - 1 up to tool 199, and tools 200 to 250
  // overwrite one another in the entry behind.
  EXPECT_EQ(st.FileToolCount, 199);
  for (int i = 0; i < 199; ++i) {
    const ToolRecord& t = st.FileTools[i];
    ASSERT_EQ(t.ChangeStation, i + 1) << i;
    EXPECT_EQ(t.Name.str(), PadRight("T" + std::to_string(i + 1), 20));  // padded by the header
    EXPECT_EQ(+t.SpindleSpeed, 1001.0f + i);
  }
  // Every later tool lands in the last entry.
  EXPECT_EQ(st.FileTools[199].ChangeStation, 250);

  const ToolRecord& first = st.FileTools[0];
  EXPECT_EQ(+first.ShankRadius, 3);
  EXPECT_EQ(+first.TipRadius, 0.1f);
  EXPECT_EQ(+first.FlankAngle, 30);
  EXPECT_EQ(+first.BallRadius, 0.5f);
  EXPECT_EQ(+first.PlungeFeed, 0.5f);
  EXPECT_EQ(+first.FeedXY, 2);
  EXPECT_EQ(+first.PlungeDepth, 1);
  EXPECT_EQ(+first.FlyHeight, 4);
  EXPECT_EQ(+first.ToolLife, 800);
  // The first values belong to tool 1, with speed 1000 + 1, and the 249 tools after it must not
  // replace them.
  EXPECT_EQ(st.FirstToolStation, 1);
  EXPECT_EQ(st.FirstToolSpindle, 1001);
  EXPECT_EQ(st.FirstFlyHeight, 4);
  EXPECT_EQ(st.PlungeDepth3D, 1);
  EXPECT_EQ(st.ToolName, PadRight("T1", 20));
  EXPECT_EQ(+st.FileBoundsMin.x, 1);
  EXPECT_EQ(+st.FileBoundsMax.x, 250);
}

TEST(NcPathScan, NameSplitOverTwoRecords) {
  test::NcTestEnvironment env;
  NcWriterState st;
  PrepareState(st, 0);
  Scan(st, ToolBlock(5, "ABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(st.FileTools[0].Name.str(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(st.ToolName, "ABCDEFGHIJKLMNOPQRST");
  // Entries not reached keep the default tool in their pen colour.
  EXPECT_TRUE(ToolRecordIsDefault(st.FileTools[1]));
  EXPECT_EQ(st.FileTools[7].ToolColor, PenColorIndex(7));
}

// Depth is positive z in the records and negative z in the bounds. The lower bound is the greater
// of the deepest move and the first tool's plunge depth, negated: depth 1 with a cut at 2.5 gives
// -2.5, depth 3 with a cut at 1 gives -3.
TEST(NcPathScan, BoundsAndDepth) {
  test::NcTestEnvironment env;
  struct Case {
    const char* what;
    std::vector<PathRecord> records;
    float minX, minY, maxX, maxY, minZ;
  };
  auto withTool = [](std::vector<PathRecord> moves, float depth) {
    std::vector<PathRecord> r = ToolBlock(1, "A", depth);
    r.insert(r.end(), moves.begin(), moves.end());
    return r;
  };
  // Without moves the bounds keep their start values, with the minimum 10000 above the maximum
  // -10000. In the last case the arc and pen records carry values of 100 and -100 that must stay
  // out of the bounds.
  const std::vector<Case> cases = {
      {"no tool, no moves", {}, 10000, 10000, -10000, -10000, 0},
      {"moves deeper than the tool",
       withTool({Rec(kPathMove, -5, 2, 0), Rec(kPathDraw, 7, -3, 2.5f)}, 1), -5, -3, 7, 2, -2.5f},
      {"the first tool deeper than the moves",
       withTool({Rec(kPathMove, 1, 1, 0), Rec(kPathDraw3D, 2, 2, 1)}, 3), 1, 1, 2, 2, -3},
      {"every kind of move counts",
       {Rec(kPathRapid3D, -1, 0, 0), Rec(kPathMoveNoFeed, 0, -2, 0), Rec(kPathDraw3D, 4, 5, 0.5f),
        Rec(kPathArc, 100, 100, 100), Rec(kPathPen, -100, -100, 100)},
       -1,
       -2,
       4,
       5,
       -0.5f},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, 0);
    Scan(st, c.records);
    EXPECT_EQ(+st.FileBoundsMin.x, c.minX) << c.what;
    EXPECT_EQ(+st.FileBoundsMin.y, c.minY) << c.what;
    EXPECT_EQ(+st.FileBoundsMax.x, c.maxX) << c.what;
    EXPECT_EQ(+st.FileBoundsMax.y, c.maxY) << c.what;
    EXPECT_EQ(+st.FileBoundsMin.z, c.minZ) << c.what;
    EXPECT_EQ(+st.FileBoundsMax.z, 0) << c.what;
    EXPECT_EQ(st.FileBoundsMin.type, kPathBoundsMin);
    EXPECT_EQ(st.FileBoundsMax.type, kPathBoundsMax);
  }
}

TEST(NcPathScan, AFileWithoutToolsKeepsTheValuesInEffect) {
  test::NcTestEnvironment env;
  NcWriterState st;
  PrepareState(st, 0);
  st.SpindleInEffect = 1000;
  st.ToolInEffect = 6;
  st.FirstMove = PathRecord{0, -9999.999f, -9999.999f, 0};
  Scan(st, {Rec(kPathDraw, 3, 4, 1), Rec(kPathRotary, 0, 0, 0), Rec(kPathType158, 0, 0, 7)});
  EXPECT_EQ(st.FileToolCount, 0);
  EXPECT_EQ(st.FirstToolSpindle, 1000);
  EXPECT_EQ(st.FirstToolStation, 6);
  EXPECT_TRUE(st.RotaryRecordsPresent);
  EXPECT_EQ(st.Type158Value, 7);
  // No move record: the first move is the origin, its type as it was.
  EXPECT_EQ(st.FirstMove.type, 0);
  EXPECT_EQ(+st.FirstMove.x, 0);
  EXPECT_EQ(+st.FirstMove.y, 0);

  NcWriterState moves;
  PrepareState(moves, 0);
  // The cut comes first but is no move; of the two moves the earlier one, (5, 6), counts.
  Scan(moves, {Rec(kPathDraw, 3, 4, 1), Rec(kPathMoveNoFeed, 5, 6, 0), Rec(kPathMove, 7, 8, 0)});
  EXPECT_EQ(moves.FirstMove.type, kPathMoveNoFeed);
  EXPECT_EQ(+moves.FirstMove.x, 5);
  EXPECT_FALSE(moves.RotaryRecordsPresent);
}

// A run cutting with tool 3 whose life length is 500 mm.
void CuttingState(NcWriterState& st, int offset) {
  PrepareState(st, 0);
  st.Settings.ReplacementToolOffset = static_cast<std::int16_t>(offset);
  st.ToolInEffect = st.AnnouncedTool = 3;
  st.ToolLifeLimit = 500;
  st.PieceStartPending = false;
  st.PathLength = 0;
  st.LastPosition = PathRecord{kPathDraw, 0, 0, 1};
}

// Cuts along x in steps of 100 mm, checking the tool life after each.
void CutSteps(NcWriterState& st, int steps) {
  for (int i = 0; i < steps; ++i) {
    PathRecord next = st.LastPosition;
    next.x += 100;
    // The length is measured from LastPosition, so the position moves on only afterwards. The
    // check comes last because a piece start is taken at the new position: 500 after five steps,
    // not 400.
    AddPathLength(st, next);
    st.LastPosition = next;
    NcCheckPathLength(st);
  }
}

TEST(NcToolLife, AnnouncesTheReplacementToolOnce) {
  test::NcTestEnvironment env;
  test::HeadlessScreen screen;
  NcWriterState st;
  CuttingState(st, 100);
  // 400 mm stay below the limit of 500. The fifth step reaches it exactly, which is enough, and 3
  // + 100 = 103 is announced.
  CutSteps(st, 4);
  EXPECT_FALSE(st.PieceStartPending);
  EXPECT_EQ(st.AnnouncedTool, 3);
  const auto blank = screen.window().Screen().Pixels();

  CutSteps(st, 1);  // reaches 500 mm
  EXPECT_TRUE(st.PieceStartPending);
  EXPECT_EQ(st.AnnouncedTool, 103);
  EXPECT_TRUE(st.WaitAfterOutput);
  EXPECT_EQ(+st.PieceStart.x, 500);
  EXPECT_EQ(st.PlungeDepth3D, 1);
  const auto shown = screen.window().Screen().Pixels();
  EXPECT_NE(shown, blank);
  // The announcement is message 3213 and the number in 4 characters at text
  // cell (1, 1): writing that text there again changes no pixel.
  const std::string text = GetMessageText(3213, -39) + " 103";
  ASSERT_FALSE(GetMessageText(3213, -39).empty());
  EXPECT_EQ(screen.pixel(8, 20), PixelToColorRef(DrawDC->Resolve(ColorCodeToRGB(kColorWhite))));
  TextCellWrite(1, 1, text, kColorWhite, 12);
  EXPECT_EQ(screen.window().Screen().Pixels(), shown);

  // Until the move loop has changed the tool, further cuts announce nothing.
  CutSteps(st, 3);
  EXPECT_EQ(st.AnnouncedTool, 103);

  // The tool call of the replacement restarts the length.
  st.ToolInEffect = st.AnnouncedTool;
  std::string call;
  // Formatting the call also sets the path length back. Without that the next step would reach 900
  // mm and announce a tool at once; with it, four steps give nothing and the fifth gives 103 + 100
  // = 203.
  NcFormatToolCall(st, call);
  EXPECT_EQ(call, "T103");
  // The move loop does not run here, so the flag is cleared by hand; left set, it would block the
  // next announcement.
  st.PieceStartPending = false;
  CutSteps(st, 4);
  EXPECT_EQ(st.AnnouncedTool, 103);
  CutSteps(st, 1);
  EXPECT_EQ(st.AnnouncedTool, 203);
}

TEST(NcToolLife, OffsetZeroNeverFiresAndAPendingPieceWaits) {
  test::NcTestEnvironment env;
  test::HeadlessScreen screen;
  NcWriterState off;
  CuttingState(off, 0);
  // 20 steps make 2000 mm, four times the limit, yet offset 0 switches replacement off.
  CutSteps(off, 20);
  EXPECT_EQ(off.AnnouncedTool, 3);
  EXPECT_FALSE(off.WaitAfterOutput);
  EXPECT_FALSE(off.PieceStartPending);

  NcWriterState pending;
  CuttingState(pending, 100);
  pending.PieceStartPending = true;
  // Twice the limit, so only the pending flag can be what stops the check.
  pending.PathLength = 1000;
  NcCheckPathLength(pending);
  EXPECT_EQ(pending.AnnouncedTool, 3);

  // A tool without a life (the limit 1e9 that stands for none) is never
  // replaced, however long its path.
  NcWriterState lifeless;
  CuttingState(lifeless, 100);
  lifeless.ToolLifeLimit = 1e9;
  // The length exceeds even 1e9, so that value itself must be taken as no limit, not just as one
  // too high to reach.
  lifeless.PathLength = 2e9;
  NcCheckPathLength(lifeless);
  CutSteps(lifeless, 3);
  EXPECT_EQ(lifeless.AnnouncedTool, 3);
  EXPECT_FALSE(lifeless.PieceStartPending);
}

// From (1, 1) to (4, 5) is 3 by 4, distance 5, added to the 2 already counted. The z change from 0
// to 9 must not enter.
TEST(NcToolLife, PathLengthIsTheXYDistance) {
  NcWriterState st;
  PrepareState(st, 0);
  st.ToolLifeLimit = 500;
  st.LastPosition = PathRecord{kPathDraw, 1, 1, 0};
  st.PathLength = 2;
  AddPathLength(st, PathRecord{kPathDraw, 4, 5, 9});
  EXPECT_DOUBLE_EQ(st.PathLength, 7);
}

}  // namespace
}  // namespace pelo
