/*
 * Compares the geometry routines with results that can be worked out by hand, within small
 * tolerances where floats round. The curve routines fill an array of records supplied by the
 * caller and report how many they wrote, and the tests look above all at that count and at the
 * last record. Arc density and spline steps come from global settings, so the tests that depend on
 * them use a fixture that fixes the values. The spline is built up in a context: control points
 * first, then the end points, which compute the curve.
 */
#include "platform/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;

PathRecord Pt(float x, float y, float z = 0) {
  return PathRecord{kPathDraw, x, y, z};
}

// Fixes the globals behind the point counts, since the expected numbers hold just for these
// values. SetUp runs before each test, so a test may change CurveSegments without affecting the
// next one.
class ArcSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ArcSmoothness = 26;
    ArcPointsMin = 3.8197186f;
    ArcPointsMax = 80.0f;
    CurveSegments = 10;
  }
};

using ArcTest = ArcSettings;

TEST_F(ArcTest, RecordCountFollowsDensity) {
  struct Case {
    float r, sweep;
    int records;
  } cases[] = {
      {10, 6.2831855f, 408},   // density 65, n = 408.4
      {300, 6.2831855f, 999},  // capped at 159 per radian, n = 999.0
      {10, 1.7f / 65, 2},      // n = 1.7: the midpoint and the end
      {10, 1.2f / 65, 1},      // n = 1.2: only the end
      {300, 4 * 6.2831855f, kMaxCurveRecords},
  };
  std::vector<PathRecord> out(kMaxCurveRecords + 8);
  for (const Case& c : cases) {
    std::int16_t count = -1;
    // The start point is (r, 0) at angle 0, which puts the centre at the origin, so the end is
    // simply r * cos and r * sin of the sweep. Four turns at 159 per radian would need about 3996
    // records and stop at kMaxCurveRecords.
    ArcToPathRecords(out.data(), count, c.r, 0, 0, c.r, c.r, 0, c.sweep);
    EXPECT_EQ(count, c.records) << "r " << c.r << " sweep " << c.sweep;
    // Centre (0, 0); the last record is the end of the sweep.
    double a = c.sweep;
    EXPECT_NEAR(out[count - 1].x, c.r * std::cos(a), 1e-3 * c.r);
    EXPECT_NEAR(out[count - 1].y, c.r * std::sin(a), 1e-3 * c.r);
  }
}

TEST_F(ArcTest, PointsLieOnTheArcInTheSweepDirection) {
  std::vector<PathRecord> out(kMaxCurveRecords);
  std::int16_t count = 0;
  float z;
  // This bit pattern is a NaN, which compares unequal even to itself, so the copies are checked
  // with memcmp.
  const std::uint32_t zBits = 0xFFFF1234u;  // z is copied bit for bit
  std::memcpy(&z, &zBits, 4);
  // Starts at (5, 2) at angle 0, so the centre is (-5, 2); clockwise.
  ArcToPathRecords(out.data(), count, 5, 2, z, 10, 10, 0, -kPi / 2);
  ASSERT_GT(count, 10);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(out[i].type, kPathDraw);
    EXPECT_EQ(std::memcmp(&out[i].z, &zBits, 4), 0);
    EXPECT_NEAR(std::hypot(out[i].x + 5, out[i].y - 2), 10, 1e-4);
    // A clockwise sweep from angle 0 stays below the centre line. The strict comparison also shows
    // that the start point itself is not among the records.
    EXPECT_LT(+out[i].y, 2);
  }
  EXPECT_NEAR(out[count - 1].x, -5, 1e-4);
  EXPECT_NEAR(out[count - 1].y, -8, 1e-4);

  std::int32_t countD = 0;
  ArcToPathRecordsD(out.data(), countD, 5, 2, 0, 10, 10, 0, -kPi / 2);
  EXPECT_EQ(countD, count);
}

