#include "machine/arc_point_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/plane_geometry.h"
#include "toolpath/arc_fitting.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;

PathRecord Feed(double x, double y, float z = 1.0f) {
  return PathRecord{kPathDraw3D, static_cast<float>(x), static_cast<float>(y), z};
}

TEST(ArcThroughThreePoints, CentreRadiusAndTurn) {
  const PathRecord a = Feed(10, 0), b = Feed(10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)),
                   c = Feed(0, 10);
  FittedArc ccw = ArcThroughThreePoints(a, b, c);
  EXPECT_NEAR(ccw.CentreX, 0, 1e-3);
  EXPECT_NEAR(ccw.CentreY, 0, 1e-3);
  EXPECT_NEAR(ccw.Radius, 10, 1e-3);
  EXPECT_NEAR(ccw.Sweep, kPi / 2, 1e-3);
  EXPECT_EQ(ccw.Ccw, 1.0f);
  FittedArc cw = ArcThroughThreePoints(c, b, a);
  EXPECT_NEAR(cw.Sweep, -kPi / 2, 1e-3);
  EXPECT_NEAR(cw.Start, kPi / 2, 1e-3);
  EXPECT_EQ(cw.Ccw, 0.0f);
  // Points on one line: no arc.
  FittedArc line = ArcThroughThreePoints(Feed(0, 0), Feed(1, 1), Feed(2, 2));
  EXPECT_FLOAT_EQ(line.Radius, 9999.99f);
  EXPECT_EQ(line.Sweep, 0.0f);
  // Equal heights of A and C are moved apart, not divided by.
  FittedArc flat = ArcThroughThreePoints(Feed(-10, 0), Feed(0, 10), Feed(10, 0));
  EXPECT_NEAR(flat.Radius, 10, 1e-3);
  EXPECT_NEAR(flat.Sweep, -kPi, 1e-3);
}

TEST(ArcReferencePoint, WhereTheBisectorCrossesTheRun) {
  const std::vector<PathRecord> run = {Feed(0, 0), Feed(4, 3), Feed(8, 3), Feed(10, 0)};
  const PathRecord r = ArcReferencePoint(run.data(), run.size());
  EXPECT_FLOAT_EQ(r.x, 5);
  EXPECT_FLOAT_EQ(r.y, 3);
  // A closed run has no bisector: its middle point.
  const std::vector<PathRecord> closed = {Feed(0, 0), Feed(1, 0), Feed(1, 1), Feed(0, 0)};
  EXPECT_FLOAT_EQ(ArcReferencePoint(closed.data(), closed.size()).y, 1);
}

// The vhf test of a run written the plain way: DistanceToCircle, the step
// factor of the radius, no shortcut.
bool ReferenceFits(const std::vector<PathRecord>& p, float tolerance) {
  const std::size_t n = p.size();
  PathRecord circle;
  CircleThrough3Points(p[0], ArcReferencePoint(p.data(), n), p[n - 1], circle);
  if (n > 3)
    for (std::size_t k = 1; k < n; ++k)
      if (!(DistanceToCircle(circle, p[k]) < tolerance)) return false;
  const float factor = ArcFitStepFactor(circle.z);
  for (std::size_t k = 1; k < n; ++k) {
    PathRecord mid = p[k];
    mid.x = static_cast<float>((double(p[k - 1].x) + p[k].x) / 2);
    mid.y = static_cast<float>((double(p[k - 1].y) + p[k].y) / 2);
    if (!(DistanceToCircle(circle, mid) / factor < tolerance)) return false;
  }
  return true;
}

TEST(ArcBufferFits, TheStepFactorTestDecidesAsThePlainOne) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int fits = 0, misses = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const double radius = std::pow(10.0, unit(random) * 4.0 - 1.0);  // 0.1 .. 1000
    const double step = 0.02 + unit(random) * 0.3;                   // radians
    const int n = 3 + static_cast<int>(unit(random) * 20);
    // Noise of about the tolerance puts many points near its edge.
    const double noise = unit(random) * 0.03;
    std::vector<PathRecord> run;
    for (int k = 0; k < n; ++k) {
      const double a = k * step, r = radius + noise * (unit(random) - 0.5);
      run.push_back(Feed(100 + r * std::cos(a), 50 + r * std::sin(a)));
    }
    ArcPointBuffer b;
    ArcBufferStart(b, 0.01f, ArcFitCheck::StepFactor);
    b.Points = run;
    const bool expected = ReferenceFits(run, 0.01f);
    EXPECT_EQ(ArcBufferFits(b, run.size()), expected) << trial;
    (expected ? fits : misses) += 1;
  }
  EXPECT_GT(fits, 200);
  EXPECT_GT(misses, 200);
}

