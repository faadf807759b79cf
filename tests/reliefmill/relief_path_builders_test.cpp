#include "reliefmill/relief_path_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;
const char* kOut = "VekAR1.TMP";

std::vector<PathRecord> Outline() {
  return test::ReadPathRecords(kOut);
}

// Every builder writes moves and lines with z 0, beginning with a move.
void ExpectPlainOutline(const std::vector<PathRecord>& r) {
  if (r.empty()) return;
  EXPECT_EQ(r[0].type, kPathMove);
  for (const PathRecord& p : r) {
    EXPECT_TRUE(p.type == kPathMove || p.type == kPathDraw) << int(p.type);
    EXPECT_EQ(float(p.z), 0.0f);
  }
}

void ExpectInside(const std::vector<PathRecord>& r, float x1, float y1, float x2, float y2) {
  for (const PathRecord& p : r) {
    EXPECT_GE(float(p.x), x1 - 1e-4);
    EXPECT_LE(float(p.x), x2 + 1e-4);
    EXPECT_GE(float(p.y), y1 - 1e-4);
    EXPECT_LE(float(p.y), y2 + 1e-4);
  }
}

class ReliefPathBuilders : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  void TearDown() override { OperationState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefPathBuilders, RowsFromTheTopFormOneZigzag) {
  LineRowBuilder('H', 'A', kOut, 0, 0, 20, 10, 3, 0);
  const auto r = Outline();
  ExpectPlainOutline(r);
  ASSERT_EQ(test::PathTypes(r), "11 10 10 10 10 10 10 10 ");
  const float ys[] = {10, 7, 4, 1};
  for (int k = 0; k < 4; ++k) {
    const bool right = k % 2 == 0;
    EXPECT_EQ(float(r[2 * k].y), ys[k]);
    EXPECT_EQ(float(r[2 * k + 1].y), ys[k]);
    EXPECT_EQ(float(r[2 * k].x), right ? 0 : 20);
    EXPECT_EQ(float(r[2 * k + 1].x), right ? 20 : 0);
  }
}

TEST_F(ReliefPathBuilders, SeparateRowsAndColumns) {
  LineRowBuilder('I', 'A', kOut, 0, 0, 20, 6, 3, 0);  // rows at 6, 3 and 0
  EXPECT_EQ(test::PathTypes(Outline()), "11 10 11 10 11 10 ");
  EXPECT_EQ(float(Outline().back().y), 0.0f);

  LineRowBuilder('W', 'A', kOut, 2, 0, 5, 8, 10, 0);  // d wider than the rectangle
  auto r = Outline();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(float(r[0].x), 2);
  EXPECT_EQ(float(r[0].y), 0);
  EXPECT_EQ(float(r[1].x), 2);
  EXPECT_EQ(float(r[1].y), 8);

  LineRowBuilder('V', 'A', kOut, 0, 0, 4, 8, 2, 0);  // columns at 0, 2, 4, one zigzag
  r = Outline();
  ExpectPlainOutline(r);
  ASSERT_EQ(test::PathTypes(r), "11 10 10 10 10 10 ");
  EXPECT_EQ(float(r[0].y), 8);
  EXPECT_EQ(float(r[2].x), 2);
  EXPECT_EQ(float(r[2].y), 0);
  EXPECT_EQ(float(r[5].x), 4);
  EXPECT_EQ(float(r[5].y), 0);
}

TEST_F(ReliefPathBuilders, EmptyLettersAndDegenerateInputCreateAnEmptyFile) {
  struct Case {
    char letter, side;
    float x2, y2, d;
  };
  const Case cases[] = {
      {'J', 'A', 20, 10, 1}, {'X', 'A', 20, 10, 1},   // letters without an outline
      {'R', 'I', 2, 10, 3},                           // narrower than d, inside out
      {'S', 'I', 20, 2, 3},                           // lower than d, inside out
      {'H', 'A', 20, 10, 0}, {'K', 'A', 20, 10, -1},  // no stepover
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + c.side);
    test::WritePathRecords(kOut, {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}});
    LineRowBuilder(c.letter, c.side, kOut, 0, 0, c.x2, c.y2, c.d, 0);
    EXPECT_TRUE(std::filesystem::exists(kOut));
    EXPECT_TRUE(Outline().empty());
  }
}

