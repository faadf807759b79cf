/*
 * Measures the XY box around a block of path records and checks which record types count. The
 * fixed-buffer form reports a block that is too long in OperationState, so the fixture clears it
 * around each test. That form also changes some draws in the caller's records into moves.
 */
#include "platform/record_block_extents.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/error_state.h"

namespace pelo {
namespace {

class RecordBlockExtents : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  void TearDown() override { OperationState = 0; }
};

TEST_F(RecordBlockExtents, PathPointsWidenTheBoxAndTaggedDrawsBecomeMoves) {
  // The first four records give x from -2 to 5 and y from -3 to 9, while the pen and tool records
  // far outside are skipped. A draw with z -10000 becomes a move, one with -9999.5 stays a draw.
  std::vector<PathRecord> r = {
      {kPathMove, 1, 2, 0},      {kPathDraw, 5, -3, 0},       {kPathDraw3D, -2, 4, -1},
      {kPathRapid3D, 3, 9, 0},   {kPathPen, 100, 100, 0},     {kPathTool156, -50, -50, 0},
      {kPathDraw, 0, 0, -10000}, {kPathDraw, 0, 0, -9999.5f},
  };
  PathBounds2D box;
  GetRecordBlockExtents2D(r.data(), static_cast<std::int32_t>(r.size()), box);
  EXPECT_EQ(float(box.min.x), -2);
  EXPECT_EQ(float(box.min.y), -3);
  EXPECT_EQ(float(box.max.x), 5);
  EXPECT_EQ(float(box.max.y), 9);
  EXPECT_EQ(r[6].type, kPathMove);
  EXPECT_EQ(r[7].type, kPathDraw);
  EXPECT_EQ(OperationState, 0);
}

TEST_F(RecordBlockExtents, SmallAndFixedBufferLimits) {
  std::vector<PathRecord> r(1, PathRecord{kPathMove, 1, 2, 0});
  PathBounds2D box;
  GetRecordBlockExtents2D(r.data(), 1, box);  // fewer than 2: the start values
  EXPECT_EQ(float(box.min.x), 100000);
  EXPECT_EQ(float(box.max.y), -100000);

  r.assign(100000, PathRecord{kPathDraw, 1, 2, 0});
  r.back().x = 7;
  // Starts at zero so that a scan would show: had the refused block been read, max.x would be 7.
  PathBounds2D untouched{{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 0, 0}};
  GetRecordBlockExtents2D(r.data(), 100000, untouched);
  EXPECT_EQ(OperationState, 1101);
  EXPECT_EQ(float(untouched.max.x), 0);

  // The growable form has no such limit.
  OperationState = 0;
  // The 50000 added records alone have x 9, so a maximum of 9 proves that the tail was read.
  r.resize(150000, PathRecord{kPathDraw, 9, 2, 0});
  RecordBlockExtents2D(r.data(), r.size(), box);
  EXPECT_EQ(float(box.max.x), 9);
  EXPECT_EQ(float(box.min.x), 1);
  EXPECT_EQ(OperationState, 0);
}

}  // namespace
}  // namespace pelo
