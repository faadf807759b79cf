#include "reliefmill/vector_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Line;
using test::Move;
using test::Point;

// A relief held in memory: rows[g][c] with g the file row (0 the top).
struct GridRelief {
  ReliefHeader header{};
  std::vector<std::vector<std::int16_t>> rows;
  int reads = 0;

  GridRelief(std::vector<std::vector<std::int16_t>> r, float step, float zStep)
      : rows(std::move(r)) {
    std::int16_t lo = 32767, hi = -32767;
    for (const auto& row : rows)
      for (std::int16_t h : row)
        if (h != kReliefNoHeight) lo = std::min(lo, h), hi = std::max(hi, h);
    ReliefHeaderInit(header, static_cast<std::uint16_t>(rows.size()),
                     static_cast<std::uint16_t>(rows[0].size()), lo, hi, step, step, zStep, 0, 0, 0,
                     "Test");
  }
  ReliefDepthSampler sampler() {
    return ReliefDepthSampler(header, [this](int g, std::int16_t* out) {
      ++reads;
      std::copy(rows[static_cast<std::size_t>(g)].begin(), rows[static_cast<std::size_t>(g)].end(),
                out);
      return true;
    });
  }
};

TEST(ReliefDepthSampler, DepthIsTheBilinearDistanceBelowTheHighestPoint) {
  // Four rows of three columns at 1 mm, z step 0.01: file row 0 is the top.
  GridRelief relief({{400, 400, 400}, {100, 300, 300}, {0, 200, 200}, {0, 0, 0}}, 1, 0.01f);
  auto s = relief.sampler();
  // y = 1.5 lies between file rows 2 (y 1) and 1 (y 2); x = 0.5 between
  // columns 0 and 1: raw (0 + 200 + 100 + 300) / 4 = 150.
  EXPECT_NEAR(s.depthAt(0.5f, 1.5f), (400 - 150) * 0.01f, 1e-5);
  EXPECT_NEAR(s.depthAt(1, 2), (400 - 300) * 0.01f, 1e-5);
  struct Outside {
    float x, y;
  };
  // The last column, the top row (g = 0), left of and below the relief.
  for (const Outside& o : {Outside{2, 1}, Outside{2.5f, 1}, Outside{1, 3}, Outside{1, 3.5f},
                           Outside{-0.5f, 1}, Outside{1, -0.5f}, Outside{7, 1}})
    EXPECT_EQ(s.depthAt(o.x, o.y), 0) << o.x << " " << o.y;
}

TEST(ReliefDepthSampler, OneRowUpOrDownReadsOneNewRow) {
  std::vector<std::vector<std::int16_t>> rows(6, std::vector<std::int16_t>(4, 0));
  GridRelief relief(rows, 1, 0.01f);
  auto s = relief.sampler();
  s.depthAt(1, 2.5f);  // g = 3: rows 2 and 3
  EXPECT_EQ(relief.reads, 2);
  s.depthAt(2, 2.2f);  // the same rows
  EXPECT_EQ(relief.reads, 2);
  s.depthAt(1, 3.5f);  // one row up
  EXPECT_EQ(relief.reads, 3);
  s.depthAt(1, 2.5f);  // and down again
  EXPECT_EQ(relief.reads, 4);
  s.depthAt(1, 0.5f);  // a jump of two rows reads both
  EXPECT_EQ(relief.reads, 6);
  EXPECT_EQ(s.rowsRead(), 6);
}

TEST(ReliefDepthSampler, ACellWithoutHeightIsNeverDeeperThanTheLowestPresentCell) {
  // The relief spans 100 to 300 raw; the missing cell would read as a depth
  // of (300 + 32767) x 0.01 = 330 mm.
  GridRelief relief({{300, 300, 300}, {300, kReliefNoHeight, 300}, {100, 300, 300}}, 1, 0.01f);
  auto s = relief.sampler();
  EXPECT_NEAR(s.depthAt(1, 1), (300 - 100) * 0.01f, 1e-5);
  for (float x = 0; x < 2; x += 0.25f)
    for (float y = 0; y < 2; y += 0.25f) EXPECT_LE(s.depthAt(x, y), 2.0f + 1e-5f);
}

std::vector<PathRecord> Project(GridRelief& relief, const std::vector<PathRecord>& source,
                                float depth, float& zMax) {
  auto s = relief.sampler();
  std::vector<PathRecord> out;
  zMax = 0;
  ProjectRecords(source, s, relief.header.xStep, relief.header.yStep, depth, out, zMax);
  return out;
}

TEST(ProjectRecords, AStraightLineOverAFlatReliefKeepsItsTwoEndPoints) {
  GridRelief flat(std::vector<std::vector<std::int16_t>>(50, std::vector<std::int16_t>(50, 700)),
                  0.1f, 0.01f);
  float zMax = 0;
  const auto out = Project(flat, {Move(0.5f, 1), Line(4.5f, 1)}, 0.3f, zMax);
  ASSERT_EQ(test::PathTypes(out), "11 12 12 ");
  EXPECT_EQ(+out[0].z, 0);
  EXPECT_FLOAT_EQ(out[1].x, 0.5f);
  EXPECT_FLOAT_EQ(out[2].x, 4.5f);
  EXPECT_FLOAT_EQ(out[1].z, 0.3f);
  EXPECT_FLOAT_EQ(out[2].z, 0.3f);
  EXPECT_FLOAT_EQ(zMax, 0.3f);
}

