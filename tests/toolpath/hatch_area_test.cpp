/*
 * Each test writes contours of 2D records to a source file, lets HatchArea fill them with parallel
 * lines and reads the resulting moves and draws back. The Hatch helper does this round for nearly
 * all tests and returns the error code, the output and the updated parameters. The expected
 * positions come from simple shapes, so the place of the first line, the spacing, the margin and
 * the last line can be calculated. Further tests cover linking, turned lines, large sources, a
 * stop by Esc and malformed input.
 */
#include "platform/cancel.h"
#include "toolpath/hatch_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/file_slots.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using P = PathRecord2D;

P M(float x, float y) {
  return P{kPathMove, x, y};
}
P D(float x, float y) {
  return P{kPathDraw, x, y};
}

// A nonzero cut removes that many bytes from the end, which leaves an incomplete last record. It
// must not exceed the size of the data.
void Write2D(const std::string& name, const std::vector<P>& r, std::size_t cut = 0) {
  std::string bytes(r.size() * sizeof(P), '\0');
  if (!r.empty()) std::memcpy(bytes.data(), r.data(), bytes.size());
  bytes.resize(bytes.size() - cut);
  test::writeFileBytes(name, bytes);
}

// The division rounds down, so an incomplete record at the end is ignored.
std::vector<P> Read2D(const std::string& name) {
  const std::string bytes = test::readFileBytes(name);
  std::vector<P> r(bytes.size() / sizeof(P));
  if (!r.empty()) std::memcpy(r.data(), bytes.data(), r.size() * sizeof(P));
  return r;
}

// A closed counterclockwise contour of five records, provided that x0 < x1 and y0 < y1.
std::vector<P> Square(float x0, float y0, float x1, float y1) {
  return {M(x0, y0), D(x1, y0), D(x1, y1), D(x0, y1), D(x0, y0)};
}

// Fields not set here are zero, which means no linking and lines in alternating directions. The
// bounds are taken from the source file.
HatchParameters Params(float spacing, float margin, float angle = 0) {
  HatchParameters p{};
  p.spacing = spacing;
  p.margin = margin;
  p.angle = angle;
  p.boundsFromFile = 1;
  return p;
}

// The error starts at 99 so that a run which never sets it is noticed. A missing output file gives
// an empty list. The parameters are passed by reference because HatchArea writes the bounds it
// found into them, and the source file stays behind for tests that look at it afterwards.
std::uint8_t Hatch(const std::vector<P>& source, HatchParameters& p, std::vector<P>& out) {
  Write2D("SRC.H2R", source);
  std::uint8_t error = 99;
  HatchArea("SRC.H2R", "OUT.H2R", -1, error, p);
  out = FileExistsEx("OUT.H2R") ? Read2D("OUT.H2R") : std::vector<P>{};
  return error;
}

TEST(HatchArea, SquareGivesAlternatingStretchesInsideTheMargin) {
  test::TempProgramFolder folder;
  HatchParameters p = Params(1, 0.5f);
  std::vector<P> out;
  ASSERT_EQ(Hatch(Square(0, 0, 10, 10), p, out), kHatchOk);
  // Bounds taken from the file are widened by 0.01 on each side, so 0 to 10 becomes -0.01 to
  // 10.01. The first line lies 0.125 below the top, at 9.885.
  EXPECT_FLOAT_EQ(float(p.minX), -0.01f);
  EXPECT_FLOAT_EQ(float(p.maxY), 10.01f);
  ASSERT_EQ(out.size(), 22u);  // 9.885 down to 0.885, and one last line at 0.115
  for (std::size_t k = 0; k < out.size(); k += 2) {
    // k / 2 is the number of the line. Even lines run from 0.5 to 9.5 and odd ones back, both ends
    // being 0.5 inside the square. The last line is left out of the check on y because it does not
    // follow the spacing.
    const bool forward = (k / 2) % 2 == 0;
    EXPECT_EQ(out[k].type, kPathMove);
    EXPECT_EQ(out[k + 1].type, kPathDraw);
    EXPECT_NEAR(float(out[k].x), forward ? 0.5 : 9.5, 1e-5);
    EXPECT_NEAR(float(out[k + 1].x), forward ? 9.5 : 0.5, 1e-5);
    EXPECT_EQ(float(out[k].y), float(out[k + 1].y));
    if (k < 20) {
      EXPECT_NEAR(float(out[k].y), 9.885 - double(k / 2), 1e-4);
    }
  }
  EXPECT_NEAR(float(out[20].y), 0.115, 1e-4);

  // One way: every line from left to right.
  p = Params(1, 0.5f);
  p.oneWay = 1;
  ASSERT_EQ(Hatch(Square(0, 0, 10, 10), p, out), kHatchOk);
  for (std::size_t k = 0; k < out.size(); k += 2) EXPECT_LT(float(out[k].x), float(out[k + 1].x));
}

