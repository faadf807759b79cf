/*
 * Runs contour classification and contour reversal on small record lists in memory and compares
 * what comes out. Squares and random polygons go through Classify, whose sink gathers the contours
 * it is handed into one flat list with one outer flag per contour; the tests then look at bytes,
 * signed areas and z marks. The reversal tests call the functions directly and compare with lists
 * written out by hand. No state passes from one test to another, and the random polygons come from
 * a fixed seed.
 */
#include "vector/contour_classify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace pelo {
namespace {

PathRecord Move(float x, float y, float z = 0) {
  return PathRecord{kPathMove, x, y, z};
}
PathRecord Draw(float x, float y, float z = 0) {
  return PathRecord{kPathDraw, x, y, z};
}

// A closed square, counter-clockwise unless cw.
void Square(std::vector<PathRecord>& f, float lo, float hi, bool cw = false) {
  f.push_back(Move(lo, lo));
  // Both orders begin and end at (lo, lo), so a square is five records, one move and four draws.
  // Tests that step through the output by fives rely on this.
  if (cw) {
    f.push_back(Draw(lo, hi));
    f.push_back(Draw(hi, hi));
    f.push_back(Draw(hi, lo));
  } else {
    f.push_back(Draw(hi, lo));
    f.push_back(Draw(hi, hi));
    f.push_back(Draw(lo, hi));
  }
  f.push_back(Draw(lo, lo));
}

// The contours lie end to end in records with no mark of their lengths; outer has one entry per
// call of the sink. A test must know the lengths to find contour c, as with c * 5 for squares.
struct Written {
  std::vector<PathRecord> records;
  std::vector<bool> outer;
};

Written Classify(const std::vector<PathRecord>& f, ContourClassifyOptions o,
                 std::uint16_t* state = nullptr) {
  Written w;
  std::uint16_t s = ClassifyContourRecords(f.data(), f.size(), o,
                                           [&](const PathRecord* r, std::size_t n, bool outer) {
                                             w.records.insert(w.records.end(), r, r + n);
                                             w.outer.push_back(outer);
                                             return true;
                                           });
  if (state) *state = s;
  return w;
}

// Signed area: positive for counter-clockwise.
double Area(const PathRecord* r, std::size_t n) {
  // Shoelace sum over neighbouring points. It has no wrap-around term, so the last record must
  // repeat the first. For the square from 0 to 10 the terms are 0, 100, 100 and 0, which gives 200
  // / 2 = 100; clockwise it is -100.
  double a = 0;
  for (std::size_t i = 0; i + 1 < n; ++i)
    a += double(r[i].x) * r[i + 1].y - double(r[i + 1].x) * r[i].y;
  return a / 2;
}

TEST(ClassifyContoursTest, NestedSquaresAreOrientedAndMarked) {
  std::vector<PathRecord> f;
  Square(f, -10, 20);
  Square(f, 0, 10);
  for (bool careful : {false, true}) {
    Written w = Classify(f, {.markZ = true, .careful = careful});
    ASSERT_EQ(w.records.size(), 10u);
    EXPECT_EQ(w.outer, (std::vector<bool>{true, false}));
    // The outer square as it was, with its move marked.
    std::vector<PathRecord> outer(f.begin(), f.begin() + 5);
    outer[0].z = -4;
    EXPECT_EQ(std::memcmp(w.records.data(), outer.data(), 5 * sizeof(PathRecord)), 0);
    // The inner one turned clockwise.
    EXPECT_EQ(w.records[5].type, kPathMove);
    // The unary plus passes a copy. EXPECT_EQ binds its arguments to references, and a float
    // inside a 13-byte record need not be aligned for that.
    EXPECT_EQ(+w.records[5].z, -5);
    EXPECT_LT(Area(&w.records[5], 5), 0);
    // Reversal keeps the start corner (0, 0), so the next point is the former last corner (0, 10).
    EXPECT_EQ(+w.records[6].x, 0);
    EXPECT_EQ(+w.records[6].y, 10);
  }
}

TEST(ClassifyContoursTest, OrientationFollowsNesting) {
  // A clockwise outer square holding a counter-clockwise hole, which holds
  // an island; a square beside them is outer too.
  std::vector<PathRecord> f;
  // Each of the four runs the wrong way for its depth, so a pass needs all of them turned.
  Square(f, 0, 100, true);
  Square(f, 10, 90);
  Square(f, 20, 80, true);
  Square(f, 200, 210, true);
  Written w = Classify(f, {});
  ASSERT_EQ(w.outer, (std::vector<bool>{true, false, true, true}));
  for (int c = 0; c < 4; ++c) {
    const PathRecord* r = &w.records[c * 5];
    EXPECT_EQ(r[0].type, kPathMove);
    EXPECT_EQ(Area(r, 5) > 0, bool(w.outer[c])) << "contour " << c;
    EXPECT_EQ(+r[0].z, 0);  // no marks without markZ
  }
}

TEST(ClassifyContoursTest, TestLineThroughAVertexIsRaised) {
  // The left point (-2, 5) lies on the first test line y = 5; only a raised
  // line sees the leftmost edge going down, which makes the contour
  // counter-clockwise and keeps it as it is.
  std::vector<PathRecord> f = {Move(0, 0),  Draw(10, 0), Draw(10, 10),
                               Draw(0, 10), Draw(-2, 5), Draw(0, 0)};
  Written w = Classify(f, {});
  ASSERT_EQ(w.records.size(), f.size());
  EXPECT_EQ(w.outer, (std::vector<bool>{true}));
  EXPECT_EQ(std::memcmp(w.records.data(), f.data(), f.size() * sizeof(PathRecord)), 0);
}

TEST(ClassifyContoursTest, ShortContoursAndForeignRecordsAreLeftOut) {
  std::vector<PathRecord> f = {PathRecord{kPathBoundsMin, -50, -50, 0}, Move(0, 0), Draw(5, 0),
                               Draw(0, 0)};
  Square(f, 0, 10);
  // The square begins at index 4, so the pen record lands behind its first draw. Taken as a point
  // it would make six records and pull the contour down to y = -1000.
  f.insert(f.begin() + 6, PathRecord{kPathPen, 3, -1000, 0});  // inside the square's draws
  f.push_back(PathRecord{kPathBlockEnd, 0, 0, 0});
  Written w = Classify(f, {});
  ASSERT_EQ(w.records.size(), 5u);
  for (const PathRecord& r : w.records) EXPECT_TRUE(r.type == kPathMove || r.type == kPathDraw);
  EXPECT_EQ(w.outer, (std::vector<bool>{true}));
}

TEST(ClassifyContoursTest, OverflowCutsTheContourAndStops) {
  std::vector<PathRecord> f = {Move(0, 0)};
  // 100004 draws behind the move make one contour longer than the buffer. The square behind it
  // must not reach the sink, hence the single outer flag below.
  for (int i = 1; i < 100005; ++i) f.push_back(Draw(float(i % 7), float(i % 5)));
  Square(f, 50, 60);
  std::uint16_t state = 0;
  Written w = Classify(f, {}, &state);
  EXPECT_EQ(state, kContourOverflow);
  EXPECT_EQ(w.records.size(), kContourBufferRecords);
  EXPECT_EQ(w.outer.size(), 1u);
}

TEST(ClassifyContoursTest, SinkCanStopTheWork) {
  std::vector<PathRecord> f;
  Square(f, 0, 1);
  Square(f, 5, 6);
  Square(f, 8, 9);
  int seen = 0;
  ClassifyContourRecords(f.data(), f.size(), {}, [&](const PathRecord*, std::size_t, bool) {
    ++seen;
    return false;
  });
  EXPECT_EQ(seen, 1);
}

// Random polygons on a coarse grid, so that test lines often run through
// vertices and along horizontal edges, some nested, some overlapping; with
// garbage, some points hold any bits at all (NaN, infinities, huge values).
std::vector<PathRecord> RandomFile(std::mt19937& rng, int contours, bool garbage) {
  std::uniform_int_distribution<int> pos(0, 40), size(2, 20), corners(3, 9), kind(0, 9);
  std::vector<PathRecord> f;
  for (int c = 0; c < contours; ++c) {
    // The move stands at the centre rather than on a corner, and the closing draw returns there,
    // so a contour has n + 2 points. x0 is whole and y0 a multiple of 0.5; the corner offsets are
    // rounded, which keeps the points on that grid.
    float x0 = pos(rng), y0 = pos(rng) / 2.0f;
    int n = corners(rng);
    if (kind(rng) == 0) f.push_back(PathRecord{kPathPen, 1, 0, 0});
    f.push_back(Move(x0, y0));
    for (int k = 0; k < n; ++k) {
      float r = size(rng) / 2.0f;
      double a = 6.283185307179586 * k / n;
      PathRecord d = Draw(x0 + std::round(r * std::cos(a)), y0 + std::round(r * std::sin(a)));
      if (kind(rng) == 1) d.type = kPathDraw3D;
      if (garbage && kind(rng) == 2) {
        // The bits are copied rather than converted, since a conversion would only give ordinary
        // finite numbers.
        std::uint32_t bits[2] = {std::uint32_t(rng()), std::uint32_t(rng())};
        std::memcpy(&d.x, &bits[0], 4);
        std::memcpy(&d.y, &bits[1], 4);
      }
      f.push_back(d);
    }
    f.push_back(Draw(x0, y0));
  }
  return f;
}

TEST(ClassifyContoursTest, IndexGivesTheAnswersOfThePlainSearch) {
  std::mt19937 rng(7);
  for (int round = 0; round < 90; ++round) {
    // 1 to 25 contours a round, with garbage in every third round, 30 of the 90.
    std::vector<PathRecord> f = RandomFile(rng, 1 + round % 25, round % 3 == 2);
    for (bool careful : {false, true}) {
      Written plain = Classify(f, {.markZ = true, .careful = careful, .indexed = false});
      Written fast = Classify(f, {.markZ = true, .careful = careful, .indexed = true});
      ASSERT_EQ(plain.outer, fast.outer) << "round " << round;
      ASSERT_EQ(plain.records.size(), fast.records.size());
      // Bytes are compared because a NaN is unequal to itself, so comparing floats would fail on
      // equal garbage.
      EXPECT_EQ(std::memcmp(plain.records.data(), fast.records.data(),
                            plain.records.size() * sizeof(PathRecord)),
                0)
          << "round " << round;
    }
  }
}

TEST(ReverseContoursTest, EachContourRunsBackwards) {
  std::vector<PathRecord> f = {Move(0, 0, -4),
                               Draw(10, 0),
                               Draw(10, 10),
                               Draw(0, 0),
                               PathRecord{kPathPen, 2, 0, 0},
                               Move(5, 5, 1),
                               PathRecord{kPathDraw3D, 6, 5, -2},
                               PathRecord{kPathDraw3D, 6, 6, -3}};
  std::vector<PathRecord> out;
  // Starts as true so that the check below shows the call clearing it.
  bool overflow = true;
  ReverseContourRecords(f.data(), f.size(), out, overflow);
  EXPECT_FALSE(overflow);
  // The points run backwards with their own z, except that the new move takes the z of the old
  // one: (6, 6) gets 1, and its own -3 is lost. The pen record is dropped and 3D draws become
  // plain draws.
  std::vector<PathRecord> want = {Move(0, 0, -4), Draw(10, 10),   Draw(10, 0),  Draw(0, 0, -4),
                                  Move(6, 6, 1),  Draw(6, 5, -2), Draw(5, 5, 1)};
  ASSERT_EQ(out.size(), want.size());
  EXPECT_EQ(std::memcmp(out.data(), want.data(), want.size() * sizeof(PathRecord)), 0);

  // Draws before any move: the new move gets z 0.
  std::vector<PathRecord> loose = {Draw(1, 1, 7), Draw(2, 2, 8)};
  out.clear();
  ReverseContourRecords(loose.data(), loose.size(), out, overflow);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_EQ(+out[0].x, 2);
  EXPECT_EQ(+out[0].z, 0);
  EXPECT_EQ(+out[1].z, 7);

  std::vector<PathRecord> big = {Move(0, 0)};
  big.resize(kContourBufferRecords + 3, Draw(1, 1));
  out.clear();
  ReverseContourRecords(big.data(), big.size(), out, overflow);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(out.size(), kContourBufferRecords);
}

TEST(ReverseContoursTest, WholeFileBecomesOnePolyline) {
  std::vector<PathRecord> f;
  Square(f, 0, 1);
  f.push_back(PathRecord{kPathPen, 2, 0, 0});
  f.push_back(Move(5, 5));
  f.push_back(Draw(6, 7));
  std::vector<PathRecord> out;
  ReverseRecordsAsOnePath(f.data(), f.size(), out);
  // Of the eight records only the pen is dropped. The second move turns into a draw, so the
  // contours are joined: (6, 7), (5, 5), then the square back to (0, 0).
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_EQ(+out[0].x, 6);
  EXPECT_EQ(+out[0].y, 7);
  for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i].type, kPathDraw) << i;
  EXPECT_EQ(+out[1].x, 5);
  EXPECT_EQ(+out[6].x, 0);
}

}  // namespace
}  // namespace pelo
