#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/error_state.h"
#include "relief/relief_filters.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/relief_slot_state.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;
using test::ServiceRecorder;
using test::TempProgramFolder;

constexpr std::int16_t M = kReliefNoHeight;

Rows16 Flat(std::size_t rows, std::size_t columns, std::int16_t value) {
  return Rows16(rows, std::vector<std::int16_t>(columns, value));
}

TEST(ReliefSmooth, FlatStaysFlatAndAnImpulseSpreads) {
  for (int size : {5, 7}) {
    ReliefRaster flat = test::RasterOf(Flat(9, 9, 1234));
    ReliefSmoothMemory(flat, size);
    EXPECT_EQ(flat.rows, Flat(9, 9, 1234)) << size;
  }
  const struct {
    int size;
    std::int16_t centre;
  } impulses[] = {{5, 139}, {7, 77}, {3, 139}};
  for (const auto& c : impulses) {
    Rows16 rows = Flat(11, 11, 0);
    rows[5][5] = 1000;
    ReliefRaster r = test::RasterOf(rows);
    ReliefSmoothMemory(r, c.size);
    EXPECT_EQ(r.rows[5][5], c.centre) << c.size;
    EXPECT_EQ(+r.header.rawMax, c.centre);
  }
}

TEST(ReliefSmooth, EdgesAreCopiesAndSmallReliefsStay) {
  std::mt19937 random(3);
  Rows16 rows = Flat(10, 12, 0);
  for (auto& row : rows)
    for (auto& v : row) v = static_cast<std::int16_t>(random() % 2000);
  ReliefRaster r = test::RasterOf(rows);
  ReliefSmoothMemory(r, 7);
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 12; ++j) {
      if (i < 3 || i >= 7 || j < 3 || j >= 9) {
        EXPECT_EQ(r.rows[i][j], rows[i][j]) << i << "," << j;
      }
    }
  }
  ReliefRaster small = test::RasterOf(Flat(7, 12, 5));
  small.rows[3][3] = 900;
  const Rows16 before = small.rows;
  ReliefSmoothMemory(small, 7);
  EXPECT_EQ(small.rows, before);
  ReliefRaster missing = test::RasterOf(Flat(8, 8, 10));
  missing.rows[0][0] = M;
  ReliefSmoothMemory(missing, 5);
  EXPECT_EQ(+missing.header.rawMin, M);
}

TEST(ReliefSmooth, EscKeepsTheRowsNotComputed) {
  ServiceRecorder recorder;
  Rows16 rows = Flat(600, 8, 0);
  for (auto& row : rows) row[4] = 1000;
  ReliefRaster r = test::RasterOf(rows);
  ServiceRecorder::escAfterCalls = 0;
  ReliefSmoothMemory(r, 5);
  EXPECT_EQ(OperationState, 1);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_NE(r.rows[10][4], 1000);
  EXPECT_EQ(r.rows[500][4], 1000);
  OperationState = 0;
  ErrorState = 0;
}

TEST(ReliefSmooth, AllCoresEqualTheOneThreadReference) {
  std::mt19937 random(11);
  Rows16 rows = Flat(300, 57, 0);
  for (auto& row : rows)
    for (auto& v : row) v = static_cast<std::int16_t>(static_cast<int>(random() % 65535) - 32767);
  for (int size : {5, 7}) {
    ReliefWorkerThreads = 1;
    ReliefRaster reference = test::RasterOf(rows);
    ReliefSmoothMemory(reference, size);
    ReliefWorkerThreads = 6;
    ReliefRaster parallel = test::RasterOf(rows);
    ReliefSmoothMemory(parallel, size);
    EXPECT_EQ(parallel.rows, reference.rows);
    EXPECT_EQ(std::memcmp(&parallel.header, &reference.header, sizeof reference.header), 0);
  }
  ReliefWorkerThreads = 0;
}

TEST(ReliefRefine, DoublesRowsAndColumnsByInterpolation) {
  TempProgramFolder folder;
  test::WriteRelief("SRC.HRL", {{0, 10}, {20, 30}}, 0.4f);
  ASSERT_TRUE(ReliefDoubleResolution("SRC.HRL", "DST.HRL"));
  EXPECT_EQ(test::ReadRows("DST.HRL"),
            (Rows16{{0, 0, 5, 10}, {0, 0, 5, 10}, {10, 10, 15, 20}, {20, 20, 25, 30}}));
  ReliefHeader h;
  ReadReliefHeader("DST.HRL", h);
  EXPECT_FLOAT_EQ(h.xStep, 0.2f);
  EXPECT_EQ(h.rows, 4);
}

