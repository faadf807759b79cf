/*
 * Checks the smoothing of point lists into denser curves, both through the call that takes a whole
 * polyline and through the step call that a caller feeds with a moving window of five points. The
 * whole-polyline call returns the first point followed by a fixed number of samples for each
 * stretch, the last sample of a stretch being the next input point. The step call leaves out the
 * first point and takes its height from an argument. The tests use these fixed positions to find
 * input points in the output.
 */
#include "vector/polyline_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace pelo {
namespace {

PathRecord P(float x, float y, float z = 0) {
  return PathRecord{kPathDraw, x, y, z};
}

// Runs the whole-polyline call and trims the buffer to the count it reports. The buffer has room
// for 80 samples a point, the most the function makes per stretch, and at least one point's worth
// for empty input.
std::vector<PathRecord> Smooth(const std::vector<PathRecord>& points, int samples) {
  std::vector<PathRecord> out(1 + 80 * std::max<size_t>(points.size(), 1));
  // Starts at -1 so that a count left unset cannot pass for an empty result.
  std::int16_t count = -1;
  SmoothPolylineBezier(points.data(), static_cast<std::int16_t>(points.size()),
                       static_cast<std::int16_t>(samples), count, out.data());
  out.resize(count);
  return out;
}

TEST(SmoothPolylineTest, OutputCountsAndEnds) {
  struct Case {
    int points, samples, records;
  } cases[] = {{5, 10, 41}, {3, 200, 161}, {4, 1, 4}, {1, 10, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    std::vector<PathRecord> pts;
    for (int i = 0; i < c.points; ++i) pts.push_back(P(i * 2.0f, (i % 2) * 1.5f, -i * 0.5f));
    auto out = Smooth(pts, c.samples);
    ASSERT_EQ(out.size(), size_t(c.records)) << c.points << " points, " << c.samples;
    // The first record is copied byte for byte and so keeps type kPathDraw, while the samples
    // after it become kPathDraw3D.
    EXPECT_EQ(std::memcmp(&out[0], &pts[0], sizeof(PathRecord)), 0);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i].type, kPathDraw3D);
  }
}

TEST(SmoothPolylineTest, PassesThroughEveryPointInSpace) {
  std::vector<PathRecord> pts = {P(0, 0, 0),   P(10, 2, -1), P(14, 9, -3),
                                 P(9, 15, -2), P(2, 12, 0),  P(0, 20, 1)};
  const int n = 12;
  auto out = Smooth(pts, n);
  ASSERT_EQ(out.size(), 1 + n * (pts.size() - 1));
  for (size_t k = 1; k < pts.size(); ++k) {
    // With 12 samples a stretch, input point k is output k * 12; point 2 is at index 24.
    const PathRecord& r = out[k * n];
    EXPECT_NEAR(+r.x, pts[k].x, 1e-4) << k;
    EXPECT_NEAR(+r.y, pts[k].y, 1e-4) << k;
    EXPECT_NEAR(+r.z, pts[k].z, 1e-4) << k;
  }
  // Smooth: no sample strays far from its stretch.
  for (size_t i = 1; i < out.size(); ++i)
    EXPECT_LT(std::hypot(out[i].x - out[i - 1].x, out[i].y - out[i - 1].y), 2.0) << i;
}

TEST(SmoothPolylineTest, CollinearPointsStayOnTheLine) {
  auto out = Smooth({P(0, 0), P(1, 1), P(5, 5), P(6, 6)}, 10);
  ASSERT_EQ(out.size(), 31u);
  for (const PathRecord& r : out) EXPECT_NEAR(+r.x, r.y, 1e-5);
  // The uneven spacing of 1, 4 and 1 could make a curve overshoot and turn back while still on the
  // line, so x must grow at every sample.
  for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(+out[i].x, +out[i - 1].x);
}