TEST(HatchArea, ErrorsStopBeforeTheScan) {
  // An angle of 6.3 is just over a full turn of about 6.2832, and a spacing of 0 is reported with
  // the same code as a bad angle. The last case sets fixed bounds from 0 to 10, which the contour
  // passes by 0.02.
  struct Case {
    const char* what;
    std::vector<P> source;
    HatchParameters p;
    std::uint8_t error;
  } cases[] = {
      {"empty source", {}, Params(1, 0.5f), kHatchEmptySource},
      {"angle 6.3", Square(0, 0, 10, 10), Params(1, 0.5f, 6.3f), kHatchAngleOutOfRange},
      {"angle -6.3", Square(0, 0, 10, 10), Params(1, 0.5f, -6.3f), kHatchAngleOutOfRange},
      {"no spacing", Square(0, 0, 10, 10), Params(0, 0.5f), kHatchAngleOutOfRange},
      {"far too many lines",
       {M(0, 0), D(1, 0), D(1, 1e30f), D(0, 0)},
       Params(1, 0.5f),
       kHatchBandsTooSmall},
      {"beyond the boundary", Square(0, 0, 10.02f, 10),
       HatchParameters{0, 10, 10, 0, 1, 0.5f, 0, 0, 0, 0, 0}, kHatchOutsideBoundary},
  };
  for (Case& c : cases) {
    // A new folder for every case, so an output file found below can only come from this case.
    test::TempProgramFolder folder;
    std::vector<P> out;
    EXPECT_EQ(Hatch(c.source, c.p, out), c.error) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    EXPECT_FALSE(FileExistsEx("OUT.H2R")) << c.what;
  }
}

TEST(HatchArea, ScanLineThroughAVertexIsMovedDown) {
  test::TempProgramFolder folder;
  const float top = 10.01f - 0.125f;  // the first line
  HatchParameters p = Params(1, 0.5f);
  std::vector<P> out;
  // The vertex (5, top) lies exactly on the first line at 9.885, where counting crossings would be
  // ambiguous. The line moves down by 0.05 to 9.835, and the next one follows at 8.835.
  ASSERT_EQ(Hatch({M(0, 0), D(10, 0), D(10, 10), D(5, top), D(0, 10), D(0, 0)}, p, out), kHatchOk);
  ASSERT_FALSE(out.empty());
  EXPECT_NEAR(float(out[0].y), top - 0.05, 1e-5);
  // The lines after it keep the spacing from the moved line.
  EXPECT_NEAR(float(out[2].y), top - 1.05, 1e-4);
}

