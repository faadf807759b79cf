#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/error_state.h"
#include "toolpath/offset_engine.h"

namespace pelo {
namespace {

PathRecord Move(float x, float y) {
  return PathRecord{kPathMove, x, y, 1};
}
PathRecord Draw(float x, float y) {
  return PathRecord{kPathDraw, x, y, 1};
}

std::vector<PathRecord> Chain(const std::vector<PathRecord>& pieces, float d,
                              bool useIndex = true) {
  std::vector<PathRecord> out;
  ErrorState = 0;
  ChainOffsetPiecesData(pieces, d, out, useIndex);
  return out;
}

TEST(OffsetChain, PiecesJoinIntoClosedLoopsWithZeroZ) {
  // A square in three pieces, out of order, and a piece closed on itself.
  const std::vector<PathRecord> pieces = {
      Move(10, 0), Draw(10, 10), Draw(0, 10),                     // 0
      Move(20, 0), Draw(21, 0),  Draw(21, 1), Draw(20, 0.0005f),  // 1: closed
      Move(0, 10), Draw(0, 0),                                    // 2
      Move(0, 0),  Draw(10, 0),                                   // 3
  };
  const std::vector<PathRecord> out = Chain(pieces, 0.5f);
  ASSERT_EQ(ErrorState, 0);
  const std::vector<PathRecord> expected = {
      {kPathMove, 20, 0, 0},       {kPathDraw, 21, 0, 0},  {kPathDraw, 21, 1, 0},
      {kPathDraw, 20, 0.0005f, 0},  // no closing record
      {kPathMove, 10, 0, 0},       {kPathDraw, 10, 10, 0}, {kPathDraw, 0, 10, 0},
      {kPathDraw, 0, 0, 0},        {kPathDraw, 10, 0, 0},
  };
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.size() * sizeof(PathRecord)), 0);
}

TEST(OffsetChain, GapsOfTheDistanceOrMoreWaitForTheSecondSweep) {
  // Piece 0 and 1 close with gaps of 0.3; pieces 2 and 3 need a gap of 2.
  const std::vector<PathRecord> pieces = {
      Move(0, 0),     Draw(5, 0),  Draw(5, 5),      // 0, gap 2 to piece 3
      Move(20, 0),    Draw(25, 0), Draw(25, 5),     // 1
      Move(25.3f, 5), Draw(20, 5), Draw(20, 0.3f),  // 2
      Move(5, 7),     Draw(0, 7),  Draw(0, 0),      // 3
  };
  const std::vector<PathRecord> out = Chain(pieces, 0.5f);
  ASSERT_EQ(ErrorState, 0);
  // The loop of pieces 1 and 2 comes first: it closes in the first sweep.
  EXPECT_EQ(float(out[0].x), 20.0f);
  // 3 + 2 records and the closing draw, then 3 + 2 records closing exactly.
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(float(out[5].x), 20.0f);
  EXPECT_EQ(float(out[5].y), 0.0f);
  EXPECT_EQ(out[6].type, kPathMove);
  EXPECT_EQ(float(out[6].x), 0.0f);
  EXPECT_EQ(out[9].type, kPathDraw);  // piece 3 joined without its move
  EXPECT_EQ(float(out[9].x), 0.0f);
  EXPECT_EQ(float(out[9].y), 7.0f);
}

TEST(OffsetChain, TooFewRecordsAndTooManyPieces) {
  Chain({Move(0, 0), Draw(1, 0), Draw(1, 1)}, 0.5f);
  EXPECT_EQ(ErrorState, kOffsetNoData);
  std::vector<PathRecord> many;
  for (int i = 0; i < 65537; ++i) {
    many.push_back(Move(i * 10.0f, 0));
    many.push_back(Draw(i * 10.0f + 1, 0));
  }
  Chain(many, 0.5f);
  EXPECT_EQ(ErrorState, kOffsetTooManyPassPieces);
}

TEST(OffsetChain, IndexedSearchMatchesThePlainSearch) {
  // Random pieces on a coarse lattice, so that many gaps tie exactly.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::uniform_int_distribution<int> coord(0, 6 + round % 20), len(1, 3), count(2, 60);
    std::vector<PathRecord> pieces;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
      pieces.push_back(Move(coord(rng) * 0.5f, coord(rng) * 0.5f));
      for (int k = len(rng); k > 0; --k)
        pieces.push_back(Draw(coord(rng) * 0.5f, coord(rng) * 0.5f));
    }
    const float d = (round % 4) * 0.4f;
    const std::vector<PathRecord> plain = Chain(pieces, d, false);
    const std::int32_t plainState = ErrorState;
    const std::vector<PathRecord> indexed = Chain(pieces, d, true);
    ASSERT_EQ(ErrorState, plainState) << round;
    ASSERT_EQ(plain.size(), indexed.size()) << round;
    ASSERT_EQ(std::memcmp(plain.data(), indexed.data(), plain.size() * sizeof(PathRecord)), 0)
        << round;
  }
}

}  // namespace
}  // namespace pelo
