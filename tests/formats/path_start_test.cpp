/*
 * Checks how a path of records is measured and how a start point inside it is chosen, kept
 * consistent and cut out. Most tests run on the same 33 records from TwoBlocks, so their expected
 * numbers are indexes and lengths that follow from that layout. CollectPathStats comes first,
 * because the limits and the synchronising of piece, tool, record and distance read its result.
 * The later tests turn a record index into a new record list, and the last one sends such a list
 * through a file on disk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formats/path_start.h"
#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

PathRecord Rec(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

void AddHeader(std::vector<PathRecord>& r) {
  // Twelve records, so the first move after a header lies 12 past the header's start: index 12 in
  // block A and 18 + 12 = 30 in block B. A change in this count shifts nearly every index expected
  // below.
  for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157}) r.push_back(Rec(t));
}

// Block A (records 0..17): header, piece 0 at 12 with two draws of 10,
// piece 1 at 15 with one draw of 10, end at 17. Block B (18..32): header,
// piece 2 at 30 with a 3D draw of 5, end at 32.
std::vector<PathRecord> TwoBlocks() {
  std::vector<PathRecord> r;
  AddHeader(r);
  r.push_back(Rec(kPathMove, 0, 0));
  r.push_back(Rec(kPathDraw, 10, 0));
  r.push_back(Rec(kPathDraw, 10, 10));
  r.push_back(Rec(kPathMove, 20, 0));
  r.push_back(Rec(kPathDraw, 30, 0));
  r.push_back(Rec(kPathBlockEnd));
  AddHeader(r);
  r.push_back(Rec(kPathMove, 0, 20, 1));
  // The height changes by 2 here, but the expected length is 5 and not the 5.39 of the slanted
  // line, so this draw shows that lengths are measured in x and y only.
  r.push_back(Rec(kPathDraw3D, 5, 20, -1));
  r.push_back(Rec(kPathBlockEnd));
  return r;
}

TEST(PathStats, TwoToolBlocksAreCounted) {
  const auto records = TwoBlocks();
  PathStats s;
  CollectPathStats(records, s);
  EXPECT_EQ(s.pieceCount, 3);
  EXPECT_EQ(s.toolCount, 2);
  EXPECT_EQ(s.recordCount, 33);
  EXPECT_EQ(s.blockCount, 2);
  // 20 + 10 + 5; the travel moves between the pieces add nothing.
  EXPECT_FLOAT_EQ(s.totalLength, 35);
  ASSERT_EQ(s.pieces.size(), 3u);
  EXPECT_EQ(s.pieces[0].start, 12);
  EXPECT_EQ(s.pieces[0].lastDraw, 14);
  EXPECT_FLOAT_EQ(s.pieces[0].length, 20);
  EXPECT_EQ(s.pieces[1].start, 15);
  EXPECT_EQ(s.pieces[1].lastDraw, 16);
  EXPECT_EQ(s.pieces[2].start, 30);
  EXPECT_EQ(s.pieces[2].lastDraw, 31);
  EXPECT_EQ(s.blocks[0].first, 0);
  EXPECT_EQ(s.blocks[0].end, 17);
  EXPECT_EQ(s.blocks[1].first, 18);
  EXPECT_EQ(s.blocks[1].end, 32);
  // A piece counts for the block current when it closes, at the next move.
  EXPECT_FLOAT_EQ(s.blocks[0].length, 20);
  // Piece 1 lies in block A, but it closes at the move at 30, when block B is already current, so
  // its 10 is booked here. Piece 2 has no later move, and its 5 lands in the entry after the two
  // counted blocks.
  EXPECT_FLOAT_EQ(s.blocks[1].length, 10);
  EXPECT_FLOAT_EQ(s.blocks[2].length, 5);
}

TEST(PathStats, OneToolOnePieceLeavesNothingToStep) {
  std::vector<PathRecord> r;
  AddHeader(r);
  r.push_back(Rec(kPathMove, 0, 0));
  // A 3-4-5 triangle, so the length of 5 comes from the true diagonal and not from a sum of the
  // axes.
  r.push_back(Rec(kPathDraw, 3, 4));
  r.push_back(Rec(kPathBlockEnd));
  PathStats s;
  CollectPathStats(r, s);
  EXPECT_EQ(s.toolCount, 1);
  EXPECT_EQ(s.pieceCount, 1);
  EXPECT_FLOAT_EQ(s.totalLength, 5);
  // The menu opens the tool and piece steppers only above one.
  EXPECT_EQ(StartLimits(s, kStartByTool).max, 1);
  EXPECT_EQ(StartLimits(s, kStartByPiece).max, 1);
}

TEST(PathStart, StepperLimitsAndSteps) {
  const auto records = TwoBlocks();
  PathStats s;
  CollectPathStats(records, s);
  const auto rec = StartLimits(s, kStartByRecord);
  EXPECT_EQ(rec.min, 13);  // the first piece's move + 1
  EXPECT_EQ(rec.max, 31);  // record count - 1, one less with tools
  // With the tool count at 0 the limit is the plain record count less one, 33 - 1 = 32.
  s.toolCount = 0;
  EXPECT_EQ(StartLimits(s, kStartByRecord).max, 32);
  // Each change of step is tested on its border: 9999.4 still steps by 1, while exactly 10000
  // already steps by 10. As the path gets longer the step grows and fewer decimals are shown. Only
  // the total length is altered, so the other statistics stay those of TwoBlocks.
  struct Case {
    float total, step;
    int decimals;
  } cases[] = {{9999.4f, 1, 3},  {10000, 10, 2},   {99999, 10, 2},
               {100000, 100, 1}, {999999, 100, 1}, {1000000, 500, 0}};
  for (const Case& c : cases) {
    s.totalLength = c.total;
    const auto l = StartLimits(s, kStartByDistance);
    EXPECT_EQ(l.step, c.step) << c.total;
    EXPECT_EQ(l.decimals, c.decimals) << c.total;
    EXPECT_EQ(l.max, c.total);
  }
}

TEST(PathStart, DistanceFindsPieceAndRecord) {
  const auto records = TwoBlocks();
  PathStats s;
  CollectPathStats(records, s);
  // The position is the last record reached without passing the distance. At 15 the draw to 10 is
  // done and the one to 20 is not, which gives record 13. At 20 the end of piece 0 wins over the
  // start of piece 1, although both lie at 20; 21 is the first case in piece 1.
  struct Case {
    float distance;
    std::int32_t piece, position;
  } cases[] = {{0, 0, 12}, {15, 0, 13}, {20, 0, 14}, {21, 1, 15}, {30, 1, 16}, {33, 2, 30}};
  for (const Case& c : cases) {
    PathStart st;
    st.distance = c.distance;
    SyncStartPosition(records, s, kStartByDistance, st);
    EXPECT_EQ(st.piece, c.piece) << c.distance;
    EXPECT_EQ(st.position, c.position) << c.distance;
    // The distance asked for is kept as it is; 15 is not pulled back to the 10 of record 13.
    EXPECT_FLOAT_EQ(st.distance, c.distance);
  }
}

TEST(PathStart, OtherValuesFollowTheChangedOne) {
  const auto records = TwoBlocks();
  PathStats s;
  CollectPathStats(records, s);
  PathStart st;
  // The same st is used for all four calls. Each call changes one value and names it by its mode,
  // and the values left from the call before must be overwritten, not read.
  st.tool = 1;
  SyncStartPosition(records, s, kStartByTool, st);
  EXPECT_EQ(st.position, 18);
  EXPECT_EQ(st.piece, 2);
  // This equals the length booked to block 0. Piece 1's 10 counts for block 1, so the distance at
  // the second tool is 20 and not 30.
  EXPECT_FLOAT_EQ(st.distance, 20);
  st.piece = 1;
  SyncStartPosition(records, s, kStartByPiece, st);
  EXPECT_EQ(st.position, 15);
  EXPECT_EQ(st.tool, 0);
  // The start of piece 1 has only piece 0 behind it, hence 20 again.
  EXPECT_FLOAT_EQ(st.distance, 20);
  st.position = 14;
  SyncStartPosition(records, s, kStartByRecord, st);
  EXPECT_EQ(st.piece, 0);
  EXPECT_EQ(st.tool, 0);
  EXPECT_FLOAT_EQ(st.distance, 20);
  st.position = 31;
  SyncStartPosition(records, s, kStartByRecord, st);
  EXPECT_EQ(st.piece, 2);
  EXPECT_EQ(st.tool, 1);
  EXPECT_FLOAT_EQ(st.distance, 35);
}

TEST(PathStart, ClickPicksPieceOrSegmentEnd) {
  const auto records = TwoBlocks();
  std::int32_t piece = -1, position = -1;
  // The point (25, 0.5) is half a unit from the draw between (20,0) and (30,0). Picking an object
  // gives the piece's move, record 15; picking a position gives the record where the nearest
  // segment ends, 16.
  PickStartAt(records, PathRecord2D{0, 25, 0.5f}, kPickObject, piece, position);
  EXPECT_EQ(piece, 1);
  EXPECT_EQ(position, 15);
  PickStartAt(records, PathRecord2D{0, 25, 0.5f}, kPickPosition, piece, position);
  EXPECT_EQ(position, 16);
  // (15,0) is 5 from the segments ending at 13, 14 and 16: the first wins.
  PickStartAt(records, PathRecord2D{0, 15, 0}, kPickPosition, piece, position);
  EXPECT_EQ(position, 13);
}

TEST(PathStart, WriteFromADrawStartsWithAMove) {
  const auto records = TwoBlocks();
  const auto out = RecordsFromPosition(records, 0, 14);
  // Twelve header records, one new move, and records 15 to 32. The draw at 14 is replaced by a
  // move to its end point (10,10), so cutting starts with what follows it. The second block is
  // copied as well, though the count in the first record covers the first block only.
  ASSERT_EQ(out.size(), 12u + 1 + 18);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(out[i].type, records[i].type);
  EXPECT_EQ(out[0].zInt(), 16);  // header, move and the three records to the end
  EXPECT_EQ(out[12].type, kPathMove);
  EXPECT_FLOAT_EQ(out[12].x, 10);
  EXPECT_FLOAT_EQ(out[12].y, 10);
  EXPECT_EQ(test::PathTypes({out.begin() + 13, out.end()}),
            test::PathTypes({records.begin() + 15, records.end()}));
}

TEST(PathStart, WriteFromA3DDrawKeepsTheDraw) {
  const auto records = TwoBlocks();
  // The second argument is the first record of the block that holds the start, here 18, so the
  // header comes from block B. The move takes the end point of draw 31 with its height of -1, and
  // the 3D draw follows it instead of being dropped: 12 + 1 + 2 = 15 records.
  const auto out = RecordsFromPosition(records, 18, 31);
  ASSERT_EQ(out.size(), 15u);
  EXPECT_EQ(out[0].zInt(), 15);
  EXPECT_EQ(out[12].type, kPathMove);
  EXPECT_FLOAT_EQ(out[12].z, -1);
  EXPECT_EQ(out[13].type, kPathDraw3D);
  EXPECT_EQ(out[14].type, kPathBlockEnd);
}

TEST(PathStart, ToolBlockEndsAtItsEndRecord) {
  auto records = TwoBlocks();
  // A record behind the last block end, at index 33. The result must stop at 32, so that it does
  // not simply run to the end of the list. Index 22 lies inside block B's header, which shows that
  // any record of a block finds its start.
  records.push_back(Rec(kPathMove, 1, 1));
  const auto last = ToolBlockRecords(records, 22);
  EXPECT_EQ(test::PathTypes(last), test::PathTypes({records.begin() + 18, records.begin() + 33}));
  EXPECT_EQ(ToolBlockRecords(records, 4).size(), 18u);
}

TEST(PathStart, ReplacedFileHoldsTheNewRecords) {
  test::TempProgramFolder folder;
  const auto records = TwoBlocks();
  test::WritePathRecords("VekAR1.TMP", records);
  std::vector<PathRecord> loaded;
  PathStats s;
  ASSERT_TRUE(CollectPathStats("VekAR1.TMP", loaded, s));
  EXPECT_EQ(s.recordCount, 33);
  const auto out = RecordsFromPosition(loaded, 0, 14);
  ASSERT_TRUE(ReplacePathFile("VekAR1.TMP", out));
  // The new list has 31 records against the 33 in the file before, so an overwrite without
  // shortening the file would leave two old records and fail here.
  EXPECT_EQ(test::ReadPathRecords("VekAR1.TMP").size(), out.size());
}

}  // namespace
}  // namespace pelo