TEST(ProjectRecords, ALineAcrossAStepGetsAPointWhereverTheDepthChanges) {
  // Cells of 0.1 mm, 2 mm high left of x = 5 and 0 from there on.
  std::vector<std::vector<std::int16_t>> rows(30, std::vector<std::int16_t>(100));
  for (auto& row : rows)
    for (int c = 0; c < 100; ++c) row[static_cast<std::size_t>(c)] = c < 50 ? 2000 : 0;
  GridRelief step(rows, 0.1f, 0.001f);
  float zMax = 0;
  const auto out = Project(step, {Move(1, 1), Line(9, 1)}, 0.5f, zMax);
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_FLOAT_EQ(out[1].z, 0.5f);        // on the top
  EXPECT_FLOAT_EQ(out.back().x, 9);       // the end point
  EXPECT_NEAR(out.back().z, 2.5f, 1e-4);  // 2 mm down plus the depth
  EXPECT_NEAR(zMax, 2.5f, 1e-4);
  // The 8 mm are cut into 79 steps of a little more than one cell. Every
  // point between the ends lies at the step, within one step to either side:
  // the last one on the top, those over the step's cell, the first one at
  // the bottom.
  ASSERT_LE(out.size(), 7u);
  for (std::size_t i = 2; i + 1 < out.size(); ++i) {
    EXPECT_GE(+out[i].x, 4.8f) << i;
    EXPECT_LE(+out[i].x, 5.1f) << i;
    EXPECT_GT(+out[i].z, out[i - 1].z - 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(out[2].z, 0.5f);
  EXPECT_LT(+out[2].x, 4.9f);
  EXPECT_NEAR(out[out.size() - 2].z, 2.5f, 1e-4);
  EXPECT_GT(+out[out.size() - 2].x, 5.0f);
  EXPECT_GT(out[3].z, 0.5f);
  EXPECT_LT(out[3].z, 2.5f);
}

TEST(ProjectRecords, ToolRecordsDrawsAndThreeDPointsAsThePathAsks) {
  GridRelief flat(std::vector<std::vector<std::int16_t>>(20, std::vector<std::int16_t>(20, 100)), 1,
                  0.01f);
  float zMax = 0;
  const auto out = Project(flat,
                           {PathRecord{kPathTool155, 40, 7, 8}, Move(2, 2), Line(2, 5),
                            PathRecord{kPathTool156, 1, 1.25f, 3}, Move(5, 5), Line(6, 5),
                            Move(8, 8), Point(8, 8, 0.7f), PathRecord{kPathPen, 3, 0, 0}},
                           0.4f, zMax);
  ASSERT_EQ(test::PathTypes(out), "155 11 12 12 156 11 12 12 11 12 128 ");
  EXPECT_EQ(+out[0].x, kProjectionOperationCode);
  EXPECT_EQ(+out[0].y, 7);  // the rest of the 155 record stays
  EXPECT_FLOAT_EQ(out[2].z, 0.4f);
  EXPECT_FLOAT_EQ(out[3].z, 0.4f);
  EXPECT_EQ(+out[4].y, 1.25f);  // written unchanged
  EXPECT_FLOAT_EQ(out[6].z, 1.25f);
  EXPECT_FLOAT_EQ(out[7].z, 1.25f);
  // A 3D point on its move point: the relief's depth plus its own z.
  EXPECT_FLOAT_EQ(out[9].z, 0.7f);
  EXPECT_FLOAT_EQ(zMax, 1.25f);
}

TEST(ProjectRecords, AThreeDLineRampsFromItsMovePoint) {
  GridRelief flat(std::vector<std::vector<std::int16_t>>(20, std::vector<std::int16_t>(20, 100)), 1,
                  0.01f);
  float zMax = 0;
  const auto out = Project(flat, {Move(1, 1), Point(5, 1, 2)}, 0.4f, zMax);
  ASSERT_EQ(test::PathTypes(out), "11 12 12 12 12 12 ");
  EXPECT_FLOAT_EQ(out[1].z, 0);  // the start point takes no z of the record
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i + 1)].z, i * 0.5f);
}

