/*
 * Checks the filters that cut path files at a rectangle or at a closed boundary, along with the
 * point test for such boundaries. Most tests write a small source file into a temporary folder,
 * run one filter and compare the records read back with a list worked out by hand. Boundaries are
 * passed as a record array with its count, closing record included. The last test runs the same
 * functions on damaged input, where mainly their return matters.
 */
#include "platform/cancel.h"
#include "toolpath/path_clip.h"

#include <gtest/gtest.h>

#include "platform/file_slots.h"
#include "tests/toolpath/path_filter_fixtures.h"

namespace pelo {
namespace {

using test::Dr;
using test::Dr3;
using test::Mv;
using test::ReadRecords;
using test::Rec;
using test::WriteRecords;

// The size assertion leaves only this helper, which keeps the loop within both vectors; the
// calling test goes on with its next case.
void ExpectRecords(const std::vector<PathRecord>& got, const std::vector<PathRecord>& want) {
  ASSERT_EQ(got.size(), want.size()) << test::Describe(got);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(test::SameRecord(got[i], want[i])) << i << ": " << test::Describe(got);
}

// Clipping uses the source coordinates and the shift is subtracted afterwards: the line from x -5
// to 5 is cut at 0, and a shift of 2 then gives -2 to 3. In the 3D case x 0 lies halfway along the
// line, so the depth there is 5. A flat move leads to that point, followed by a 3D draw that sets
// the depth.
TEST(ClipPathFileToRectangle, ClipsShiftsAndInterpolatesDepth) {
  struct Case {
    const char* what;
    std::vector<PathRecord> in;
    float shiftX, shiftY;
    std::vector<PathRecord> out;
  } cases[] = {
      {"entering line", {Mv(-5, 5), Dr(5, 5)}, 0, 0, {Mv(0, 5), Dr(5, 5)}},
      {"shifted", {Mv(-5, 5), Dr(5, 5)}, 2, 1, {Mv(-2, 4), Dr(3, 4)}},
      {"hidden line, then a move", {Mv(-5, 1), Dr(-5, 9), Dr(5, 9)}, 0, 0, {Mv(0, 9), Dr(5, 9)}},
      {"leaving and coming back",
       {Mv(5, 5), Dr(15, 5), Dr(15, 6), Dr(5, 6)},
       0,
       0,
       {Mv(5, 5), Dr(10, 5), Mv(10, 6), Dr(5, 6)}},
      {"3D draw", {Mv(-5, 5), Dr3(5, 5, 10)}, 0, 0, {Mv(0, 5), Dr3(0, 5, 5), Dr3(5, 5, 10)}},
      {"arcs and pens are dropped",
       {Mv(1, 1), Rec(kPathArc, 1, 2, 3), Rec(kPathPen, 0, 0, 1), Dr(2, 2)},
       0,
       0,
       {Mv(1, 1), Dr(2, 2)}},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps its files apart from those of the case before.
    test::TempProgramFolder folder;
    WriteRecords("SRC.TMP", c.in);
    ClipPathFileToRectangle("SRC.TMP", "DST.TMP", false, 0, 0, 10, 10, c.shiftX, c.shiftY);
    SCOPED_TRACE(c.what);
    ExpectRecords(ReadRecords("DST.TMP"), c.out);
  }
}

TEST(ClipPathFileToRectangle, ToolBlockWithoutCutsDisappears) {
  test::TempProgramFolder folder;
  // The line of the first block lies wholly outside the rectangle, so its header and end record
  // must go too. The second block lies inside and stays whole.
  WriteRecords("SRC.TMP",
               {Rec(kPathBoundsMin), Rec(kPathTool150), Mv(20, 20), Dr(30, 30), Rec(kPathBlockEnd),
                Rec(kPathBoundsMin), Rec(kPathTool150), Mv(1, 1), Dr(2, 2), Rec(kPathBlockEnd)});
  ClipPathFileToRectangle("SRC.TMP", "DST.TMP", false, 0, 0, 10, 10, 0, 0);
  ExpectRecords(ReadRecords("DST.TMP"),
                {Rec(kPathBoundsMin), Rec(kPathTool150), Mv(1, 1), Dr(2, 2), Rec(kPathBlockEnd)});
  // A stray end record does not take what comes before it.
  WriteRecords("B.TMP", {Mv(1, 1), Rec(kPathBlockEnd), Rec(kPathBlockEnd)});
  DropEmptyToolBlocks("B.TMP");
  EXPECT_EQ(ReadRecords("B.TMP").size(), 3u);
}

// A square boundary from (0,0) to (10,10).
const std::vector<PathRecord> kSquare = {Mv(0, 0), Dr(10, 0), Dr(10, 10), Dr(0, 10), Dr(0, 0)};

TEST(SplitPathAtBoundary, CutsLinesAtTheBoundary) {
  // A cut shows as a draw to the boundary followed by a move at the same point, so the parts
  // become separate pieces. In the second case the crossing lies only 0.0005 from the start; the
  // start move is repeated there instead of a tiny draw being written.
  struct Case {
    const char* what;
    std::vector<PathRecord> in;
    std::vector<PathRecord> out;
  } cases[] = {
      {"crossing twice",
       {Mv(-5, 5), Dr(15, 5)},
       {Mv(-5, 5), Dr(0, 5), Mv(0, 5), Dr(10, 5), Mv(10, 5), Dr(15, 5)}},
      {"crossing at the start",
       {Mv(-0.0005f, 5), Dr(5, 5)},
       {Mv(-0.0005f, 5), Mv(-0.0005f, 5), Dr(5, 5)}},
      {"3D line",
       {Mv(-5, 5), Dr3(5, 5, 2)},
       {Mv(-5, 5), Dr3(0, 5, 1), Mv(0, 5), Dr3(0, 5, 1), Dr3(5, 5, 2)}},
      {"headers pass, arcs go",
       {Rec(kPathTool150, 1, 2, 3), Rec(kPathArc), Mv(2, 2), Dr(3, 3)},
       {Rec(kPathTool150, 1, 2, 3), Mv(2, 2), Dr(3, 3)}},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    WriteRecords("SRC.TMP", c.in);
    EXPECT_TRUE(SplitPathAtBoundary(kSquare.data(), 5, "SRC.TMP", "DST.TMP", false));
    SCOPED_TRACE(c.what);
    ExpectRecords(ReadRecords("DST.TMP"), c.out);
  }
}

TEST(SplitPathAtBoundary, EscStopsWithWhatWasWritten) {
  test::TempProgramFolder folder;
  std::vector<PathRecord> in;
  for (int k = 0; k < 20; ++k) in.push_back(k % 2 ? Dr(float(k), 1) : Mv(float(k), 0));
  WriteRecords("SRC.TMP", in);
  {
    // The check reports Esc every time it is asked, so the split must give up early and return
    // false.
    ScopedEscAbortCheck esc{[] { return true; }};
    EXPECT_FALSE(SplitPathAtBoundary(kSquare.data(), 5, "SRC.TMP", "DST.TMP", false));
  }
  // ErrorState is global, so it is cleared to keep the abort out of later tests.
  ErrorState = 0;
  // The records written before the stop stay in the file, here 8 for a source of 20.
  EXPECT_EQ(ReadRecords("DST.TMP").size(), 8u);
}

TEST(KeepPiecesInsideBoundary, KeepsInsidePiecesAndCountsTheBlock) {
  test::TempProgramFolder folder;
  // These two records are there beforehand and must survive, because the filter appends. New
  // output therefore starts at index 2.
  WriteRecords("DST.TMP", {Mv(-1, -1), Dr(-2, -2)});
  WriteRecords("SRC.TMP",
               {Rec(kPathBoundsMin), Rec(kPathTool150), Mv(1, 1), Dr(3, 1), Dr(3, 3), Mv(20, 1),
                Dr(25, 1), Rec(kPathPen), Rec(kPathBlockEnd), Mv(5, 5), Dr(6, 6)});
  KeepPiecesInsideBoundary("SRC.TMP", "DST.TMP", kSquare.data(), 5, -1, -1);
  const auto out = ReadRecords("DST.TMP");
  // Two old records, six of the block and two after it make ten. The piece at x 20 to 25 and the
  // pen record are gone, so the count stored in the block's first record is 6, where the source
  // block had 9 records.
  ASSERT_EQ(out.size(), 10u) << test::Describe(out);
  EXPECT_EQ(out[2].type, kPathBoundsMin);
  EXPECT_EQ(out[2].zInt(), 6);  // its block: type 1 to type 9
  EXPECT_TRUE(test::SameRecord(out[4], Mv(1, 1)));
  EXPECT_TRUE(test::SameRecord(out[6], Dr(3, 3)));
  EXPECT_EQ(out[7].type, kPathBlockEnd);
  EXPECT_TRUE(test::SameRecord(out[9], Dr(6, 6)));
}

TEST(PointInBoundary, ParityWithTheLineMovedOffVertices) {
  // A diamond whose lowest vertex lies at y 0.
  const std::vector<PathRecord> diamond = {Mv(5, 0), Dr(10, 5), Dr(5, 10), Dr(0, 5), Dr(5, 0)};
  // The points are chosen at heights where vertices lie. At y 5 both side corners are level with
  // the point, yet 9.9 must be inside and 10.1 outside; at y 0 the lowest vertex itself counts as
  // outside.
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {{5, 5, true},    {5, 0, false},     {0.5f, 0.2f, false}, {5, 0.2f, true},
               {9.9f, 5, true}, {10.1f, 5, false}, {5, 9.99f, true}};
  for (const Case& c : cases)
    EXPECT_EQ(PointInBoundary(float(c.x), float(c.y), diamond.data(), 5), c.inside)
        << float(c.x) << " " << float(c.y);
  // Two contours: the hole is outside.
  std::vector<PathRecord> ring = kSquare;
  // The hole runs in the same direction as the square, so the result rests on parity alone. From
  // (5,5.5) a horizontal ray crosses one side of the hole and one of the square, an even count.
  for (const auto& r : {Mv(4, 4), Dr(6, 4), Dr(6, 6), Dr(4, 6), Dr(4, 4)}) ring.push_back(r);
  EXPECT_FALSE(PointInBoundary(5, 5.5f, ring.data(), 10));
  EXPECT_TRUE(PointInBoundary(2, 5.5f, ring.data(), 10));
}

TEST(PathClipFilters, HostileSourcesDoNotCrash) {
  for (int kind = 0; kind < 4; ++kind) {
    test::TempProgramFolder folder;
    test::WriteHostileFile("SRC.TMP", kind);
    ClipPathFileToRectangle("SRC.TMP", "A.TMP", false, 0, 0, 10, 10, 0, 0);
    EXPECT_TRUE(SplitPathAtBoundary(kSquare.data(), 5, "SRC.TMP", "B.TMP", false));
    KeepPiecesInsideBoundary("SRC.TMP", "C.TMP", kSquare.data(), 5, 3, 4);
    // This filter works in place, so the split into D.TMP reads what it leaves in SRC.TMP.
    DropEmptyToolBlocks("SRC.TMP");
    std::vector<PathRecord> nanBoundary = kSquare;
    nanBoundary[2].x = std::numeric_limits<float>::quiet_NaN();
    // A boundary corner that is not a number must not be taken for an abort, which is what false
    // stands for.
    EXPECT_TRUE(SplitPathAtBoundary(nanBoundary.data(), 5, "SRC.TMP", "D.TMP", false));
    // The answer is not checked, since only the return from the call matters here.
    PointInBoundary(1, 1, nanBoundary.data(), 5);
  }
}

}  // namespace
}  // namespace pelo