TEST(ReliefRefine, MissingHeightsSpreadUnlessADiagonalPairExists) {
  std::vector<std::int16_t> p(4), q(4);
  const std::int16_t above[2] = {10, M};
  const std::int16_t below[2] = {30, 40};
  ReliefDoubleRow(above, 2, p.data());
  ReliefDoubleRow(below, 2, q.data());
  EXPECT_EQ(p, (std::vector<std::int16_t>{10, 10, M, M}));
  ReliefInBetweenRow(p.data(), q.data(), 4);
  // Column 2: the diagonal pair above-right is missing, so the value to the
  // left and the next one below are taken.
  EXPECT_EQ(p, (std::vector<std::int16_t>{20, 20, 30, M}));
}

TEST(ReliefSmoothFile, RefinesThenSmoothsIntoTheSameFile) {
  TempProgramFolder folder;
  test::WriteRelief("R.HRL", Flat(4, 5, 300));
  ASSERT_TRUE(ReliefSmoothFile("R.HRL", "R.HRL", 5));
  EXPECT_EQ(test::ReadRows("R.HRL"), Flat(8, 10, 300));
  EXPECT_FALSE(ReliefFileExists("SRELAR1.BAK"));
}

TEST(ReliefSpikes, ReplacesHeightsAboveTheThresholdOnly) {
  TempProgramFolder folder;
  Rows16 rows = Flat(5, 5, 0);
  rows[1][1] = 101;
  rows[3][3] = 100;
  test::WriteRelief("SRC.HRL", rows, 0.1f, 0.001f);
  std::int32_t count = -1;
  ASSERT_TRUE(ReliefRemoveSpikes("SRC.HRL", "DST.HRL", count, 0.1f));
  EXPECT_EQ(count, 1);
  Rows16 expected = rows;
  expected[1][1] = 0;
  EXPECT_EQ(test::ReadRows("DST.HRL"), expected);
  test::WriteRelief("FOUR.HRL", Flat(4, 5, 0));
  EXPECT_FALSE(ReliefRemoveSpikes("FOUR.HRL", "NONE.HRL", count, 0.1f));
  EXPECT_FALSE(ReliefFileExists("NONE.HRL"));
}

TEST(ReliefSpikes, ThresholdBeyondTheIntegerRangeIsClampedBeforeTheCast) {
  struct Case {
    float mm, zStep;
    int raw;
  } cases[] = {{0.1f, 0.001f, 100},
               {0.1f, 1e-30f, 65535},
               {-0.1f, 1e-30f, -65535},
               {std::nanf(""), 1.0f, 65535},
               {0.1f, std::nanf(""), 65535}};
  for (const Case& c : cases)
    EXPECT_EQ(ReliefSpikeThreshold(c.mm, c.zStep), c.raw) << c.mm << " / " << c.zStep;
}

TEST(ReliefSpikes, ZeroNanAndTinyZStepsFromTheFileGiveADefinedResult) {
  TempProgramFolder folder;
  Rows16 rows = Flat(5, 5, 0);
  rows[2][2] = 101;
  struct Case {
    float zStep;
    float zStepWritten;
    std::int32_t changed;
  } cases[] = {
      {0.0f, 1.0f, 1},  // repaired to the unit step: threshold 0
      {std::nanf(""), 1.0f, 1},
      {1e-38f, 1.0f, 1},    // denormal
      {1e-30f, 1e-30f, 0},  // kept; the threshold is beyond any height difference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zStep);
    test::WriteRelief("SRC.HRL", rows, 0.1f, c.zStep);
    std::int32_t count = -1;
    ASSERT_TRUE(ReliefRemoveSpikes("SRC.HRL", "DST.HRL", count, 0.1f));
    EXPECT_EQ(count, c.changed);
    ReliefHeader written{};
    std::memcpy(&written, test::readFileBytes("DST.HRL").data(), sizeof written);
    EXPECT_EQ(float(written.zStep), c.zStepWritten);
  }
}

