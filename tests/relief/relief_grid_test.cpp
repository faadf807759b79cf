#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/world_view.h"
#include "relief/relief_grid.h"
#include "relief/relief_io.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Rows16;
using test::ServiceRecorder;
using test::TempProgramFolder;

constexpr std::int16_t M = kReliefNoHeight;

TEST(ReliefGrid, RowGapsOfAtMostTheDistanceAreInterpolated) {
  const struct {
    std::vector<std::int16_t> row, filled;
  } cases[] = {
      {{5, M, M, 11}, {5, 7, 9, 11}},
      {{5, M, M, M, 13}, {5, M, M, M, 13}},
      {{M, M, 4, M, 8}, {M, M, 4, 6, 8}},
      {{4, M, M}, {4, M, M}},
      {{0, M, 1}, {0, 0, 1}},  // 0.5 rounds to even
  };
  for (const auto& c : cases) {
    auto row = c.row;
    ReliefFillRowGapsInRow(row.data(), row.size(), 3);
    EXPECT_EQ(row, c.filled);
  }
}

TEST(ReliefGrid, BetweenRowsFillsInnerCellsInPlace) {
  ReliefGrid grid;
  static_cast<ReliefRaster&>(grid) = test::RasterOf({{1, 10, 20, 1}, {M, M, M, M}, {M, 30, M, 9}});
  ErrorState = 0;
  ReliefFillBetweenRows(grid);
  EXPECT_EQ(grid.rows[1], (std::vector<std::int16_t>{M, 20, M, M}));
}

TEST(ReliefGrid, CombineReplacesOrSubtractsAndRecountsTheRange) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  test::WriteRelief("RELAR0.TMR", {{0, 0, 0}, {0, 0, 0}});
  ReliefGrid grid;
  int counter = -5;
  ReliefGridAlloc(grid, counter);
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(grid.currentRow, grid.rows[0].data());
  EXPECT_EQ(HeightRowBuffer, grid.currentRow);
  int row = -1;
  ReliefGridSelectRow(grid, row, -3.0f);
  EXPECT_EQ(row, 0);
  ReliefGridSelectRow(grid, row, 99.0f);
  EXPECT_EQ(row, 1);
  grid.currentRow[2] = 100;  // grid row 1 is the file's row 0
  ReliefGridCombine(grid, 5);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{0, 0, -100}, {0, 0, 0}}));
  ReliefGridCommit(grid, counter, 0);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{0, 0, 100}, {0, 0, 0}}));
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  EXPECT_EQ(h.rawMin, 0);
  EXPECT_EQ(h.rawMax, 100);
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(HeightRowBuffer, nullptr);
  // The safety copy runs upwards from the y origin.
  EXPECT_EQ(test::ReadRows("ROSICH.TMR"), (Rows16{{M, M, M}, {M, M, 100}}));
}

TEST(ReliefGrid, SubtractionSaturatesAndKeepsMissingCells) {
  TempProgramFolder folder;
  test::WriteRelief("RELAR0.TMR", {{-30000, M, 5}});
  ReliefGrid grid;
  int counter;
  ReliefGridAlloc(grid, counter);
  grid.rows[0] = {10000, 7, -32766};
  ReliefGridCombine(grid, 5);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{-32766, M, 32767}}));
}

TEST(ReliefGrid, CurrentPathIsCutAt100000Records) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  std::vector<PathRecord> records(150000, PathRecord{kPathDraw, 1, 1, 0});
  records[0] = {kPathMove, -5, 2, 0};
  records[1] = {kPathDraw, 3, -4, -10000};
  records[120000] = {kPathDraw, 500, 500, 0};
  test::writeFileBytes("VekAR1.TMP", std::string(reinterpret_cast<const char*>(records.data()),
                                                 records.size() * sizeof(PathRecord)));
  std::vector<PathRecord> buffer;
  PathBounds2D bounds;
  int count = 0;
  LoadCurrentPathWithBounds(buffer, bounds, count);
  EXPECT_EQ(count, 100000);
  EXPECT_EQ(ServiceRecorder::messages, std::vector<std::string>{"M1097"});
  EXPECT_FLOAT_EQ(+bounds.min.x, -5.0f);
  EXPECT_FLOAT_EQ(+bounds.min.y, -4.0f);
  EXPECT_FLOAT_EQ(+bounds.max.x, 3.0f);
  EXPECT_EQ(buffer[1].type, kPathMove);
}

TEST(ReliefDrawSpan, RunsFromTheFirstToTheLastColumnInTheViewMapping) {
  test::HeadlessScreen screen;
  ReliefGrid grid;
  grid.header.xOrigin = 10;
  grid.header.xStep = 0.5f;
  WorldMinX = 5;
  ScaleX = 4;
  ViewRect.left = 20;
  // Column 2 lies at x 11 mm: (11 - 5) * 4 + 20 = 44; column 6 at 13 mm: 52.
  ReliefDrawSpan(grid, 2, 6, 100);
  const ColorRef back = screen.pixel(48, 101);
  EXPECT_EQ(screen.pixel(43, 100), back);
  EXPECT_NE(screen.pixel(44, 100), back);
  EXPECT_NE(screen.pixel(51, 100), back);
  EXPECT_EQ(screen.pixel(53, 100), back);
}

}  // namespace
}  // namespace pelo