TEST(HatchArea, BoundaryModeClearsAroundTheContour) {
  test::TempProgramFolder folder;
  HatchParameters p{0, 10, 10, 0, 1, 0.25f, 0, 0, 0, 0, 0};
  std::vector<P> out;
  ASSERT_EQ(Hatch(Square(3, 3, 7, 7), p, out), kHatchOk);
  // The first line has no crossings: bound to bound.
  ASSERT_GE(out.size(), 2u);
  // The margin of 0.25 applies to the contour and not to the bounds, so a line that misses the
  // contour runs the full way from 0 to 10.
  EXPECT_NEAR(float(out[0].x), 0, 1e-6);
  EXPECT_NEAR(float(out[1].x), 10, 1e-6);
  bool sawSplit = false;
  for (std::size_t k = 0; k + 3 < out.size(); k += 2)
    if (out[k].y == out[k + 2].y) {
      // The two stretches of a line that passes the contour, sweeping back.
      sawSplit = true;
      // The first stretch of a split line ends at the contour. Coming from the right it stops at 7
      // + 0.25, coming from the left at 3 - 0.25.
      EXPECT_NEAR(float(out[k + 1].x), float(out[k].x) > 5 ? 7.25 : 2.75, 1e-5);
    }
  EXPECT_TRUE(sawSplit);
}

TEST(HatchArea, TurnedLinesComeBackRotatedAndTheSourceStaysTurned) {
  test::TempProgramFolder folder;
  const float quarter = 1.5707963f;
  HatchParameters p = Params(1, 0.5f, quarter);
  std::vector<P> out;
  // The source is turned by minus the angle, scanned with horizontal lines, and the result is
  // turned back. A quarter turn therefore gives vertical lines, again from 0.5 to 9.5.
  ASSERT_EQ(Hatch(Square(0, 0, 10, 10), p, out), kHatchOk);
  ASSERT_FALSE(out.empty());
  for (std::size_t k = 0; k < out.size(); k += 2) {
    EXPECT_NEAR(float(out[k].x), float(out[k + 1].x), 1e-4);  // vertical lines
    EXPECT_NEAR(std::min(float(out[k].y), float(out[k + 1].y)), 0.5, 1e-3);
    EXPECT_NEAR(std::max(float(out[k].y), float(out[k + 1].y)), 9.5, 1e-3);
  }
  // The turned contour is written over the source file, so a caller that still needs the original
  // must keep a copy.
  const auto turned = Read2D("SRC.H2R");
  ASSERT_EQ(turned.size(), 5u);
  EXPECT_NEAR(float(turned[1].x), 0, 1e-4);  // (10, 0) turned by -90 degrees
  EXPECT_NEAR(float(turned[1].y), -10, 1e-4);
}

// The sign of side tells on which side of the line p-q the point r lies. Two segments cross when
// each has the ends of the other on opposite sides: (0, 5)-(10, 5) against (4, 4)-(4, 6) gives the
// products -100 and -96. Segments that only touch or lie on one line give 0 and do not count.
bool SegmentsCross(P a, P b, P c, P d) {
  auto side = [](P p, P q, P r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

TEST(HatchArea, LinkingNeverCrossesAnIsland) {
  test::TempProgramFolder folder;
  std::vector<P> source = Square(0, 0, 10, 10);
  const std::vector<P> island = Square(4, 4, 6, 6);
  source.insert(source.end(), island.begin(), island.end());
  HatchParameters p = Params(1, 0.25f);
  p.link = 1;
  std::vector<P> out;
  ASSERT_EQ(Hatch(source, p, out), kHatchOk);
  int moves = 0;
  // Each draw is tested against the four edges of the island, whether it is a hatch stretch or a
  // link. It starts at the record before it, so the output has to begin with a move.
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (out[k].type == kPathMove) {
      ++moves;
      continue;
    }
    for (std::size_t e = 1; e < island.size(); ++e)
      EXPECT_FALSE(SegmentsCross(out[k - 1], out[k], island[e - 1], island[e])) << k;
  }
  EXPECT_GE(moves, 2);  // the island splits the zigzag
  EXPECT_LE(moves, 4);

  // Without an island the square is one zigzag path.
  p = Params(1, 0.25f);
  p.link = 1;
  ASSERT_EQ(Hatch(Square(0, 0, 10, 10), p, out), kHatchOk);
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](P r) { return r.type == kPathMove; }), 1);
  EXPECT_EQ(out.size(), 22u);  // a move, then a draw to each stretch's start and end
}