TEST_F(ArcTest, EllipseFromBoxIsClosedAndInscribed) {
  PathBounds2D box{{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 40, 10}};
  std::vector<PathRecord> out(kMaxCurveRecords);
  std::int16_t count = 0;
  EllipseFromBox(box, out.data(), count);
  ASSERT_GT(count, 3);
  EXPECT_LE(count, kMaxCurveRecords);
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_EQ(out[count - 1].type, kPathDraw);
  // Compared exactly, not within a tolerance: the closing record must repeat the first point, or
  // the contour would keep a tiny gap.
  EXPECT_EQ(+out[count - 1].x, +out[0].x);
  EXPECT_EQ(+out[count - 1].y, +out[0].y);
  for (int i = 0; i < count; ++i) {
    double ex = (out[i].x - 20) / 20, ey = (out[i].y - 5) / 5;
    EXPECT_NEAR(ex * ex + ey * ey, 1, 1e-4);
  }
  // A large ellipse still fits the array with its closing record.
  PathBounds2D big{{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 600, 600}};
  EllipseFromBox(big, out.data(), count);
  // The radius of 300 reaches the density cap, so the 999 records of a full turn plus one more
  // make 1000.
  EXPECT_EQ(count, 1000);
}

TEST(CircleTest, ThroughThreePoints) {
  PathRecord c;
  // The result record carries the centre in x and y and the radius in z. All three points lie 5
  // away from (3, 4), and (3, 12) is 8 away, which leaves a distance of 3 to the circle.
  CircleThrough3Points(Pt(0, 0), Pt(8, 4), Pt(3, 9), c);
  EXPECT_EQ(c.type, kPathDraw);
  EXPECT_NEAR(+c.x, 3, 1e-5);
  EXPECT_NEAR(+c.y, 4, 1e-5);
  EXPECT_NEAR(+c.z, 5, 1e-5);
  EXPECT_NEAR(DistanceToCircle(c, Pt(3, 12)), 3, 1e-5);

  // Points on one line have no circle. The blank type is the sign to test for, and the radius
  // holds the fixed value 9999.999.
  CircleThrough3Points(Pt(0, 0), Pt(1, 1), Pt(2, 2), c);
  EXPECT_EQ(c.type, kPathBlank);
  EXPECT_EQ(+c.x, 0);
  EXPECT_EQ(+c.y, 0);
  EXPECT_EQ(+c.z, 9999.999f);

  // p1 shares its y with p2: it counts as 0.001 higher.
  CircleThrough3Points(Pt(0, 0), Pt(2, 0), Pt(1, 1), c);
  EXPECT_EQ(c.type, kPathDraw);
  EXPECT_NEAR(std::hypot(c.x - 0, c.y - 0.001), c.z, 1e-5);
  EXPECT_NEAR(std::hypot(c.x - 2, c.y - 0), c.z, 1e-3);
  EXPECT_NEAR(std::hypot(c.x - 1, c.y - 1), c.z, 1e-3);

  // Where 0.001 vanishes in the float, the raise still ends.
  CircleThrough3Points(Pt(0, 1e9f), Pt(2, 1e9f), Pt(1, 1e9f), c);
  CircleThrough3Points(Pt(0, HUGE_VALF), Pt(2, HUGE_VALF), Pt(1, 0), c);
}

TEST(AngleTest, AngleOnCircleAndRotation) {
  struct Case {
    float x, y, angle;
  } cases[] = {{1, 0, 0}, {0, 1, kPi / 2}, {-1, 0, kPi}, {0, -1, 3 * kPi / 2}, {2, -0.0001f, 0}};
  for (const Case& c : cases) {
    float a = -1;
    AngleOnCircle(a, c.x, c.y, 0, 1, 0);
    // The last case is outside the circle and below the centre: 2 pi - 0.
    float want = c.x == 2 ? 2 * kPi : c.angle;
    EXPECT_NEAR(a, want, 1e-5) << c.x << "," << c.y;
  }

  PathRecord centre = Pt(0, 0);
  float x = 1, y = 0;
  RotatePointAbout(x, y, centre, kPi / 2);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, 1, 1e-6);
  x = -3, y = 0;  // dx < 0 takes the half turn
  RotatePointAbout(x, y, centre, kPi / 2);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, -3, 1e-6);
  // A point on the centre has no direction to turn from and must come back unchanged.
  x = 0, y = 0;
  RotatePointAbout(x, y, centre, 1.0f);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  float px, py;
  ArcStepPoint(px, py, 10, 0, 10, 0, kPi / 2);  // centre (0, 0)
  EXPECT_NEAR(px, 0, 1e-5);
  EXPECT_NEAR(py, 10, 1e-5);
  ArcPointAtAngle(px, py, 10, 0, 10, 0, kPi);
  EXPECT_NEAR(px, -10, 1e-5);
  EXPECT_NEAR(py, 0, 1e-5);
}

