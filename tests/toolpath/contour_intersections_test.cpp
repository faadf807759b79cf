/*
 * Feeds small hand-made contours, random ones and damaged files to the search for crossings and
 * double points, and to the function that cuts loops out of a contour file. The search is tested
 * in memory through one helper, with and without its index, and then through the file check, which
 * stores the points in the settings image and shows message boxes. Tests that change the global
 * error state or load the settings image put them back themselves, as there is no fixture.
 */
#include "platform/cancel.h"
#include "toolpath/contour_intersections.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/toolpath/path_filter_fixtures.h"

namespace pelo {
namespace {

using test::Dr;
using test::Mv;
using test::ReadRecords;
using test::Rec;
using test::WriteRecords;

struct GridResult {
  IntersectionPoints points;
  std::int32_t doubles = 0, crossings = 0;
  bool stopped = false;
};

// Wraps the vector in a PathList without copying, so the list borrows its memory and the vector
// must outlive the call. The cast is needed because the list holds a pointer to non-const records.
GridResult Search(const std::vector<PathRecord>& records, bool stopAtFirst = false,
                  bool strict = true, bool indexed = true) {
  PathList list;
  list.records = const_cast<PathRecord*>(records.data());
  list.count = list.capacity = static_cast<std::int32_t>(records.size());
  GridResult r;
  CountIntersectionsInGrid(list, r.points, stopAtFirst, strict, false, r.doubles, r.crossings,
                           r.stopped, indexed);
  return r;
}

TEST(ContourIntersections, CountsCrossingsAndDoublePoints) {
  // A crossing is where two segments cut each other between their ends; a double point is a place
  // the contour visits twice. The closed square shows that returning to the start counts as
  // neither, while the fourth case passes (1, 1) twice and gives one double point.
  struct Case {
    const char* what;
    std::vector<PathRecord> records;
    int crossings, doubles;
  } cases[] = {
      {"two crossing lines", {Mv(0, 0), Dr(2, 2), Mv(0, 2), Dr(2, 0)}, 1, 0},
      {"meeting only at an end", {Mv(0, 0), Dr(1, 1), Mv(1, 1), Dr(2, 0)}, 0, 0},
      {"closed square", {Mv(0, 0), Dr(1, 0), Dr(1, 1), Dr(0, 1), Dr(0, 0)}, 0, 0},
      {"twice through one point",
       {Mv(0, 0), Dr(1, 0), Dr(1, 1), Dr(2, 1), Dr(2, 2), Dr(1, 2), Dr(1, 1), Dr(0, 1), Dr(0, 0)},
       0,
       1},
      {"pens and headers are passed over",
       {Rec(kPathTool150, 5, 5), Mv(0, 0), Rec(kPathPen, 9, 9), Dr(2, 2), Mv(0, 2), Dr(2, 0)},
       1,
       0},
  };
  for (const Case& c : cases) {
    const GridResult r = Search(c.records);
    EXPECT_EQ(r.crossings, c.crossings) << c.what;
    EXPECT_EQ(r.doubles, c.doubles) << c.what;
    EXPECT_FALSE(r.stopped) << c.what;
  }
  // Two segments that meet at an end point cross with the loose tests.
  EXPECT_EQ(Search({Mv(0, 0), Dr(1, 1), Mv(1, 1), Dr(2, 0)}, false, false).crossings, 1);
}

TEST(ContourIntersections, StopAtFirstEndsTheSearch) {
  // A comb: one long line crossed by five short ones.
  std::vector<PathRecord> r = {Mv(0, 0), Dr(10, 0)};
  // The teeth stand at x 1 to 5 and run from y -1 to 1, so each cuts the long line once.
  for (int k = 1; k <= 5; ++k) {
    r.push_back(Mv(float(k), -1));
    r.push_back(Dr(float(k), 1));
  }
  EXPECT_EQ(Search(r).crossings, 5);
  const GridResult first = Search(r, true);
  EXPECT_EQ(first.crossings, 1);
  EXPECT_TRUE(first.stopped);
}

TEST(ContourIntersections, CrowdedCellKeepsAllItsRecords) {
  // A far outlier puts 70 000 records into one cell; the crossing comes last.
  std::vector<PathRecord> r = {Mv(1e6f, 1e6f), Dr(1e6f + 1, 1e6f), Mv(0, 0)};
  // The zigzag advances by 0.002 per point and so does not meet itself. More than 65535 records
  // share the cell, so a 16-bit count would overflow.
  for (int k = 1; k < 70000; ++k) r.push_back(Dr(k * 0.002f, (k % 2) * 0.0015f));
  // Cuts the zigzag near x 50.0005, between its points 25000 and 25001.
  r.push_back(Mv(50, -1));
  r.push_back(Dr(50.001f, 1));
  const GridResult g = Search(r);
  EXPECT_EQ(g.crossings, 1);
  EXPECT_EQ(g.doubles, 0);
}

TEST(ContourIntersections, FileCheckStoresThePointsAndTellsTheUser) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
  ASSERT_TRUE(OpenMessageTextFile());
  ParImageAllocate();
  test::MessageBoxCapture boxes;
  // The first two lines cross at (1, 1). The third contour comes back to (5, 5) in the middle of
  // its run, which makes that a double point.
  WriteRecords("K.TMP", {Mv(0, 0), Dr(2, 2), Mv(0, 2), Dr(2, 0), Mv(5, 5), Dr(6, 5), Dr(6, 6),
                         Dr(5, 5), Dr(5, 6), Dr(5, 5)});
  EXPECT_TRUE(CountContourIntersections("K.TMP", false, false));
  IntersectionSectionRecord s;
  ParGet(kIntersectionSection, &s, sizeof s);
  // One crossing and one double point, with the crossing stored first.
  ASSERT_EQ(int(s.count), 2);
  EXPECT_FLOAT_EQ(float(s.x[0]), 1.0f);
  EXPECT_FLOAT_EQ(float(s.y[0]), 1.0f);
  EXPECT_FLOAT_EQ(float(s.x[1]), 5.0f);
  EXPECT_FLOAT_EQ(float(s.y[1]), 5.0f);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.texts()[0], "1\r\n" + GetMessageText(1616, -39));
  EXPECT_EQ(boxes.texts()[1].rfind(GetMessageText(1886, -39) + "  1\r\n", 0), 0u);

