/*
 * Checks how the pieces of a path file, each starting at a move, are brought into a new order and
 * linked. The tests run the whole way from file to file, and also the stages below it: filling the
 * piece table, planning the order from it, and the table's paging. A table is initialised before
 * use and freed at the end. OperationState carries the outcome of both the file and the table
 * functions. The frame rectangle, which is appended to a path file, is tested last.
 */
#include "toolpath/path_piece_order.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "tests/toolpath/path_filter_fixtures.h"

namespace pelo {
namespace {

using test::Dr;
using test::Mv;
using test::ReadRecords;
using test::Rec;
using test::WriteRecords;

// Three pieces along x; the second starts `gap` after the end of the first,
// the third far away.
std::vector<PathRecord> ThreePieces(float gap) {
  return {Mv(0, 0), Dr(5, 0), Mv(5 + gap, 0), Dr(10, 0), Mv(50, 0), Dr(60, 0)};
}

// At tolerance 1 the limit is 0.7, so a gap of 0.69 is joined and one of 0.8 is not.
TEST(PathPieceOrder, JoinsOnlyWithinSevenTenthsOfTheTolerance) {
  struct Case {
    float gap;
    bool joined;
  } cases[] = {{0.5f, true}, {0.69f, true}, {0.8f, false}};
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    WriteRecords("SRC.TMP", ThreePieces(c.gap));
    OrderPathPieces("SRC.TMP", "DST.TMP", "", 1.0f, -1, false, true);
    EXPECT_EQ(OperationState, 0);
    // Ordering uses up its source file, so a test that orders twice has to write it again.
    EXPECT_FALSE(FileExistsEx("SRC.TMP"));
    const auto out = ReadRecords("DST.TMP");
    ASSERT_EQ(out.size(), 6u) << c.gap;
    // Joining turns the piece's move into a draw at the same point, which is why the record count
    // stays at six either way.
    EXPECT_EQ(out[2].type, c.joined ? kPathDraw : kPathMove) << c.gap;
    EXPECT_FLOAT_EQ(float(out[2].x), 5 + c.gap);
    // The far piece is never joined at tolerance 1.
    EXPECT_EQ(out[4].type, kPathMove);
  }
}

TEST(PathPieceOrder, NearestFirstAndFromTheLastPieceUnlessFromFirst) {
  // Piece 0 at x 0, piece 1 at x 100, piece 2 at x 10. A piece that cannot
  // be joined hands over to the first piece left in search order, not to
  // the nearest one.
  struct Case {
    float tolerance;
    bool fromFirst;
    std::vector<float> starts;
  } cases[] = {{100, true, {0, 10, 100}},
               {100, false, {10, 0, 100}},
               {0, true, {0, 100, 10}},
               {0, false, {10, 100, 0}}};
  // With tolerance 100 links up to 70 are allowed. From the end at x 1 the piece at 10 is 9 away
  // and is joined; from x 11 the piece at 100 is 89 away and only comes next as the one left over.
  // With tolerance 0 nothing joins and the search order shows by itself: upwards from the first
  // piece, or downwards from the last.
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    WriteRecords("SRC.TMP", {Mv(0, 0), Dr(1, 0), Mv(100, 0), Dr(101, 0), Mv(10, 0), Dr(11, 0)});
    OrderPathPieces("SRC.TMP", "DST.TMP", "", c.tolerance, -1, false, c.fromFirst);
    const auto out = ReadRecords("DST.TMP");
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(std::vector<float>({float(out[0].x), float(out[2].x), float(out[4].x)}), c.starts)
        << c.tolerance << " " << c.fromFirst;
  }
}

TEST(PathPieceOrder, LinkTouchingABoundaryVertexKeepsTheMove) {
  test::TempProgramFolder folder;
  // The link from (5,0) to (5.5,0) passes within 0.001 of the boundary's
  // vertex at (5.25, 0.0005).
  WriteRecords("BND.TMP", {Mv(5.25f, 0.0005f), Dr(5.25f, 3), Dr(8, 3)});
  // The gap of 0.5 is within the limit of 0.7, so only the boundary vertex can stop this link.
  WriteRecords("SRC.TMP", ThreePieces(0.5f));
  OrderPathPieces("SRC.TMP", "DST.TMP", "BND.TMP", 1.0f, -1, false, true);
  auto out = ReadRecords("DST.TMP");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[2].type, kPathMove);
  // Always-link joins even the far piece, but not across the boundary.
  WriteRecords("SRC.TMP", ThreePieces(0.5f));
  // With the always-link flag set, the 40 from x 10 to x 50 are bridged although the tolerance is
  // still 1.
  OrderPathPieces("SRC.TMP", "ALL.TMP", "", 1.0f, -1, true, true);
  out = ReadRecords("ALL.TMP");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[2].type, kPathDraw);
  EXPECT_EQ(out[4].type, kPathDraw);
}

