/*
 * Checks the geometry that ComputeToolProfile derives from a tool record and a pixel box, without
 * drawing anything. The result holds the outline in the tool's own units, the same outline in
 * pixels, and the heights of the pass lines. It also carries a corrected copy of the tool, so the
 * tests look both at that copy and at the caller's record.
 */
#include "toolpath/tool_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace pelo {
namespace {

constexpr int kX1 = 100, kY1 = 50, kX2 = 260, kY2 = 290;

// The defaults are set first, so fields without a parameter here keep them, such as the feed.
ToolRecord Tool(float tip, float flank, float ball, float shank, float plunge = 0, float step = 0) {
  ToolRecord t{};
  InitToolRecord(t, 0);
  t.TipRadius = tip;
  t.FlankAngle = flank;
  t.BallRadius = ball;
  t.ShankRadius = shank;
  t.PlungeDepth = plunge;
  t.StepDepth = step;
  return t;
}

// The right half of the outline: the points up to the far shank point.
std::vector<ProfilePoint> RightSide(const ToolProfile& p) {
  // The outline starts at the tip, climbs the right side and comes back down the left, so its
  // first half is the right side.
  return {p.points.begin(), p.points.begin() + static_cast<long>(p.points.size() / 2)};
}

TEST(ToolProfile, WithoutShankOnlyTheBoxIsDrawn) {
  // A shank radius of 0 means there is no cutter, even though the tip has a radius of 1.
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, Tool(1, 0, 0, 0, 2), 0);
  EXPECT_FALSE(p.hasCutter);
  EXPECT_TRUE(p.points.empty());
  EXPECT_TRUE(p.pixels.empty());
}

TEST(ToolProfile, ACylinderIsARectangleStandingOnTheBaseline) {
  // Tip and shank are both 3 with a flank angle of 0, so the outline is 6 wide and has only two
  // heights: 0 at the tip and 1000 at the shank's end.
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, Tool(3, 0, 0, 3), 0);
  ASSERT_TRUE(p.hasCutter);
  double minX = 0, maxX = 0;
  for (const ProfilePoint& q : p.points) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    EXPECT_TRUE(q.z == 0.0 || q.z == 1000.0) << q.z;
  }
  EXPECT_DOUBLE_EQ(maxX - minX, 6.0);
  EXPECT_EQ(p.yb, kY2 - 10);
  for (const ProfilePixel& px : p.pixels) EXPECT_TRUE(px.y == p.yb || px.y == p.yt) << px.y;
  // The outline closes on the axis at the baseline.
  EXPECT_EQ(+p.pixels.front().x, p.xc);
  EXPECT_EQ(+p.pixels.back().x, p.xc);
}

TEST(ToolProfile, ABallCutterDrawsSixteenArcPointsASide) {
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, Tool(0, 0, 2, 2), 0);
  const std::vector<ProfilePoint> right = RightSide(p);
  // The tip, 16 arc points, the flank point and the shank.
  ASSERT_EQ(right.size(), 19u);
  for (int k = 1; k <= 16; ++k) {
    // The arc advances in steps of 0.1 radian up to 1.5. A sixteenth step would reach 1.6 and pass
    // the quarter circle, so the last point is put at pi / 2, where x and z are both 2.
    const double t = k < 16 ? 0.1 * k : std::numbers::pi / 2;
    EXPECT_NEAR(+right[k].x, 2 * std::sin(t), 1e-9) << k;
    EXPECT_NEAR(+right[k].z, 2 - 2 * std::cos(t), 1e-9) << k;
  }
  EXPECT_DOUBLE_EQ(+right.back().z, 1000.0);
  // The left side mirrors the right one, from the top back to the tip.
  for (std::size_t i = 0; i < right.size(); ++i) {
    EXPECT_DOUBLE_EQ(p.points[p.points.size() - 1 - i].x, -right[i].x);
    EXPECT_DOUBLE_EQ(p.points[p.points.size() - 1 - i].z, +right[i].z);
  }
}

TEST(ToolProfile, AVCutterReachesItsShankWhereTheFlankSays) {
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, Tool(0.1f, 30, 0, 2), 0);
  const std::vector<ProfilePoint> right = RightSide(p);
  ASSERT_EQ(right.size(), 4u);
  EXPECT_NEAR(+right[1].x, 0.1, 1e-6);
  const double deg = std::numbers::pi / 180;
  EXPECT_DOUBLE_EQ(+right[2].x, 2.0);
  // The flank angle is measured from the axis. Widening from radius 0.1 to 2 at 30 degrees takes a
  // height of 1.9 / tan 30, about 3.29.
  EXPECT_NEAR(+right[2].z, std::cos(30 * deg) * 1.9 / std::sin(30 * deg), 1e-6);
}

TEST(ToolProfile, PassLinesOnlyInModeTwoAndAboveTheBaseline) {
  struct Case {
    float plunge, step;
    int mode;
    std::vector<double> heights;
  };
  // Heights are counted up from the full depth: depth 3 with step 1 leaves lines at 2 and 1. A
  // step of 3 would end on the baseline and one of 4 below it, so neither gives a line, and a step
  // of 0 gives none either.
  const Case cases[] = {
      {3, 1, 2, {2, 1}}, {3, 1, 0, {}}, {3, 3, 2, {}}, {3, 4, 2, {}}, {3, 0, 2, {}},
  };
  for (const Case& c : cases) {
    const ToolProfile p =
        ComputeToolProfile(kX1, kY1, kX2, kY2, Tool(1, 0, 0, 2, c.plunge, c.step), c.mode);
    ASSERT_EQ(p.passLines.size(), c.heights.size()) << c.plunge << " " << c.step << " " << c.mode;
    for (std::size_t i = 0; i < c.heights.size(); ++i)
      EXPECT_EQ(p.passLines[i], p.yb - static_cast<int>(std::nearbyint(c.heights[i] * p.scale)));
  }
}

TEST(ToolProfile, TheCallersRecordIsNeverChanged) {
  ToolRecord t = Tool(0, 45, 0, 2, -1);
  t.FeedXY = std::nanf("");
  const ToolRecord before = t;
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, t, 2);
  // Comparing bytes is needed here because a NaN is never equal to itself, so comparing the feed
  // as a number would fail even when it is unchanged.
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
  // The copy the panel works on has its negative depth and its NaN made good.
  EXPECT_EQ(+p.tool.PlungeDepth, 0.0f);
  EXPECT_EQ(+p.tool.FeedXY, 2.0f);
  EXPECT_EQ(+p.tool.WidthCapped, 0);
}

TEST(ToolProfile, ValuesThatAreNotNumbersStillGiveAnOutline) {
  // The tip is NaN and the flank infinite, but the shank of 2 still makes a cutter, and each of
  // its pixels has to lie within the box.
  ToolRecord t = Tool(std::nanf(""), std::numeric_limits<float>::infinity(), 0, 2, 1);
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, t, 0);
  ASSERT_TRUE(p.hasCutter);
  for (const ProfilePixel& px : p.pixels) {
    EXPECT_GE(+px.x, kX1);
    EXPECT_LE(+px.x, kX2);
    EXPECT_GE(+px.y, p.yt);
    EXPECT_LE(+px.y, p.yb);
  }
}

}  // namespace
}  // namespace pelo
