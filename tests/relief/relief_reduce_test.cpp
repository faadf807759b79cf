/*
 * Reduces a working relief to a coarser grid, by percentage, by target step or by factor, and
 * checks the header, the range and the undo copy afterwards. Each test writes RELAR0.TMR into a
 * temporary folder, calls one reduction and reads the file again. A reduction that is refused or
 * fails must leave the file byte for byte as it was.
 */
#include <gtest/gtest.h>

#include "relief/relief_io.h"
#include "relief/relief_reduce.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;
using test::TempProgramFolder;

constexpr std::int16_t M = kReliefNoHeight;

void WriteWork(std::size_t rows, std::size_t columns, float step) {
  Rows16 cells(rows, std::vector<std::int16_t>(columns));
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < columns; ++j) cells[i][j] = static_cast<std::int16_t>(i + j);
  // Heights rise by 1 per row and column, so the relief is never flat.
  test::WriteRelief("RELAR0.TMR", cells, step);
}

TEST(ReliefReduce, ByPercentHalvesTheGridAndKeepsTheSize) {
  TempProgramFolder folder;
  WriteWork(100, 200, 0.1f);
  ReliefReduceByPercentValue(50);
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  EXPECT_EQ(h.rows, 50);
  // Half the columns at twice the step keep the width: 200 * 0.1 and 100 * 0.2 are both 20 mm.
  EXPECT_EQ(h.columns, 100);
  EXPECT_FLOAT_EQ(h.xStep, 0.2f);
  EXPECT_FLOAT_EQ(h.yStep, 0.2f);
  EXPECT_TRUE(ReliefFileHasData("RELAR0.BAK"));
}

TEST(ReliefReduce, ToStepIgnoresSteps0Point5PercentCoarserOrLess) {
  for (float step : {0.1f, 0.1004f}) {
    // A fresh folder for each step, so a backup from one pass cannot show up in the next.
    TempProgramFolder folder;
    WriteWork(3, 301, 0.1f);
    const std::string before = test::readFileBytes("RELAR0.TMR");
    // 0.1004 is 0.4 percent coarser than 0.1 and falls under the limit.
    ReliefReduceToStepValue(step);
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before) << step;
    EXPECT_FALSE(ReliefFileExists("RELAR0.BAK")) << step;
  }
  TempProgramFolder folder;
  WriteWork(3, 301, 0.1f);
  ReliefReduceToStepValue(0.3f);
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  // A step of 0.3 is three times as coarse: 301 / 3 leaves 100 whole columns.
  EXPECT_EQ(h.columns, 100);
}

TEST(ReliefReduce, RecountsTheRangeWithMissingHeights) {
  TempProgramFolder folder;
  Rows16 cells(10, std::vector<std::int16_t>(8, 50));
  cells[0][0] = M;
  cells[0][1] = M;
  cells[6][6] = 900;  // rows 0, 2, 3, 6 and 7 are kept
  ReliefRaster r = test::RasterOf(cells);
  // The stored range is wrong on purpose; the right one after the reduction can only come from
  // counting the cells.
  r.header.rawMin = 0;
  r.header.rawMax = 0;
  SaveRelief16(r, "RELAR0.TMR", false);
  ASSERT_TRUE(ReliefReduce(0.5f));
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  // A missing height that is kept counts as the minimum here.
  EXPECT_EQ(h.rawMin, M);
  EXPECT_EQ(h.rawMax, 900);
}

TEST(ReliefReduce, FailureLeavesTheWorkingRelief) {
  TempProgramFolder folder;
  WriteWork(3, 20, 0.1f);  // too small a file for the grid loader
  const std::string before = test::readFileBytes("RELAR0.TMR");
  EXPECT_FALSE(ReliefReduce(0.5f));
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
}

}  // namespace
}  // namespace pelo