TEST(PathPieceOrder, PenRecordsSetTheLinkToleranceAndHeadersAreNotWritten) {
  const std::vector<PathRecord> src = {Rec(kPathBoundsMin),
                                       Rec(kPathTool150),
                                       Mv(0, 0),
                                       Dr(5, 0),
                                       Rec(kPathPen, 0, 0, 2.0f),
                                       Dr(5, 1),
                                       Mv(6.2f, 1, -5.0f),
                                       Dr(7, 1),
                                       Mv(20, 0),
                                       Dr(21, 0),
                                       Rec(kPathBlockEnd)};
  std::int32_t highest = 0;
  PieceTable table;
  PieceTableInit(table);
  // The last argument is the link tolerance in force until a pen record changes it. The value 0.07
  // is seven tenths of the 0.1 given to OrderPathPieces further down.
  PieceTableBuildRecords(src.data(), src.size(), highest, table, 0.07f);
  EXPECT_EQ(OperationState, 0);
  // This is the index of the last piece, not a count, so three pieces give 2.
  ASSERT_EQ(highest, 2);
  // The pen record's z of 2.0 times 0.7 gives 1.4.
  EXPECT_FLOAT_EQ(PieceTableAt(table, 0).linkTolerance, 1.4f);  // closed after the pen
  EXPECT_FLOAT_EQ(PieceTableAt(table, 1).linkTolerance, 1.4f);
  EXPECT_EQ(PieceTableAt(table, 1).contourMark, 251);
  // The last piece keeps what it had at its move.
  EXPECT_FLOAT_EQ(PieceTableAt(table, 2).linkTolerance, 1.4f);
  // The pen record does not split the piece, which ends at the draw that follows it.
  EXPECT_EQ(PieceTableAt(table, 0).endX, 5.0f);
  EXPECT_EQ(PieceTableAt(table, 0).endY, 1.0f);
  PieceTableFree(table);

  test::TempProgramFolder folder;
  WriteRecords("SRC.TMP", src);
  OrderPathPieces("SRC.TMP", "DST.TMP", "", 0.1f, -1, false, true);
  const auto out = ReadRecords("DST.TMP");
  // Of the eleven source records, the two headers, the pen record and the block end are left out.
  ASSERT_EQ(out.size(), 7u) << test::Describe(out);
  for (const auto& r : out) EXPECT_TRUE(r.type == kPathDraw || r.type == kPathMove);
  EXPECT_EQ(out[3].type, kPathDraw);  // (5,1) to (6.2,1) is within 1.4
}

TEST(PathPieceOrder, TooFewRecordsKeepTheirPathsAndTheStatus) {
  test::TempProgramFolder folder;
  WriteRecords("DST.TMP", {Mv(9, 9), Dr(9, 8)});
  // Only one piece is present, so there is nothing to order. Its path is still appended after the
  // two records already in DST.TMP, without the header.
  WriteRecords("SRC.TMP", {Rec(kPathTool150), Mv(0, 0), Dr(1, 1)});
  OrderPathPieces("SRC.TMP", "DST.TMP", "", 1.0f, -1, false, true);
  EXPECT_EQ(OperationState, kPieceTableNoData);
  EXPECT_FALSE(FileExistsEx("SRC.TMP"));
  const auto out = ReadRecords("DST.TMP");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(test::SameRecord(out[2], Mv(0, 0)));
  EXPECT_TRUE(test::SameRecord(out[3], Dr(1, 1)));
}

TEST(PathPieceOrder, HostileSourcesDoNotCrash) {
  for (int kind = 0; kind < 4; ++kind) {
    test::TempProgramFolder folder;
    test::WriteHostileFile("SRC.TMP", kind);
    // Odd and even kinds start from opposite ends, so both search directions meet damaged input.
    OrderPathPieces("SRC.TMP", "DST.TMP", "", 1.0f, -1, false, kind % 2 == 0);
    const auto out = ReadRecords("DST.TMP");
    // Kinds 0 and 1 hold at most one record, so their output size is left open.
    if (kind >= 2) {
      EXPECT_GE(out.size(), 4u) << kind;
    }
  }
}