TEST(SmoothPolylineTest, StartFollowsTheInventedPoint) {
  // For (0,0), (1,1), (2,0) the Bezier point at t = 0.9 is (0.164, 0.27),
  // so the invented start point is (-0.164, -0.27) and the curve leaves
  // (0,0) steeper than its chord.
  auto out = Smooth({P(0, 0), P(1, 1), P(2, 0)}, 80);
  ASSERT_EQ(out.size(), 161u);
  // With 80 samples the first one is so near the start that its direction stands for the tangent:
  // about 58.7 degrees, against 45 for the chord.
  double angle = std::atan2(out[1].y, out[1].x) * 180 / std::numbers::pi;
  EXPECT_NEAR(angle, std::atan2(0.27, 0.164) * 180 / std::numbers::pi, 1.0);
  // The mirror image at the end.
  double end = std::atan2(out[159].y - 0.0, out[159].x - 2.0) * 180 / std::numbers::pi;
  EXPECT_NEAR(end, 180 - std::atan2(0.27, 0.164) * 180 / std::numbers::pi, 1.0);
}

TEST(SmoothPolylineTest, TwoPointsGiveBothPoints) {
  auto out = Smooth({P(1, 2, 3), P(4, 6, 3)}, 5);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(+out[0].x, 1);
  EXPECT_FLOAT_EQ(+out[5].x, 4);
  EXPECT_FLOAT_EQ(+out[5].y, 6);
  EXPECT_FLOAT_EQ(+out[5].z, 3);
  // The line from (1, 2) to (4, 6) rises 4 for every 3 across; at its end both sides are 12.
  for (const PathRecord& r : out) EXPECT_NEAR((r.x - 1) * 4, (r.y - 2) * 3, 1e-5);
}

TEST(SmoothPolylineTest, CoincidentPointsStayFinite) {
  // Repeated points make stretches of zero length, where dividing by a distance would give
  // infinities. They still get their 10 samples each, hence 41 records.
  auto out = Smooth({P(0, 0), P(3, 0), P(3, 0), P(3, 4), P(3, 4)}, 10);
  ASSERT_EQ(out.size(), 41u);
  for (const PathRecord& r : out) {
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
    EXPECT_LT(std::fabs(r.x) + std::fabs(r.y), 1e3);
  }
  EXPECT_FLOAT_EQ(+out[40].y, 4);
}

TEST(SmoothPolylineStepTest, FeedsAWindowInThePlane) {
  // The caller's own scheme: a start point mirrored through the first point.
  std::vector<PathRecord> pts = {P(0, 0), P(5, 1), P(9, 5), P(10, 10), P(8, 14)};
  SmoothingState s;
  s.samples = 8;
  s.q[0] = P(-5, -1);
  // The window is q[0]..q[4], and the stretch drawn runs from q[1] to q[2]. The fifth point is
  // filled in just before each step.
  for (int i = 1; i <= 3; ++i) s.q[i] = pts[i - 1];
  std::vector<PathRecord> out(200);
  SmoothPolylineStep(s, out.data(), kSmoothStart, 0, false);
  EXPECT_EQ(s.written, 0);
  std::vector<int> written;
  for (size_t next = 3; next <= pts.size(); ++next) {
    bool last = next == pts.size();
    // After the last real point comes its mirrored neighbour: (10, 10) through (8, 14) gives (6,
    // 18). This also keeps the index inside pts.
    s.q[4] = last ? P(6, 18) : pts[next];
    SmoothPolylineStep(s, out.data(), kSmoothNext, -2.5f, last);
    written.push_back(s.written);
    // Moving the window on is the caller's job; without it the next step would repeat the same
    // stretch.
    for (int i = 0; i < 4; ++i) s.q[i] = s.q[i + 1];
  }
  // Written counts one call only. The last call draws the two remaining stretches, hence 16, while
  // outPos adds up to 32.
  EXPECT_EQ(written, (std::vector<int>{8, 8, 16}));
  ASSERT_EQ(s.outPos, 32);
  for (int k = 1; k <= 4; ++k) {
    // One less than in the whole-polyline output because the start point is not written: point 1
    // is at index 7.
    EXPECT_NEAR(out[k * 8 - 1].x, pts[k].x, 1e-4) << k;
    EXPECT_NEAR(out[k * 8 - 1].y, pts[k].y, 1e-4) << k;
  }
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(out[i].type, kPathDraw);
    EXPECT_EQ(+out[i].z, -2.5f);
  }
}

}  // namespace
}  // namespace pelo