TEST_F(ReliefPathBuilders, RadialStarStepsByTheRoundedRayCount) {
  LineRowBuilder('M', 'A', kOut, 0, 0, 20, 10, 1, 0);  // rx 10, n = 63
  const auto r = Outline();
  ExpectPlainOutline(r);
  ASSERT_EQ(r.size(), 2u * 64);  // t = 2 pi down to 0
  EXPECT_EQ(test::PathTypes({r[0], r[1], r[2]}), "11 10 10 ");
  std::vector<double> angles;
  for (std::size_t k = 0; k < r.size(); ++k) {
    const bool edge = (k % 4 == 1) || (k % 4 == 2);
    if (!edge) {
      EXPECT_NEAR(+r[k].x, 10, 1e-4);
      EXPECT_NEAR(+r[k].y, 5, 1e-4);
      continue;
    }
    angles.push_back(std::atan2((float(r[k].y) - 5) / 5.0, (float(r[k].x) - 10) / 10.0));
  }
  for (std::size_t k = 1; k < angles.size(); ++k) {
    double step = angles[k - 1] - angles[k];
    if (step < 0) step += 2 * kPi;
    EXPECT_NEAR(step, 2 * kPi / 63, 1e-4);
  }
  LineRowBuilder('N', 'A', kOut, 0, 0, 20, 10, 1, 0);
  EXPECT_EQ(test::PathTypes({Outline()[0], Outline()[1], Outline()[2]}), "11 10 11 ");
}

// The angle of each point about the centre and its step to the next.
std::vector<double> AngleSteps(const std::vector<PathRecord>& r, double cx, double cy, double rx,
                               double ry) {
  std::vector<double> steps;
  for (std::size_t k = 1; k < r.size(); ++k) {
    const double a0 = std::atan2((r[k - 1].y - cy) / ry, (r[k - 1].x - cx) / rx);
    const double a1 = std::atan2((r[k].y - cy) / ry, (r[k].x - cx) / rx);
    double s = std::fabs(a1 - a0);
    if (s > kPi) s = 2 * kPi - s;
    steps.push_back(s);
  }
  return steps;
}

TEST_F(ReliefPathBuilders, EllipticSpiralAboutTheSnappedCentre) {
  // Centre (0.05, 20): the x within 0.1 of zero counts as 0.
  LineRowBuilder('K', 'A', kOut, -9.95f, 15, 10.05f, 25, 1, 0);
  auto r = Outline();
  ExpectPlainOutline(r);
  ASSERT_GT(r.size(), 100u);
  EXPECT_NEAR(+r[0].x, 10.0, 1e-4);  // the full outer ellipse starts at angle 0
  EXPECT_NEAR(+r[0].y, 20.0, 1e-4);
  EXPECT_NEAR(+r.back().x, 0.0, 0.6);
  EXPECT_NEAR(+r.back().y, 20.0, 0.6);
  for (double s : AngleSteps(r, 0, 20, 10, 5)) EXPECT_LE(s, 15 * kPi / 180 + 1e-4);

  const double ten = 10 * kPi / 180;
  LineRowBuilder('K', 'A', kOut, -10, 15, 10, 25, 1, static_cast<float>(ten));
  r = Outline();
  ASSERT_GT(r.size(), 10u);
  for (double s : AngleSteps(r, 0, 20, 10, 5)) EXPECT_NEAR(s, ten, 1e-3);

  // Inside out: from the middle to one closing turn at the outer radii.
  LineRowBuilder('K', 'I', kOut, -10, 15, 10, 25, 1, 0);
  r = Outline();
  ExpectPlainOutline(r);
  EXPECT_LT(std::hypot(float(r[0].x), float(r[0].y) - 20), 0.6);
  EXPECT_NEAR(std::hypot(r.back().x / 10, (r.back().y - 20) / 5), 1.0, 0.02);
}

TEST_F(ReliefPathBuilders, ClippedSpiralAndCirclesStayInTheRectangle) {
  for (const char side : {'A', 'I'}) {
    SCOPED_TRACE(side);
    LineRowBuilder('L', side, kOut, 0, 0, 30, 10, 1, 0);
    auto r = Outline();
    ExpectPlainOutline(r);
    ASSERT_FALSE(r.empty());
    ExpectInside(r, 0, 0, 30, 10);
    // The spiral leaves the short sides: it moves to where it comes back.
    int moves = 0;
    for (const PathRecord& p : r) moves += p.type == kPathMove;
    EXPECT_GT(moves, 3);

    RingBuilder('k', side, kOut, 0, 0, 30, 10, 2);
    r = Outline();
    ExpectPlainOutline(r);
    ASSERT_FALSE(r.empty());
    ExpectInside(r, 0, 0, 30, 10);
  }
}