// The buffer tests a growing run from what it kept of the shorter one; every
// prefix must still be decided as the plain test decides it, also where the
// noise puts later points just outside the band.
TEST(ArcBufferFits, AGrowingRunIsDecidedAsEachOfItsPrefixes) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int longFits = 0, misses = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const double radius = std::pow(10.0, unit(random) * 4.0 - 1.0);
    const double step = (0.002 + unit(random) * 0.05) / std::max(1.0, radius / 10.0);
    const double noise = unit(random) < 0.5 ? 0.0 : unit(random) * 0.02;
    // A drift of the radius along the run moves the circle a little more
    // with every point.
    const double drift = unit(random) < 0.5 ? 0.0 : unit(random) * 1e-4;
    std::vector<PathRecord> run;
    ArcPointBuffer b;
    ArcBufferStart(b, 0.01f, ArcFitCheck::StepFactor);
    for (int k = 0; k < 150; ++k) {
      const double a = k * step, r = radius + k * drift + noise * (unit(random) - 0.5);
      run.push_back(Feed(100 + r * std::cos(a), 50 + r * std::sin(a)));
      b.Points = run;
      b.ChordPrev = 0.0f;  // the half-circle test is not the one asked here
      if (run.size() < 3) continue;
      const bool expected = ReferenceFits(run, 0.01f);
      ASSERT_EQ(ArcBufferFits(b, run.size()), expected) << trial << " " << run.size();
      if (!expected) {
        ++misses;
        break;
      }
      longFits += run.size() == 150;
    }
  }
  EXPECT_GT(longFits, 100);
  EXPECT_GT(misses, 100);
}

struct Recorder final : ArcPointSink {
  std::vector<PathRecord> lines;
  std::vector<FittedArc> arcs;
  std::vector<PathRecord> arcEnds;
  void line(const PathRecord& p, bool) override { lines.push_back(p); }
  void arc(const FittedArc& a, const PathRecord& end) override {
    arcs.push_back(a);
    arcEnds.push_back(end);
  }
};

TEST(ArcPointBuffer, AFullCircleBecomesArcsOfAtMostHalfACircle) {
  for (ArcFitCheck check : {ArcFitCheck::Refined, ArcFitCheck::StepFactor}) {
    ArcPointBuffer b;
    ArcBufferStart(b, 0.01f, check);
    Recorder out;
    ArcBufferAdd(b, PathRecord{kPathMove, 15, 10, -1}, out);
    for (int a = 0; a <= 360; a += 2)
      ArcBufferAdd(b, Feed(10 + 5 * std::cos(a * kPi / 180), 10 + 5 * std::sin(a * kPi / 180)),
                   out);
    ArcBufferFlushPending(b, out);
    EXPECT_EQ(b.PointCount, 0);
    ASSERT_GE(out.arcs.size(), 2u);
    EXPECT_LE(out.arcs.size(), 3u);
    double swept = 0;
    for (const FittedArc& a : out.arcs) {
      EXPECT_LE(std::fabs(a.Sweep), kPi + 0.1);
      EXPECT_NEAR(a.Radius, 5, 0.01);
      swept += a.Sweep;
    }
    EXPECT_NEAR(swept, 2 * kPi, 0.1);
    EXPECT_NEAR(out.arcEnds.back().x, 15, 1e-4);
    EXPECT_NEAR(out.arcEnds.back().y, 10, 1e-4);
    // The rapid and the plunge of the first feed point are the only lines.
    EXPECT_EQ(out.lines.size(), 2u);
  }
}

TEST(ArcPointBuffer, PointsOnATinyCircleAllGoOutAsLines) {
  ArcPointBuffer b;
  ArcBufferStart(b, 0.01f, ArcFitCheck::StepFactor);
  Recorder out;
  // Every 40 degrees on a circle of radius 0.01 mm.
  std::vector<PathRecord> run;
  for (int a = 0; a <= 120; a += 40)
    run.push_back(Feed(0.01 * std::cos(a * kPi / 180), 0.01 * std::sin(a * kPi / 180)));
  for (const PathRecord& p : run) ArcBufferAdd(b, p, out);
  ArcBufferFlushPending(b, out);
  ASSERT_TRUE(out.arcs.empty());
  // The last point too: nothing of the run is lost.
  ASSERT_FALSE(out.lines.empty());
  EXPECT_FLOAT_EQ(out.lines.back().x, run.back().x);
  EXPECT_FLOAT_EQ(out.lines.back().y, run.back().y);
}

}  // namespace
}  // namespace pelo
