#include <gtest/gtest.h>

#include <random>

#include "platform/error_state.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/relief_slot_state.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;
using test::TempProgramFolder;

constexpr std::int16_t M = kReliefNoHeight;

TEST(ReliefRotate, QuarterTurnsBothWaysSwapTheSteps) {
  ReliefRaster raster = test::RasterOf({{1, 2, 3}, {4, 5, 6}});
  raster.header.xStep = 0.1f;
  raster.header.yStep = 0.3f;
  ReliefRaster turned = raster;
  ReliefRotate(turned, true);
  EXPECT_EQ(turned.rows, (Rows16{{3, 6}, {2, 5}, {1, 4}}));
  EXPECT_EQ(+turned.header.rows, 3);
  EXPECT_EQ(+turned.header.columns, 2);
  EXPECT_FLOAT_EQ(+turned.header.xStep, 0.3f);
  EXPECT_FLOAT_EQ(+turned.header.yStep, 0.1f);
  turned = raster;
  ReliefRotate(turned, false);
  EXPECT_EQ(turned.rows, (Rows16{{4, 1}, {5, 2}, {6, 3}}));
}

TEST(ReliefMirror, TwiceGivesTheReliefBackAndInvertKeepsMissingHeights) {
  const Rows16 rows = {{1, 2, 3}, {4, M, 6}};
  ReliefRaster r = test::RasterOf(rows);
  ReliefMirrorX(r);
  EXPECT_EQ(r.rows, (Rows16{{3, 2, 1}, {6, M, 4}}));
  ReliefMirrorX(r);
  ReliefMirrorY(r);
  EXPECT_EQ(r.rows, (Rows16{{4, M, 6}, {1, 2, 3}}));
  ReliefMirrorY(r);
  EXPECT_EQ(r.rows, rows);
  // The range counted over the missing cell does not shift the heights.
  ASSERT_EQ(+r.header.rawMin, M);
  ReliefInvertZ(r);
  EXPECT_EQ(r.rows, (Rows16{{6, 5, 4}, {3, M, 1}}));
  ReliefInvertMirrorX(r);
  EXPECT_EQ(r.rows, (Rows16{{3, 2, 1}, {6, M, 4}}));
}

TEST(ReliefMirror, FileFormRecountsAndIsExactAtALargeZOrigin) {
  TempProgramFolder folder;
  ReliefRaster r = test::RasterOf({{30001, 2}, {-7, 30000}}, 0.1f, 0.0001f);
  r.header.zOrigin = 999.0f;
  SaveRelief16(r, "SRC.HRL", false);
  EXPECT_TRUE(ReliefMirrorOrInvertFile("SRC.HRL", "DST.HRL", kReliefInvertZ));
  ReliefRaster out;
  LoadRelief16("DST.HRL", out);
  EXPECT_EQ(out.rows, (Rows16{{-7, 29992}, {30001, -6}}));
  EXPECT_EQ(+out.header.rawMin, -7);
  EXPECT_EQ(+out.header.rawMax, 30001);
}

TEST(ReliefScaleSteps, KeepsTheHeaderForItsOwnSizeOrHundredPercent) {
  ReliefHeader h = test::HeaderFor(11, 21, 0.5f, 0.01f);
  h.rawMin = -100;
  h.rawMax = 300;
  const ReliefHeader before = h;
  float factor = 0;
  ReliefScaleSteps(h, "", 'S', factor, 100, 100, 100);
  EXPECT_EQ(std::memcmp(&h, &before, sizeof h), 0);
  EXPECT_FLOAT_EQ(factor, 1.0f);
  ReliefScaleSteps(h, "", 'M', factor, 4.0f, 5.0f, 10.0f);
  EXPECT_FLOAT_EQ(h.xStep, 0.5f);
  EXPECT_FLOAT_EQ(h.yStep, 0.5f);
  EXPECT_FLOAT_EQ(h.zStep, 0.01f);
  ReliefScaleSteps(h, "", 'M', factor, 8.0f, 5.0f, 10.0f);
  EXPECT_FLOAT_EQ(factor, 2.0f);
  ReliefHeader single = test::HeaderFor(1, 1, 0.5f);
  ReliefScaleSteps(single, "", 'M', factor, 1, 1, 1);
  EXPECT_FLOAT_EQ(single.xStep, 0.5f);  // no width to scale to
}