TEST_F(ReliefPathBuilders, ConcentricRectanglesJoinIntoOnePath) {
  LineRowBuilder('R', 'A', kOut, 0, 0, 10, 10, 2, 0);
  auto r = Outline();
  ExpectPlainOutline(r);
  // Sides 10, 6, 2: three rectangles of four corners after the start.
  ASSERT_EQ(r.size(), 1u + 4 * 3);
  EXPECT_EQ(float(r[5].x), 2);
  EXPECT_EQ(float(r[5].y), 8);
  EXPECT_EQ(float(r.back().x), 4);
  EXPECT_EQ(float(r.back().y), 4);

  LineRowBuilder('R', 'I', kOut, 0, 0, 10, 10, 2, 0);
  r = Outline();
  ExpectPlainOutline(r);
  EXPECT_EQ(float(r[0].x), 4);  // m = 4
  EXPECT_EQ(float(r[0].y), 4);
  EXPECT_EQ(float(r.back().x), 10);  // the full rectangle last
  EXPECT_EQ(float(r.back().y), 0);
  ExpectInside(r, 0, 0, 10, 10);

  RingBuilder('t', 'A', kOut, 0, 0, 10, 10, 2);
  r = Outline();
  std::string closed;
  for (int k = 0; k < 3; ++k) closed += "11 10 10 10 10 ";  // sides 10, 6 and 2
  EXPECT_EQ(test::PathTypes(r), closed);
}

TEST_F(ReliefPathBuilders, GrowingClosedRectanglesEndOnTheWorkingRectangle) {
  // Inset 3.5, then 0.5; one more step would reach 2.5 beyond the edges.
  RingBuilder('t', 'I', kOut, 0, 0, 10, 10, 3);
  const auto r = Outline();
  ExpectPlainOutline(r);
  ASSERT_EQ(r.size(), 3u * 5);
  EXPECT_EQ(float(r[0].x), 3.5f);
  EXPECT_EQ(float(r[5].x), 0.5f);
  EXPECT_EQ(float(r[10].x), 0.0f);
  EXPECT_EQ(float(r[10].y), 10.0f);
  ExpectInside(r, 0, 0, 10, 10);
}

TEST_F(ReliefPathBuilders, RowPairsFromTheEdgesEndInTheMiddle) {
  LineRowBuilder('S', 'A', kOut, 0, 0, 10, 8, 2, 0);
  const auto r = Outline();
  ExpectPlainOutline(r);
  std::vector<float> ys;
  for (std::size_t k = 0; k < r.size(); k += 2) ys.push_back(float(r[k].y));
  EXPECT_EQ(ys, (std::vector<float>{8, 0, 6, 2, 4}));
}

TEST_F(ReliefPathBuilders, SlantedLinesCrossTheBoxWithAHalfLineLast) {
  ReliefBox box{};
  box.minX = 0, box.minY = 0, box.maxX = 10, box.maxY = 10;
  SlantedLineBuilder(true, box, 3);
  auto r = Outline();
  ExpectPlainOutline(r);
  // Lines from 10, 7 and 4 fall by 3; the one from 1 only reaches y 0 and
  // becomes the half line to the middle, which ends at -0.5: not drawn.
  ASSERT_EQ(test::PathTypes(r), "11 10 11 10 11 10 ");
  EXPECT_EQ(float(r[0].y), 10);
  EXPECT_EQ(float(r[1].y), 7);
  EXPECT_EQ(float(r[1].x), 10);

  SlantedLineBuilder(false, box, 4);
  r = Outline();
  // From 0 and 4; from 8 the half line to (5, 10) is not below 10.
  ASSERT_EQ(test::PathTypes(r), "11 10 11 10 ");
  SlantedLineBuilder(false, box, 3.5f);
  r = Outline();
  // From 0 and 3.5; from 7 the half line ends at (5, 8.75).
  ASSERT_EQ(test::PathTypes(r), "11 10 11 10 11 10 ");
  EXPECT_EQ(float(r[5].x), 5);
  EXPECT_EQ(float(r[5].y), 8.75f);
}

}  // namespace
}  // namespace pelo