TEST(PointTest, DistancesOffsetsAndTests) {
  // Only x and y count: the z values 7 and -7 differ, yet the distance is that of the 3-4-5
  // triangle.
  EXPECT_FLOAT_EQ(PointDistance(Pt(0, 0, 7), Pt(3, 4, -7)), 5);
  EXPECT_TRUE(PointsCoincide(Pt(1, 1), Pt(1.0005f, 1)));
  EXPECT_FALSE(PointsCoincide2(PathRecord2D{kPathDraw, 1, 1}, Pt(1.002f, 1)));

  PathRecord m = Pt(0, 0, 42);
  m.type = kPathMove;
  // Sets the type to a draw and fills x and y but leaves z alone, so the caller's 42 survives.
  MidPoint(Pt(0, 0), Pt(4, 2), m);
  EXPECT_EQ(m.type, kPathDraw);
  EXPECT_EQ(+m.x, 2);
  EXPECT_EQ(+m.y, 1);
  EXPECT_EQ(+m.z, 42);

  float dx, dy;
  // The offset points to the left of the direction of travel: going along +x with distance 2 gives
  // (0, 2). Two equal points have no direction and give (0, 0).
  PerpendicularOffset(dx, dy, 0, 0, 10, 0, 2);
  EXPECT_FLOAT_EQ(dx, 0);
  EXPECT_FLOAT_EQ(dy, 2);
  PerpendicularOffset(dx, dy, 3, 3, 3, 3, 2);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);

  struct Break {
    PathRecord a, b, c;
    float limit;
    bool sharp;
  } breaks[] = {
      {Pt(0, 0), Pt(1, 1), Pt(2, 2), 4.0f, false},    // straight on gives 4
      {Pt(0, 0), Pt(1, 0), Pt(0, 0), 0.0001f, true},  // exact return gives 0
      {Pt(0, 0), Pt(0, 0), Pt(1, 0), 4.0f, false},    // zero-length segment
      {Pt(0, 0), Pt(1, 0), Pt(12, 0), 0.0f, true},    // one 11 times the other
      {Pt(0, 0), Pt(1, 0), Pt(1, 1), 1.9f, false},    // right angle gives 2
      {Pt(0, 0), Pt(1, 0), Pt(1, 1), 2.1f, true},
  };
  // The measure is 2 + 2 * cos of the turn, so 4 is straight on, 2 a right angle and 0 a full
  // return, and a value below the limit is a break. Two cases bypass it: a zero-length segment is
  // no break even at limit 4, and lengths 1 and 11 are a break even at limit 0.
  for (const Break& b : breaks)
    EXPECT_EQ(IsBreakPoint(b.a, b.b, b.c, b.limit), b.sharp) << b.c.x << "," << b.c.y;

  // The rise must exceed five times the distance in the plane: 5 * 0.1 = 0.5 is below 1, while 5 *
  // 0.3 = 1.5 is not.
  EXPECT_TRUE(IsSteepRiseMove(Pt(0.1f, 0, 1), Pt(0, 0, 0)));   // rise 1 over 0.1
  EXPECT_FALSE(IsSteepRiseMove(Pt(0.3f, 0, 1), Pt(0, 0, 0)));  // needs more than 1.5
  EXPECT_FALSE(IsSteepRiseMove(Pt(0, 0, 0.0005f), Pt(0, 0, 0)));
  EXPECT_FALSE(IsSteepRiseMove(Pt(0, 0, -1), Pt(0, 0, -5)));  // ends below 0.001

  EXPECT_EQ(TanOrZero(0), 0);
  EXPECT_NEAR(TanOrZero(kPi / 4), 1, 1e-6);
  float a = 1, b = 2;
  SwapSingles(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(RoundTest, RoundToDecimalsTiesToEven) {
  struct Case {
    float v;
    int kind;
    float want;
  } cases[] = {{1.25f, 1, 1.2f},        {7.6f, 0, 8},       {2.5f, 0, 2},        {3.5f, 7, 4},
               {-1.23456f, 3, -1.235f}, {0.125f, 2, 0.12f}, {1.000004f, 5, 1.0f}};
  // A tie goes to the even digit, so 1.25 becomes 1.2 and 2.5 becomes 2. Kind 7 rounds to whole
  // numbers like kind 0.
  for (const Case& c : cases) {
    float v = c.v;
    RoundToDecimals(v, c.kind);
    EXPECT_FLOAT_EQ(v, c.want) << c.v << " kind " << c.kind;
  }
}

TEST(ToolWidthTest, CuttingRadiusAtDepth) {
  struct Case {
    float depth, tip, angle, ball, shank;
    float width;
    bool capped;
    const char* what;
  } cases[] = {
      {1, 0.1f, 30, 0, 3, static_cast<float>(0.1f + std::tan(kPi / 6)), false, "V cutter"},
      {10, 0.1f, 30, 0, 3, 3, true, "V cutter up to its shank"},
      {-2, 0.5f, 0, 0, 3, 0.5f, false, "negative depth counts as 0"},
      {0.5f, 0, 0, 2, 2, std::sqrt(4.0f - 1.5f * 1.5f), false, "ball, within the rounding"},
      {3, 0, 0, 2, 2, 2, false, "ball below its rounding"},
      // The corner arc ends at 80 degrees, at height (1 - cos 80) * 0.5.
      {2, 0.2f, 10, 0.5f, 1,
       float(0.2 + std::sin(80 * kPi / 180) * 0.5 +
             std::tan(10 * kPi / 180) * (2 - (1 - std::cos(80 * kPi / 180)) * 0.5)),
       false, "corner radius and flank"},
  };
  for (const Case& c : cases) {
    ToolRecord tool{};
    tool.PlungeDepth = c.depth;
    tool.TipRadius = c.tip;
    tool.FlankAngle = c.angle;
    tool.BallRadius = c.ball;
    tool.ShankRadius = c.shank;
    // Neither 0 nor 1, so a call that forgets to write the flag is noticed.
    tool.WidthCapped = 7;
    // The V cutter at depth 1 gives 0.1 + tan 30 = 0.677. At depth 10 the same sum is about 5.87,
    // beyond the shank, so the result is 3 and the flag is set. The ball at depth 0.5 gives sqrt(4
    // - 1.5 * 1.5), about 1.323.
    float w = ToolWidthAtDepth(tool);
    EXPECT_NEAR(w, c.width, 1e-5) << c.what;
    EXPECT_EQ(tool.WidthCapped, c.capped ? 1 : 0) << c.what;
    EXPECT_GE(+tool.PlungeDepth, 0) << c.what;
  }
  ToolRecord v{};
  v.PlungeDepth = 1;
  v.TipRadius = 0.1f;
  v.FlankAngle = 30;
  v.ShankRadius = 3;
  float w = ToolWidthAtDepth(v);
  RoundToDecimals(w, 3);
  EXPECT_FLOAT_EQ(w, 0.677f);
}

TEST(BezierTest, CurvesEndAtTheirLastPoint) {
  PathRecord out[kMaxCurveRecords + 1];
  std::int16_t count = -1;
  // Ten steps write t = 0.1 to 1.0 and leave out the start point. Index 4 is t = 0.5, where y is
  // (0 + 3 + 3 + 0) / 8 = 0.75.
  CubicBezierToPathRecords(Pt(0, 0), Pt(0, 1), Pt(1, 1), Pt(1, 0), 10, out, count);
  ASSERT_EQ(count, 10);
  EXPECT_FLOAT_EQ(+out[9].x, 1);
  EXPECT_FLOAT_EQ(+out[9].y, 0);
  EXPECT_FLOAT_EQ(+out[4].x, 0.5f);  // t = 0.5 is the symmetric top
  EXPECT_FLOAT_EQ(+out[4].y, 0.75f);
  CubicBezierToPathRecords(Pt(0, 0), Pt(0, 1), Pt(1, 1), Pt(1, 0), 0, out, count);
  EXPECT_EQ(count, 0);
  CubicBezierToPathRecords(Pt(0, 0), Pt(0, 1), Pt(1, 1), Pt(1, 0), 5000, out, count);
  EXPECT_EQ(count, kMaxCurveRecords);

  // The argument order differs from the cubic call: the count comes before the array and the
  // number of steps comes last.
  QuadraticBezierToPathRecords(Pt(0, 0), Pt(1, 2), Pt(2, 0), count, out, 4);
  ASSERT_EQ(count, 4);
  EXPECT_FLOAT_EQ(+out[1].x, 1);  // t = 0.5
  EXPECT_FLOAT_EQ(+out[1].y, 1);
  EXPECT_FLOAT_EQ(+out[3].x, 2);
}

using SplineTest = ArcSettings;

TEST_F(SplineTest, PointCountsByNumberOfPoints) {
  struct Case {
    int controls, points;
  } cases[] = {{0, 1}, {1, 10}, {2, 20}, {3, 30}, {4, 30}, {5, 30}, {6, 30}, {7, 0}};
  for (const Case& c : cases) {
    auto ctx = std::make_unique<SplineContext>();
    for (int i = 0; i < c.controls; ++i) SplineAddControlPoint(*ctx, Pt(i + 1, (i % 2) * 3));
    SplineAddEndPoint(*ctx, Pt(0, 0), Pt(20, 5));
    EXPECT_EQ(ctx->outCount, c.points) << c.controls << " control points";
    // The end point closes the curve and leaves one entry, so the same context can take the next
    // curve.
    EXPECT_EQ(ctx->entries, 1);
    if (c.points > 0) {
      EXPECT_EQ(+ctx->out[c.points - 1].x, 20);
      EXPECT_EQ(+ctx->out[c.points - 1].y, 5);
    }
  }
}

TEST_F(SplineTest, ClampedBSplineReproducesALine) {
  // Control points at the knot averages of order 4 make x(t) = t.
  auto ctx = std::make_unique<SplineContext>();
  const float xs[] = {1.0f / 3, 1, 2, 8.0f / 3};
  for (float x : xs) SplineAddControlPoint(*ctx, Pt(x, 2 * x));
  // Four control points and two end points span the parameter from 0 to 3, and 30 records make
  // steps of 0.1.
  SplineAddEndPoint(*ctx, Pt(0, 0), Pt(3, 6));
  ASSERT_EQ(ctx->outCount, 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_NEAR(+ctx->out[i].x, (i + 1) * 0.1, 1e-5) << i;
    EXPECT_NEAR(+ctx->out[i].y, 2 * ctx->out[i].x, 1e-5) << i;
    EXPECT_EQ(ctx->out[i].type, kPathDraw);
  }
}

TEST_F(SplineTest, TooManyControlPointsAreDropped) {
  auto ctx = std::make_unique<SplineContext>();
  for (int i = 0; i < 15; ++i) SplineAddControlPoint(*ctx, Pt(i, 0));
  // Points past the limit are dropped without an error, and the curve then comes out empty instead
  // of being drawn from a part of its points.
  EXPECT_LE(ctx->entries, 11);
  SplineAddEndPoint(*ctx, Pt(0, 0), Pt(1, 1));
  EXPECT_EQ(ctx->outCount, 0);  // more points than any curve takes
  // A large segment count fits the output.
  CurveSegments = 255;
  for (int i = 0; i < 4; ++i) SplineAddControlPoint(*ctx, Pt(i, 1));
  SplineAddEndPoint(*ctx, Pt(0, 0), Pt(9, 9));
  // Three spans of 255 steps give 765 records. It also shows that the context is usable again
  // after the rejected curve.
  EXPECT_EQ(ctx->outCount, 765);
}

}  // namespace
}  // namespace pelo