TEST(ReliefMedian, RemovesAPeakAndKeepsARamp) {
  Rows16 ramp(6, std::vector<std::int16_t>(6));
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) ramp[i][j] = static_cast<std::int16_t>(i * 10 + j);
  ReliefRaster r = test::RasterOf(ramp);
  std::int32_t count = -1;
  ReliefMedianMemory(r, count, false);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(r.rows, ramp);

  Rows16 peak = Flat(5, 5, 7);
  peak[2][2] = 500;
  r = test::RasterOf(peak);
  ReliefMedianMemory(r, count, false);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(r.rows, Flat(5, 5, 7));

  Rows16 four = Flat(4, 5, 7);
  four[1][1] = 500;
  r = test::RasterOf(four);
  ReliefMedianMemory(r, count, false);
  EXPECT_EQ(r.rows, four);
}

TEST(ReliefBall, SmallBallTakesTheMeanOfEachPass) {
  // Ball radius 0.01 mm is below the 1 mm step: each pass sets the mean.
  std::vector<std::int16_t> up = {0, 0, 0}, cur = {0, 90, 30}, down = {0, 30, 0};
  ReliefBallFilterRow(up.data(), cur.data(), down.data(), 3, 1.0f, 0.01f, 0.1f);
  // Down the column: (0 + 30) / 2 = 15; along the row: (0 + 30) / 2 = 15; back: 15.
  EXPECT_EQ(cur, (std::vector<std::int16_t>{0, 15, 30}));
  std::vector<std::int16_t> gap = {0, 90, M};
  ReliefBallFilterRow(up.data(), gap.data(), down.data(), 3, 1.0f, 0.01f, 0.1f);
  EXPECT_EQ(gap[1], 15);  // only the column pass had all three heights
}

TEST(ReliefBall, LargeBallCutsAPeakToTheBallTop) {
  // Step 1 mm, ball radius 4 mm: a peak of 1 mm between two zeros is cut to
  // the top of the ball lying under the chord: 4 - sqrt(16 - 1) mm.
  std::vector<std::int16_t> up = {0, 1000, 0}, cur = {0, 1000, 0}, down = {0, 1000, 0};
  ReliefBallFilterRow(up.data(), cur.data(), down.data(), 3, 1.0f, 0.001f, 2.0f);
  EXPECT_NEAR(cur[1], 127, 1);
  TempProgramFolder folder;
  test::WriteRelief("TWO.HRL", Flat(2, 3, 0));
  EXPECT_FALSE(ReliefBallFilter("TWO.HRL", "NONE.HRL", 2.0f));
}

TEST(ReliefRecount, StoresTheRangeOfAllCells) {
  TempProgramFolder folder;
  ReliefRaster r = test::RasterOf({{4, 5}, {M, 9}});
  r.header.rawMin = 0;
  r.header.rawMax = 1;
  SaveRelief16(r, "R.HRL", false);
  ReliefRecountMinMax("R.HRL");
  ReliefHeader h;
  ReadReliefHeader("R.HRL", h);
  EXPECT_EQ(h.rawMin, M);
  EXPECT_EQ(h.rawMax, 9);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(ReliefSmoothFile, FloatReliefsAreRefinedAndSmoothedAsFloats) {
  TempProgramFolder folder;
  ReliefRaster raster = test::RasterOf(Flat(4, 5, 250), 0.2f, 0.01f);
  SaveRelief16AsSingle(raster, "S.TMR");
  // A flat float relief: its header range is empty, which the header repair
  // must not turn into 16-bit rows.
  ASSERT_TRUE(ReliefSmoothFile("S.TMR", "OUT.TMR", 7));
  ReliefRaster out;
  LoadReliefSingle("OUT.TMR", out);
  ASSERT_TRUE(out.hasRows());
  EXPECT_EQ(+out.header.rows, 8);
  EXPECT_EQ(+out.header.columns, 10);
  for (const auto& row : out.floatRows)
    for (float v : row) EXPECT_NEAR(v, 2.5f, 1e-5f);
  EXPECT_FALSE(ReliefFileExists("SRELAR1.BAK"));
}

}  // namespace
}  // namespace pelo