TEST(ReliefResample, KeepsTheHighestHeightOfEachColumnGroup) {
  EXPECT_EQ(ReliefResampleColumnTable(4, 2, 0.5f), (std::vector<std::uint16_t>{0, 2, 3, 3}));
  ReliefRaster r = test::RasterOf({{1, 5, 2, 7}, {M, M, M, 3}, {0, 0, 0, 0}, {9, 9, 9, 9}});
  ReliefResample(r, 0.5f);
  EXPECT_EQ(+r.header.rows, 2);
  EXPECT_EQ(+r.header.columns, 2);
  EXPECT_FLOAT_EQ(+r.header.xStep, 0.2f);
  EXPECT_EQ(r.rows, (Rows16{{1, 5}, {0, 0}}));
  ReliefRaster gap = test::RasterOf({{M, M, M, 3}});
  ReliefResample(gap, 0.5f);
  EXPECT_EQ(gap.rows, (Rows16{{M, M}}));
}

TEST(ReliefBorder, PadsEveryRowAndColumn) {
  TempProgramFolder folder;
  test::WriteRelief("SRC.HRL", {{1, 2}, {3, 4}}, 0.5f, 0.01f);  // raw range 1..4
  ReliefPadBorder("SRC.HRL", "J.HRL", 'J', 0, 0);               // width 0 still adds a cell
  EXPECT_EQ(test::ReadRows("J.HRL"),
            (Rows16{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));
  ReliefHeader h;
  ReadReliefHeader("J.HRL", h);
  EXPECT_FLOAT_EQ(h.xOrigin, -0.5f);
  EXPECT_FLOAT_EQ(h.yOrigin, -0.5f);
  ReliefPadBorder("SRC.HRL", "N.HRL", 'N', -5.0f, 1.0f);  // below the lowest height
  const Rows16 n = test::ReadRows("N.HRL");
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(n[0], std::vector<std::int16_t>(6, 1));
  EXPECT_EQ(n[2], (std::vector<std::int16_t>{1, 1, 1, 2, 1, 1}));
  OperationState = 0;
  ReliefPadBorder("SRC.HRL", "W.HRL", 'N', 0, 20000.0f);
  EXPECT_EQ(OperationState, 4);
  EXPECT_FALSE(ReliefFileExists("W.HRL"));
  OperationState = 0;
}

// Results with every core equal the one-thread reference bit for bit.
TEST(ReliefGeometryThreads, EqualTheOneThreadReference) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> height(-32767, 32767);
  Rows16 rows(97, std::vector<std::int16_t>(61));
  for (auto& row : rows)
    for (auto& v : row) v = static_cast<std::int16_t>(height(random));
  const std::function<void(ReliefRaster&)> operations[] = {
      ReliefMirrorX,
      ReliefInvertMirrorX,
      [](ReliefRaster& r) { ReliefRotate(r, true); },
      [](ReliefRaster& r) { ReliefRotate(r, false); },
      [](ReliefRaster& r) { ReliefResample(r, 0.37f); },
  };
  for (const auto& operation : operations) {
    ReliefWorkerThreads = 1;
    ReliefRaster reference = test::RasterOf(rows);
    operation(reference);
    ReliefWorkerThreads = 5;
    ReliefRaster parallel = test::RasterOf(rows);
    operation(parallel);
    EXPECT_EQ(parallel.rows, reference.rows);
  }
  ReliefWorkerThreads = 0;
}

}  // namespace
}  // namespace pelo