  // Clean contours pass silently; an empty or missing file does not.
  boxes.boxes.clear();
  WriteRecords("OK.TMP", {Mv(0, 0), Dr(1, 0), Dr(1, 1), Dr(0, 0)});
  EXPECT_FALSE(CountContourIntersections("OK.TMP", false, false));
  // A file that cannot be read counts as unfit, but without a message box.
  EXPECT_TRUE(CountContourIntersections("MISSING.TMP", false, false));
  EXPECT_TRUE(boxes.boxes.empty());
  CloseMessageTextFile();
  ParImageFree();
}

TEST(ContourIntersections, EscStopsTheSearch) {
  ScopedEscAbortCheck esc{[] { return true; }};
  // The counts are left unchecked, since they depend on how far the search got before it stopped.
  const GridResult r = Search({Mv(0, 0), Dr(2, 2), Dr(2, 0), Dr(0, 2)});
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(ErrorState, 1);
  // The error state is global and would otherwise carry over into later tests.
  ErrorState = 0;
}

// Random polylines over a field large enough for a grid of several cells,
// with repeated points, far outliers and a few NaN coordinates.
std::vector<PathRecord> RandomContours(std::mt19937& rng, int records) {
  // Only 61 values on each axis, so points repeat often and double points are common.
  std::uniform_int_distribution<int> coord(0, 60);
  std::uniform_int_distribution<int> dice(0, 99);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<PathRecord> r;
  for (int k = 0; k < records; ++k) {
    float x = coord(rng) * 0.5f, y = coord(rng) * 0.5f;
    const int d = dice(rng);
    // Both special cases lie below 12, so NaN points and outliers are moves here. About 12 of 100
    // records start a new contour.
    if (d < 2) x = nan;
    if (d == 3) y = 500.0f;
    r.push_back(d < 12 ? Mv(x, y) : Dr(x, y));
  }
  return r;
}