// Plans the same table twice, once with the plain search and once with the index, and asks for the
// same pieces and joins in the same sequence. Ties matter here: where several starts are equally
// near, both searches must choose the same one.
TEST(PathPieceOrder, IndexedSearchMatchesThePlainSearch) {
  std::mt19937 rng(7);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int round = 0; round < 40; ++round) {
    std::vector<PathRecord> src;
    // The table grows from 5 pieces in the first round to 512 in the last.
    const int pieces = 5 + round * 13;
    // Coarse coordinates make equal distances common; a few NaN starts.
    std::uniform_int_distribution<int> coord(0, round % 2 ? 6 : 400);
    for (int p = 0; p < pieces; ++p) {
      // In every third round the remainder by 1 is 0, which puts all starts on the line y = 0, a
      // layout with no height for the index to divide.
      float x = float(coord(rng)), y = float(coord(rng) % (round % 3 ? 50 : 1));
      // Pieces 5, 22, 39 and so on get a start that is not a number, and their end inherits it.
      // They still have to appear in the plan.
      if (p % 17 == 5) x = nan;
      src.push_back(Mv(x, y));
      src.push_back(Dr(x + float(coord(rng) % 3), y + 1));
    }
    std::int32_t highest = 0;
    PieceTable table;
    PieceTableInit(table);
    PieceTableBuildRecords(src.data(), src.size(), highest, table, 1.5f);
    PathList none;
    for (bool fromFirst : {true, false}) {
      const auto plain = PlanPieceOrder(table, highest, none, false, fromFirst, false);
      const auto grid = PlanPieceOrder(table, highest, none, false, fromFirst, true);
      // Each piece is planned, even one that can never be joined.
      ASSERT_EQ(plain.size(), std::size_t(highest + 1));
      ASSERT_EQ(grid.size(), plain.size());
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(grid[i].piece, plain[i].piece) << round << " " << i;
        ASSERT_EQ(grid[i].joined, plain[i].joined) << round << " " << i;
      }
    }
    PieceTableFree(table);
  }
}

TEST(PathPieceOrder, PieceTablePagesOnDemand) {
  PieceTable table;
  PieceTableInit(table);
  // Writes go to the table's working copy of the current piece. Switching away has to store it,
  // and selecting piece 0 again has to bring the 3 back.
  table.piece.startX = 3;
  // Piece 1000 was not used before, so it must come up zeroed and not with values of piece 0.
  PieceTableSwitch(table, 1000);
  EXPECT_EQ(table.current, 1000);
  EXPECT_EQ(float(table.piece.startX), 0.0f);
  PieceTableSelect(table, 0);
  EXPECT_EQ(float(table.piece.startX), 3.0f);
  // An index this large is refused with status -2, and the current piece is still 0 afterwards.
  PieceTableSelect(table, 200000);
  EXPECT_EQ(table.status, -2);
  EXPECT_EQ(table.current, 0);
  PieceTableFree(table);
}

TEST(AppendFrameRectangle, RectangleRunsCounterClockwiseWithoutDirection) {
  test::TempProgramFolder folder;
  PathBounds2D b{{kPathBoundsMin, 1, 2}, {kPathBoundsMax, 4, 6}};
  AppendFrameRectangle("DST.TMP", "", "", b, false, -1);
  // The second call appends to the same file, so the clockwise frame follows at index 5.
  AppendFrameRectangle("DST.TMP", "", "", b, true, -1);
  const auto out = ReadRecords("DST.TMP");
  ASSERT_EQ(out.size(), 10u);
  const float ccw[5][2] = {{1, 2}, {4, 2}, {4, 6}, {1, 6}, {1, 2}};
  const float cw[5][2] = {{1, 2}, {1, 6}, {4, 6}, {4, 2}, {1, 2}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(float(out[i].x), ccw[i][0]);
    EXPECT_EQ(float(out[i].y), ccw[i][1]);
    EXPECT_EQ(float(out[5 + i].x), cw[i][0]);
    EXPECT_EQ(float(out[5 + i].y), cw[i][1]);
  }
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_EQ(out[5].type, kPathMove);

  // A source is appended reversed through the scratch file.
  WriteRecords("SRC.TMP", {Mv(0, 0), Dr(1, 0), Dr(1, 1)});
  // When a source is named, its path is written instead of the rectangle, hence three records and
  // not five. Reversal also swaps the types: the old last draw at (1,1) becomes the move, and the
  // old move at (0,0) becomes a draw.
  AppendFrameRectangle("REV.TMP", "SCR.TMP", "SRC.TMP", b, false, -1);
  const auto rev = ReadRecords("REV.TMP");
  ASSERT_EQ(rev.size(), 3u);
  EXPECT_TRUE(test::SameRecord(rev[0], Mv(1, 1)));
  EXPECT_TRUE(test::SameRecord(rev[2], Dr(0, 0)));
}

}  // namespace
}  // namespace pelo