TEST(DrawingPlacement, ScaleStretchShiftAndCentre) {
  const std::vector<PathRecord> start{PathRecord{kPathBoundsMin, 2, 4, 6}, Move(2, 4), Line(6, 8),
                                      Point(2, 2, 4), PathRecord{kPathArc, 3, 1, 1}};
  auto scaled = start;
  ScaleDrawingRecords(scaled, -50);
  EXPECT_EQ(+scaled[0].z, 3);  // bounds scale in z too
  EXPECT_EQ(+scaled[1].x, 1);
  EXPECT_EQ(+scaled[2].y, 4);
  EXPECT_EQ(+scaled[2].z, 0);
  EXPECT_EQ(scaled[3].z, 2);
  EXPECT_EQ(+scaled[4].x, 3);  // an arc is left alone

  EXPECT_EQ(ClampStretchFactor(5000), 1000);
  EXPECT_EQ(ClampStretchFactor(-2), 0.001f);
  EXPECT_EQ(ClampStretchFactor(1), 1);
  auto stretched = start;
  StretchDrawingRecords(stretched, 2, 0.5f);
  EXPECT_EQ(+stretched[0].x, 2);
  EXPECT_EQ(+stretched[2].x, 12);
  EXPECT_EQ(+stretched[2].y, 4);
  EXPECT_EQ(stretched[3].x, 4);

  auto shifted = start;
  ShiftDrawingRecords(shifted, 10, -1);
  EXPECT_EQ(+shifted[0].x, 2);  // bounds stay
  EXPECT_EQ(+shifted[1].x, 12);
  EXPECT_EQ(+shifted[4].y, 0);

  PathBounds drawing{{kPathBoundsMin, 0, 0, 0}, {kPathBoundsMax, 10, 20, 0}};
  ReliefBox relief{10, -5, -10, 0, 0, 15.0005f, 30, 0};
  float dx = 0, dy = 0;
  EXPECT_FALSE(ProjectionCentreShift(drawing, relief, dx, dy));
  relief.maxX = 17;
  EXPECT_TRUE(ProjectionCentreShift(drawing, relief, dx, dy));
  EXPECT_FLOAT_EQ(dx, 1);
  EXPECT_FLOAT_EQ(dy, 0);
}

class ProjectionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ErrorState = OperationState = 0;
    test::WriteSurface16("RELAR0.TMR", 41, 41, 0.25f,
                         [](double x, double) { return x < 5 ? 3.0 : 1.0; });
    settings_.Real17 = settings_.Real21 = 0.25f;
  }
  void TearDown() override {
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
  }
  test::TempProgramFolder folder_;
  ParReliefProjection settings_{};
};

TEST_F(ProjectionFiles, PointsAreAppendedAndTheStoredDepthBoundsZMax) {
  test::WritePathRecords("PLayer0.TMP", {PathRecord{kPathHeader6, 0, 0, 0}});
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(8, 1)});
  bool abort = true;
  settings_.ReliefDepth = 0;
  EXPECT_NEAR(ProjectVectorsOntoRelief(settings_, "VekAR2.TMP", "PLayer0.TMP", abort, 0.2f, false),
              2.2f, 1e-4);
  EXPECT_FALSE(abort);
  const auto out = test::ReadPathRecords("PLayer0.TMP");
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[0].type, kPathHeader6);
  EXPECT_EQ(out[1].type, kPathMove);
  EXPECT_NEAR(out[2].z, 0.2f, 1e-5);
  EXPECT_NEAR(out.back().z, 2.2f, 1e-4);
  settings_.ReliefDepth = 9;
  EXPECT_EQ(ProjectVectorsOntoRelief(settings_, "VekAR2.TMP", "PLayer0.TMP", abort, 0.2f, false),
            9);
}

TEST_F(ProjectionFiles, EscKeepsWhatWasWrittenSoFar) {
  std::vector<PathRecord> many;
  for (int i = 0; i < 1500; ++i) many.push_back(i % 2 ? Line(6, 1 + i * 0.001f) : Move(1, 1));
  test::WritePathRecords("VekAR2.TMP", many);
  static int asked;
  asked = 0;
  ScopedEscAbortCheck esc{[] {
    ++asked;
    return true;
  }};
  bool abort = false;
  ProjectVectorsOntoRelief(settings_, "VekAR2.TMP", "PLayer0.TMP", abort, 0.1f, false);
  EXPECT_TRUE(abort);
  EXPECT_EQ(asked, 1);
  const auto out = test::ReadPathRecords("PLayer0.TMP");
  // The first block of 1000 records holds 500 of the 750 contours, which
  // all give the same points.
  bool unused = false;
  {
    ScopedEscAbortCheck never{[] { return false; }};
    ProjectVectorsOntoRelief(settings_, "VekAR2.TMP", "Whole.TMP", unused, 0.1f, false);
  }
  EXPECT_EQ(out.size() * 3, test::ReadPathRecords("Whole.TMP").size() * 2);
}

TEST_F(ProjectionFiles, EmptyingTheLayersAndTheDrawingTest) {
  test::WritePathRecords("PLayer0.TMP", {Move(1, 1)});
  test::WritePathRecords("PLayer15.TMP", {Move(1, 1)});
  EmptyLayerFiles();
  EXPECT_TRUE(test::ReadPathRecords("PLayer0.TMP").empty());
  EXPECT_TRUE(test::ReadPathRecords("PLayer15.TMP").empty());
  EXPECT_FALSE(std::ifstream("PLayer3.TMP").good());  // not created
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(2, 2)});
  EXPECT_FALSE(VectorFileNotEmpty());  // 26 bytes
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(2, 2), Line(3, 3)});
  EXPECT_TRUE(VectorFileNotEmpty());
}

}  // namespace
}  // namespace pelo