// The plain walk is the reference: the index may only save time, so counts, stored points and
// their order must agree. The fixed seed makes a failure repeatable.
TEST(ContourIntersections, IndexedSearchMatchesThePlainWalk) {
  std::mt19937 rng(3);
  for (int records : {5, 200, 700, 1500, 12000}) {
    const auto r = RandomContours(rng, records);
    for (bool strict : {true, false}) {
      const GridResult a = Search(r, false, strict, false);
      const GridResult b = Search(r, false, strict, true);
      EXPECT_EQ(a.crossings, b.crossings) << records;
      EXPECT_EQ(a.doubles, b.doubles) << records;
      EXPECT_EQ(a.stopped, b.stopped) << records;
      ASSERT_EQ(a.points.count, b.points.count) << records;
      EXPECT_EQ(a.points.x, b.points.x) << records;
      EXPECT_EQ(a.points.y, b.points.y) << records;
    }
  }
}

// The bow tie's first and third segments cross at (1, 1). Cutting the loop through (2, 2) and (2,
// 0) leaves (0, 0), (1, 1) and (0, 2), and these three with the four records of the second contour
// make seven.
TEST(RemoveContourLoops, CutsTheBowTieAndDropsOtherRecords) {
  test::TempProgramFolder folder;
  WriteRecords("L.TMP", {Rec(kPathPen, 0, 0, 1), Mv(0, 0), Dr(2, 2), Dr(2, 0), Dr(0, 2),
                         Rec(kPathTool150), Mv(5, 5), Dr(6, 5), Dr(6, 6), Dr(5, 5)});
  RemoveContourLoops("L.TMP");
  const auto out = ReadRecords("L.TMP");
  auto has = [&](float x, float y) {
    for (const auto& r : out)
      if (r.x == x && r.y == y) return true;
    return false;
  };
  EXPECT_TRUE(has(1, 1)) << test::Describe(out);
  EXPECT_FALSE(has(2, 2)) << test::Describe(out);
  for (const auto& r : out) EXPECT_TRUE(r.type == kPathMove || r.type == kPathDraw);
  // The square keeps its four points; its move lies at its end.
  ASSERT_GE(out.size(), 4u);
  EXPECT_TRUE(test::SameRecord(out[out.size() - 4], Mv(5, 5)));
  EXPECT_EQ(out.size(), 7u) << test::Describe(out);
}

TEST(RemoveContourLoops, FileThatCannotBeLoadedStaysAsItIs) {
  test::TempProgramFolder folder;
  RemoveContourLoops("MISSING.TMP");
  EXPECT_FALSE(FileExistsEx("MISSING.TMP"));
  // Three bytes are less than one path record, so nothing can be loaded and the file must keep its
  // content.
  test::writeFileBytes("SHORT.TMP", "abc");
  RemoveContourLoops("SHORT.TMP");
  EXPECT_EQ(test::readFileBytes("SHORT.TMP"), "abc");
}

TEST(ContourIntersections, HostileFilesDoNotCrash) {
  for (int kind = 0; kind < 4; ++kind) {
    test::TempProgramFolder folder;
    test::MessageBoxCapture boxes;
    test::WriteHostileFile("H.TMP", kind);
    const bool unfit = CountContourIntersections("H.TMP", false, false);
    // Only kind 0 has to be reported as unfit; for the others it is enough that both functions
    // return.
    EXPECT_TRUE(unfit || kind != 0);
    RemoveContourLoops("H.TMP");
  }
}

}  // namespace
}  // namespace pelo