TEST(HatchArea, LargeSourcesAreScannedInBands) {
  test::TempProgramFolder folder;
  std::vector<P> circle;
  // The loop below includes k = n, which returns to the start and closes the circle with 40001
  // records.
  const int n = 40000;
  for (int k = 0; k <= n; ++k) {
    const double a = 6.283185307179586 * k / n;
    circle.push_back(
        P{k == 0 ? kPathMove : kPathDraw, float(50 * std::cos(a)), float(50 * std::sin(a))});
  }
  HatchParameters p = Params(0.7f, 0.1f);
  std::vector<P> out;
  ASSERT_EQ(Hatch(circle, p, out), kHatchOk);
  ASSERT_EQ(out.size() % 2, 0u);
  // 143 lines from 49.885 down to -49.515, and one last line at -49.9225.
  ASSERT_EQ(out.size() / 2, 144u);
  EXPECT_NEAR(float(out[out.size() - 2].y), -49.9225, 1e-3);
  for (std::size_t k = 0; k < out.size(); k += 2) {
    // At height y the circle of radius 50 reaches to plus and minus sqrt(2500 - y * y), and the
    // margin takes 0.1 off each end. For the last line at -49.9225 the half width is about 2.783,
    // which leaves stretches to about 2.683.
    const double y = out[k].y, half = std::sqrt(2500.0 - y * y);
    EXPECT_NEAR(std::min(float(out[k].x), float(out[k + 1].x)), -half + 0.1, 2e-3) << y;
    EXPECT_NEAR(std::max(float(out[k].x), float(out[k + 1].x)), half - 0.1, 2e-3) << y;
    // Leaves out the last line, which lies only about 0.41 below the one before it instead of 0.7.
    if (k >= 2 && k + 2 < out.size()) {
      EXPECT_NEAR(float(out[k - 2].y) - y, 0.7, 1e-3) << y;
    }
  }
}

TEST(HatchArea, EscStopsTheScan) {
  test::TempProgramFolder folder;
  // The check reports Esc from the first time it is asked. The scan still leaves one stretch of
  // two records in the output, so an aborted run does produce a file.
  ScopedEscAbortCheck esc{[] { return true; }};
  HatchParameters p = Params(1, 0.5f);
  std::vector<P> out;
  EXPECT_EQ(Hatch(Square(0, 0, 10, 10), p, out), kHatchAborted);
  // ErrorState is global and would otherwise carry over into later tests.
  ErrorState = 0;
  EXPECT_EQ(out.size(), 2u);
}

TEST(HatchArea, HostileSourcesDoNotCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<P>> sources = {
      {M(1, 1)},
      {M(nan, 0), D(1, nan), D(nan, nan), M(0, 0), D(2, 2), D(nan, 1), D(0, 0)},
      {M(0, 0), D(inf, 0), D(0, 5), D(0, 0)},
  };
  // 4000 squares of four records each, without their closing draws, plus one record at infinity
  // make 16001 records.
  std::vector<P> large;  // enough records for bands, one of them far out
  for (int k = 0; k < 4000; ++k) {
    const auto sq = Square(0, float(k), 1, float(k) + 0.5f);
    large.insert(large.end(), sq.begin(), sq.begin() + 4);
  }
  large.push_back(D(0, inf));
  std::vector<std::vector<P>> all = sources;
  all.push_back(large);
  for (int link = 0; link < 2; ++link)
    for (const auto& s : all) {
      test::TempProgramFolder folder;
      // The angle of 0.3 sends the bad coordinates through the rotation as well. The results are
      // not compared, since these runs only have to return.
      HatchParameters p = Params(1, 0.5f, 0.3f);
      p.link = std::uint8_t(link);
      std::vector<P> out;
      Hatch(s, p, out);
    }
  test::TempProgramFolder folder;
  // Cutting 4 bytes damages the closing record. The four whole records before it are enough for a
  // normal result.
  Write2D("SRC.H2R", Square(0, 0, 10, 10), 4);
  HatchParameters p = Params(1, 0.5f);
  std::uint8_t error = 99;
  HatchArea("SRC.H2R", "OUT.H2R", 3, error, p);
  EXPECT_EQ(error, kHatchOk);
}

}  // namespace
}  // namespace pelo
