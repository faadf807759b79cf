/*
 * Writes small files of path records into a temporary folder, runs one element operation on them
 * and reads the result back, often comparing it byte for byte. A record is a type byte and three
 * floats, 13 bytes without padding; type 11 moves, 10 draws, 13 is an arc and 128 changes the pen.
 * The operations cover closing, nearest-point search, extents, copying, repair, depth shifts and
 * the sets of layer files. Searches keep a cache and layers depend on globals, so the fixture
 * clears the cache and resets the pen limit, current layer and visibility after a test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/plane_geometry.h"
#include "platform/stored_settings.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/element_copy.h"
#include "vector/element_extents.h"
#include "vector/element_queries.h"
#include "vector/element_repair.h"
#include "vector/layer_sets.h"

namespace pelo {
namespace {

using test::ReadPathRecords;
using test::WritePathRecords;

// Z is 0 at the surface and negative below it, so flat records can leave it out.
PathRecord R(std::uint8_t t, float x, float y, float z = 0) {
  return PathRecord{t, x, y, z};
}

class ElementFilesTest : public ::testing::Test {
 protected:
  // Files of the same name may turn up in another test, so the search cache is dropped together
  // with the globals.
  void TearDown() override {
    ForgetNearestRecordCache();
    PenMaxIndex = 15;
    CurrentLayer = 0;
    std::memset(LayerVisible, 0, sizeof LayerVisible);
  }
  test::TempProgramFolder folder_;
};

TEST_F(ElementFilesTest, DeepDrawsAreFoundAndInRepairModeBecomeMoves) {
  // The limit is -10000 itself: -9999.9 is still an ordinary draw and nothing is reported.
  WritePathRecords("D.TMP", {R(11, 0, 0), R(10, 1, 1, -9999.9f)});
  EXPECT_EQ(FixDeepLineRecords("D.TMP", 2), 0);
  const std::vector<PathRecord> deep = {R(11, 0, 0), R(10, 1, 2, -10000.0f), R(10, 3, 4, -5)};
  WritePathRecords("D.TMP", deep);
  EXPECT_EQ(FixDeepLineRecords("D.TMP", 0), 1);
  EXPECT_EQ(ReadPathRecords("D.TMP").size(), 3u);
  EXPECT_EQ(ReadPathRecords("D.TMP")[1].type, kPathDraw) << "mode 0 only reports";
  EXPECT_EQ(FixDeepLineRecords("D.TMP", 2), 1);
  std::vector<PathRecord> want = deep;
  // The repaired record keeps its x and y but becomes a move at depth 0. The draw at -5 after it
  // stays as it was.
  want[1] = R(11, 1, 2, 0);
  const auto got = ReadPathRecords("D.TMP");
  ASSERT_EQ(got.size(), want.size());
  // Bytes can be compared directly because the record has no padding.
  EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(PathRecord)), 0);
}

TEST_F(ElementFilesTest, ContoursClosedNeedThreePointsBackAtTheStart) {
  // Three points that do not return to the start are open; a fourth at (0, 0) closes them.
  WritePathRecords("T.TMP", {R(11, 0, 0), R(10, 1, 0), R(10, 1, 1)});
  EXPECT_FALSE(AllContoursClosed("T.TMP"));
  WritePathRecords("T.TMP", {R(11, 0, 0), R(10, 1, 0), R(10, 1, 1), R(10, 0, 0)});
  EXPECT_TRUE(AllContoursClosed("T.TMP"));
  // A file with nothing but a pen change has no contour that could be open, so the answer is true.
  WritePathRecords("T.TMP", {R(128, 1, 0)});
  EXPECT_TRUE(AllContoursClosed("T.TMP"));
}

TEST_F(ElementFilesTest, NearestPointPrefersTheDrawUnlessMovesCountEven) {
  // The draw at index 1 and the move at index 2 share the spot (5, 5), so only the rule for ties
  // decides between them.
  WritePathRecords("N.TMP", {R(11, 0, 0), R(10, 5, 5), R(11, 5, 5), R(10, 9, 9)});
  PathRecord2D p{0, 5.1f, 5.0f};
  std::int32_t index = -1;
  FindNearestRecord("N.TMP", p, index, 0);
  EXPECT_EQ(p.type, kPathDraw);
  EXPECT_EQ(index, 1);
  // The point is both query and answer: the search overwrites it with the record found, so it has
  // to be set again before the next search.
  p = PathRecord2D{0, 5.1f, 5.0f};
  FindNearestRecord("N.TMP", p, index, kNearestMovesEven);
  EXPECT_EQ(index, 1) << "equal distances: the first in the file";
  // A move ahead of the draw on one spot wins only when moves count even.
  WritePathRecords("M.TMP", {R(11, 5, 5), R(10, 5, 5)});
  p = PathRecord2D{0, 5.0f, 5.2f};
  // Without the flag a move counts as slightly farther away, so the draw at index 1 wins although
  // it comes second.
  FindNearestRecord("M.TMP", p, index, 0);
  EXPECT_EQ(index, 1);
  p = PathRecord2D{0, 5.0f, 5.2f};
  FindNearestRecord("M.TMP", p, index, kNearestMovesEven);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(p.type, kPathMove);
}

TEST_F(ElementFilesTest, NearestSegmentBeyondItsEndMeasuresToTheNearerEnd) {
  // Segment (0,0)-(10,0); the query lies on its extension at x 13.
  const std::vector<PathRecord> recs = {R(11, 0, 0), R(10, 10, 0), R(11, 12, 2.5f), R(10, 12, 20)};
  PathRecord2D p{0, 13, 0};
  std::int32_t index = -1;
  // The vertical segment's nearest point is its lower end (12, 2.5), sqrt(1 + 6.25) or about 2.69
  // from the query and so nearer than 3. The index names the draw that ends the segment.
  FindNearestInRecords(recs.data(), 4, p, index, kNearestSegment);
  // Distance 3 to the end (10, 0) loses to the vertical segment at 1.
  EXPECT_EQ(index, 3);
  p = PathRecord2D{0, 10.5f, 0};
  // With a count of 2 only the horizontal segment is searched. The query lies 0.5 past its end and
  // comes back as (10, 0).
  FindNearestInRecords(recs.data(), 2, p, index, kNearestSegment);
  EXPECT_EQ(index, 1);
  EXPECT_FLOAT_EQ(+p.x, 10);
  // Nothing within 10000, and an empty list.
  p = PathRecord2D{0, 1e6f, 0};
  // When nothing is in range the index is set to 0, which is also a valid position, so the caller
  // must look at the type to see that nothing was found.
  FindNearestInRecords(recs.data(), 4, p, index, 0);
  EXPECT_EQ(p.type, 0);
  EXPECT_EQ(index, 0);
}

// The nearest point takes no root of the points clearly farther than the
// best so far; the pick must still be the first record of the smallest
// distance (moves 0.0002 farther unless even), also among equal distances
// on a grid and moves right beside draws.
TEST_F(ElementFilesTest, NearestPointIsTheFirstOfTheSmallestDistance) {
  // The fixed seed makes a failing trial repeatable.
  std::mt19937 random(4);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<PathRecord> recs;
    for (int i = 0; i < 200; ++i) {
      // About a third are moves, and a fifth of the rest have type 7, which the search has to pass
      // over while still counting it in the index.
      const std::uint8_t type = random() % 3 == 0 ? kPathMove : random() % 5 == 0 ? 7 : kPathDraw;
      const float x = static_cast<float>(random() % 21) * 0.5f;
      // The half-unit grid makes equal distances common. The shift of 0.0001 is less than the
      // 0.0002 added to moves, so it tests close calls between a move and a draw.
      const float y = static_cast<float>(random() % 21) * 0.5f + (random() % 4 == 0 ? 0.0001f : 0);
      recs.push_back(R(type, x, y));
    }
    const int flags = trial % 2 ? kNearestMovesEven : 0;
    const float qx = static_cast<float>(random() % 41) * 0.25f,
                qy = static_cast<float>(random() % 41) * 0.25f;
    // The same reach as the search: a record 10000 or more away is not picked.
    double best = 10000.0;
    std::int32_t expected = -1;
    for (std::int32_t i = 0; i < 200; ++i) {
      const PathRecord& r = recs[static_cast<std::size_t>(i)];
      if (r.type != kPathDraw && r.type != kPathMove) continue;
      double d = std::sqrt((r.x - double(qx)) * (r.x - double(qx)) +
                           (r.y - double(qy)) * (r.y - double(qy)));
      if (r.type == kPathMove && !(flags & kNearestMovesEven)) d += 0.0002;
      // Strictly less, so the first of several equal distances is kept.
      if (d < best) best = d, expected = i;
    }
    PathRecord2D p{0, qx, qy};
    std::int32_t index = -1;
    FindNearestInRecords(recs.data(), 200, p, index, flags);
    ASSERT_EQ(index, expected) << trial;
  }
}

TEST_F(ElementFilesTest, NearestRecordSeesARewrittenFile) {
  WritePathRecords("C.TMP", {R(11, 0, 0), R(10, 1, 1)});
  PathRecord2D p{0, 1, 1};
  std::int32_t index = -1;
  FindNearestRecord("C.TMP", p, index, 0);
  EXPECT_EQ(index, 1);
  // The nearest point moves from index 1 to 2, which a search through cached records would miss.
  WritePathRecords("C.TMP", {R(11, 0, 0), R(10, 50, 50), R(10, 1, 1)});
  p = PathRecord2D{0, 1, 1};
  FindNearestRecord("C.TMP", p, index, 0);
  EXPECT_EQ(index, 2);
  // Rewritten at once with the same size.
  WritePathRecords("C.TMP", {R(11, 0, 0), R(10, 50, 50), R(10, 9, 9)});
  p = PathRecord2D{0, 1, 1};
  FindNearestRecord("C.TMP", p, index, 0);
  EXPECT_EQ(index, 0);
}

TEST_F(ElementFilesTest, BoxesCountTheirRecordTypesAndHoldZZero) {
  // The arc's 500 is a radius, not a position, and must not widen the box.
  WritePathRecords("B.TMP", {R(11, 2, 3), R(10, 8, 9), R(13, 500, 1, 1)});
  PathBounds b;
  GetElementFileBox("B.TMP", false, b);
  EXPECT_EQ(+b.min.x, 2);
  EXPECT_EQ(+b.max.y, 9);
  EXPECT_EQ(+b.min.z, 0);
  EXPECT_EQ(+b.max.z, 0);
  // Depth 0 always belongs to the box, so records at 0 and -2 give a z range of -2 to 0.
  WritePathRecords("B.TMP", {R(11, 0, 0), R(12, 1, 1, -2)});
  GetElementFileBox("B.TMP", false, b);
  EXPECT_EQ(+b.min.z, -2);
  EXPECT_EQ(+b.max.z, 0);
  // A leading bounds pair answers unless every record is scanned.
  WritePathRecords("B.TMP", {R(1, -5, -5), R(5, 5, 5), R(10, 1, 1)});
  PathBounds2D e;
  // False takes the stored pair at its word and gives -5. True goes through the records and finds
  // only the draw at (1, 1).
  GetElementFileExtents("B.TMP", false, e);
  EXPECT_EQ(+e.min.x, -5);
  GetElementFileExtents("B.TMP", true, e);
  EXPECT_EQ(+e.min.x, 1);
  // A file with nothing countable gives a box of zeros, not an inverted one.
  WritePathRecords("B.TMP", {R(13, 1, 1)});
  GetElementFileBox("B.TMP", true, b);
  const PathBounds zero{};
  EXPECT_EQ(std::memcmp(&b, &zero, sizeof b), 0);
}

TEST_F(ElementFilesTest, NormalisingCopyJoinsContoursAndDropsNearPoints) {
  // The second move goes to where the pen already is, and the last draw is only 0.0005 from the
  // one before. Both are dropped, which leaves three records, 3 * 13 = 39 bytes.
  WritePathRecords("S.TMP",
                   {R(11, 0, 0), R(10, 10, 0), R(11, 10, 0), R(10, 10, 10), R(10, 10, 10.0005f)});
  CopyElementFileTransformed("S.TMP", "O.TMP", 1, 0);
  EXPECT_EQ(std::filesystem::file_size("O.TMP"), 39u);
  EXPECT_EQ(test::PathTypes(ReadPathRecords("O.TMP")), "11 10 10 ");
  // Of two near points the earlier is kept, so y is exactly 10 and not 10.0005.
  EXPECT_EQ(+ReadPathRecords("O.TMP")[2].y, 10);
}

TEST_F(ElementFilesTest, CurvesBecomeLinePointsThatEndOnTheirEndPoints) {
  CurveSegments = 10;
  // The records 17, 18 and 17 are points the smoothed line passes through. The group 14, 15, 16 is
  // one curve ending at (55, 5), and the arc starts from there.
  WritePathRecords("K.TMP", {R(11, 0, 0), R(10, 10, 0), R(17, 20, 5), R(18, 30, 0), R(17, 40, 5),
                             R(14, 45, 10), R(15, 50, 10), R(16, 55, 5), R(13, 5, 0, 1)});
  CopyElementFileTransformed("K.TMP", "O.TMP", 1, kCopyCurvesAs3D);
  const auto out = ReadPathRecords("O.TMP");
  // The move, the draw, three smoothed stretches, the curve and the arc.
  ASSERT_GE(out.size(), 2u + 3 * 10 + 10 + 2);
  // Searches all the output, because the number of points made for each stretch is not fixed here.
  auto at = [&](float x, float y) {
    for (const PathRecord& r : out)
      if (std::fabs(r.x - x) < 1e-3 && std::fabs(r.y - y) < 1e-3) return true;
    return false;
  };
  EXPECT_TRUE(at(20, 5));
  EXPECT_TRUE(at(30, 0));
  EXPECT_TRUE(at(40, 5));
  EXPECT_TRUE(at(55, 5));
  // The first two records are the plain move and draw; what was made from curves comes out as 3D
  // draws because of the option.
  for (std::size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i].type, kPathDraw3D) << i;
  // An arc record holds radius, start angle and sweep. Radius 5 from angle 0 puts the centre at x
  // = 55 - 5 = 50, so a sweep of 1 radian ends at 50 + 5 * cos(1), about 52.70.
  EXPECT_NEAR(+out.back().x, 55 + 5 * std::cos(1.0) - 5, 1e-3);
}

// Hundreds of arcs in a block are made ahead on the worker threads; an arc
// that follows an arc starts where that one ended. Both come out as the arc
// points of their own starts, in order, the same as one at a time.
TEST_F(ElementFilesTest, ManyArcsBecomeThePointsOfTheirOwnStarts) {
  std::vector<PathRecord> in, want;
  for (int i = 0; i < 300; ++i) {
    const PathRecord move = R(11, 10.0f * i, 0.37f * i, -0.5f);
    in.push_back(move);
    want.push_back(move);
    PathRecord at = move;
    // Odd contours get two arcs and even ones get one, 450 in all, so both kinds of start are
    // covered.
    for (int k = 0; k < 1 + i % 2; ++k) {
      const PathRecord arc = R(13, 2.0f + 0.01f * i, 0.1f * k, k == 0 ? 3.0f : -1.5f);
      in.push_back(arc);
      PathRecord pts[kMaxCurveRecords + 1];
      std::int16_t n = 0;
      ArcToPathRecords(pts, n, at.x, at.y, at.z, arc.x, arc.x, arc.y, arc.z);
      for (int j = 0; j < n; ++j) {
        // Without the 3D option the copy writes plain draws, so the reference points are given
        // that type.
        pts[j].type = kPathDraw;
        want.push_back(pts[j]);
      }
      // The next arc starts at the last point made, not at a position worked out anew, so that
      // rounding matches to the byte.
      at = pts[n - 1];
    }
  }
  WritePathRecords("A.TMP", in);
  CopyElementFileTransformed("A.TMP", "O.TMP", 1, 0);
  const auto got = ReadPathRecords("O.TMP");
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(PathRecord)), 0);
}

// The stream copy, fed in blocks of any size, writes what the file copy
// writes: arcs whose points fall onto their start, moves back onto the end
// of a circle, arcs that close onto their contour's start and the 3D form
// of their points included.
TEST_F(ElementFilesTest, TheStreamCopyWritesWhatTheFileCopyWrites) {
  std::vector<PathRecord> in;
  for (int i = 0; i < 900; ++i) {
    const float x = 3.0f * (i % 40), y = 2.5f * (i / 40);
    in.push_back(R(11, x, y, -0.25f * (i % 3)));
    // Every fourth arc has a radius of 0.0003, so small that its points fall within the distance
    // at which the copy drops them.
    const float radius = i % 4 == 0 ? 0.0003f : 0.5f + 0.1f * (i % 9);
    // Odd contours sweep almost a full turn, -6.2831, and so end next to their start.
    in.push_back(R(13, radius, 0.2f * (i % 5), i % 2 ? -6.2831f : 2.5f));
    if (i % 2) {
      // Back at the start of the circle: a move the copy leaves out.
      in.push_back(R(11, x, y, -0.25f * (i % 3)));
      in.push_back(R(10, x + 0.5f, y, -0.25f * (i % 3)));
    }
    if (i % 7 == 0) in.push_back(R(10, x + 1, y + 1, -1));
    if (i % 50 == 0) in.push_back(R(128, static_cast<float>(i % 3), 0));
  }
  WritePathRecords("A.TMP", in);
  for (int options : {0, kCopyCurvesAs3D, kCopyCloseArcs}) {
    CopyElementFileTransformed("A.TMP", "O.TMP", 1, options);
    const std::string want = test::readFileBytes("O.TMP");
    // The 2847 records go in as three blocks of 777 and one of 516, or all at once for 5000. The
    // short blocks break contours apart, so the stream has to carry the pen position from block to
    // block.
    for (std::size_t block : {std::size_t{777}, std::size_t{5000}}) {
      std::string got;
      ElementCopyStream copy(
          [&](const PathRecord* r, std::int32_t n) {
            got.append(reinterpret_cast<const char*>(r), n * sizeof(PathRecord));
            return true;
          },
          options);
      for (std::size_t i = 0; i < in.size(); i += block)
        copy.block(in.data() + i, static_cast<std::int32_t>(std::min(block, in.size() - i)));
      EXPECT_TRUE(copy.finish());
      EXPECT_TRUE(got == want) << options << " " << block;
    }
  }
}

TEST_F(ElementFilesTest, PenNumbersFoldIntoTheLayersInUse) {
  // A highest pen of 15 means 16 layers, so pen 16 wraps round to 0 while 15 stays.
  PenMaxIndex = 15;
  WritePathRecords(
      "P.TMP", {R(128, 16, 0), R(11, 0, 0), R(10, 1, 0), R(128, 15, 0), R(11, 2, 2), R(10, 3, 3)});
  CopyElementFileTransformed("P.TMP", "O.TMP", 1, 0);
  const auto out = ReadPathRecords("O.TMP");
  ASSERT_EQ(test::PathTypes(out), "128 11 10 128 11 10 ");
  EXPECT_EQ(+out[0].x, 0);
  EXPECT_EQ(+out[3].x, 15);

  // The current layer is set to one that no pen record names, to show that the records decide
  // where the lines go.
  CurrentLayer = 3;
  SplitFileIntoLayers("P.TMP");
  // A move and a draw, so the pen record itself is not written into the layer file.
  EXPECT_EQ(ReadPathRecords(LayerFileName(0)).size(), 2u);
  EXPECT_EQ(ReadPathRecords(LayerFileName(15)).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(LayerFileName(3)) &&
               !ReadPathRecords(LayerFileName(3)).empty());
}

TEST_F(ElementFilesTest, RepairMendsValuesThroughAScratchFile) {
  const float nan = std::nanf("");
  // Three faults: an x of 2e5 is out of range, a sweep of 7 is more than a full turn, and one
  // start angle is not a number. The sweep loses one turn, 7 - 6.283 = 0.717; the other two values
  // become 0.
  WritePathRecords("R.TMP", {R(10, 2e5f, 1), R(13, 5, 1, 7), R(13, 5, nan, 1), R(10, 1, 1)});
  std::int32_t repairs = 0;
  RepairElementFile("R.TMP", repairs);
  EXPECT_EQ(repairs, 3);
  const auto out = ReadPathRecords("R.TMP");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(+out[0].x, 0);
  EXPECT_NEAR(+out[1].z, 7 - 2 * std::numbers::pi, 1e-5);
  EXPECT_EQ(+out[2].y, 0) << "a value that is not a number loses no turns: it becomes 0";
  EXPECT_FALSE(std::filesystem::exists("R.TMP.$$$"));
  // A sound file is left alone.
  const std::string before = test::readFileBytes("R.TMP");
  RepairElementFile("R.TMP", repairs);
  // The count still held 3 from the first run, so this also shows that it is set afresh and not
  // added to.
  EXPECT_EQ(repairs, 0);
  EXPECT_EQ(test::readFileBytes("R.TMP"), before);
}

TEST_F(ElementFilesTest, DepthShiftRaisesTheDepthsAndDropsTheBackup) {
  WritePathRecords("W.TMP", {R(11, 0, 0, 3), R(12, 1, 1, -2)});
  test::MessageBoxCapture boxes(true);
  // The lowest depth of -2 is brought to 0, a shift of +2. The move at 3 would rise to 5 and is
  // held at 0.
  ConfirmShiftPathDepths("W.TMP", 0, -2);
  const auto out = ReadPathRecords("W.TMP");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(+out[0].z, 0) << "a move above the surface comes down to 0";
  EXPECT_EQ(+out[1].z, 0);
  EXPECT_FALSE(std::filesystem::exists("W.BAK"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.texts()[0].find("mm"), std::string::npos);
}

// Files may not grow beyond limit bytes while it lives, so that a write
// comes up short.
class FileSizeLimit {
 public:
  // The limit holds for the whole process and so for any file written meanwhile; keep the object
  // in a narrow scope.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(ElementFilesTest, FailedRewritesLeaveTheFilesAsTheyWere) {
  std::vector<PathRecord> recs(3000, R(10, 1, 1, -1));
  recs[0] = R(11, 0, 0);
  // The bad value sits in the last record, so the whole file has to be read before the repair is
  // known to be needed.
  recs[2999] = R(10, 2e5f, 1);
  WritePathRecords("L.TMP", recs);
  const std::string before = test::readFileBytes("L.TMP");
  test::MessageBoxCapture boxes(true);
  {
    // The file is 3000 * 13 = 39000 bytes and the limit is half of that, so a full rewrite breaks
    // off partway.
    FileSizeLimit limit(13 * 1500);
    ShiftPathDepths("L.TMP", 0, -2);
    std::int32_t repairs = 0;
    RepairElementFile("L.TMP", repairs);
    // The fault is counted even though the repaired file could not be written.
    EXPECT_EQ(repairs, 1);
  }
  EXPECT_EQ(test::readFileBytes("L.TMP"), before);
  EXPECT_FALSE(std::filesystem::exists("L.BAK"));
  EXPECT_FALSE(std::filesystem::exists("L.TMP.$$$"));
  EXPECT_GE(boxes.boxes.size(), 2u) << "both failures are shown";
}

TEST_F(ElementFilesTest, LayerFamiliesAnswerForTheirFiles) {
  std::string name;
  WLayerFileName(3, name);
  WritePathRecords(name, {R(10, 1, 1)});
  EXPECT_TRUE(AnyLayerFileHasData(1));
  // An empty file counts as no data, even though it exists.
  WritePathRecords(name, {});
  EXPECT_FALSE(AnyLayerFileHasData(1));
  EXPECT_FALSE(AnyLayerFileHasData(7));
  EXPECT_EQ(LayerRecordTotal(7), 0);
}

TEST_F(ElementFilesTest, LayersExtentsOfTheVisibleLayers) {
  WorkArea = PathBounds2D{{0, 0, 0}, {0, 300, 200}};
  LayerVisible[2] = 1;
  WritePathRecords(LayerFileName(2), {R(11, 2, 3), R(10, 8, 9)});
  WritePathRecords(LayerFileName(4), {R(11, -50, -50)});  // hidden
  PathBounds2D box;
  GetLayersExtents(0, box);
  EXPECT_EQ(+box.min.x, 2);
  EXPECT_EQ(+box.min.y, 3);
  EXPECT_EQ(+box.max.x, 8);
  EXPECT_EQ(+box.max.y, 9);
  // With only an arc left there are no extents to take, so the work area answers with 300. Option
  // 0x80 turns that off, and the box keeps its inverted start value of -100000, by which a caller
  // can tell that it is empty.
  WritePathRecords(LayerFileName(2), {R(13, 2, 3, 1)});
  GetLayersExtents(0, box);
  EXPECT_EQ(+box.max.x, 300);
  GetLayersExtents(0x80, box);
  EXPECT_EQ(+box.max.x, -100000);
  // The fixture does not reset the work area, so the test does it here.
  WorkArea = PathBounds2D{{0, 0, 0}, {0, 100, 100}};
}

TEST_F(ElementFilesTest, MissingLayerFilesAreCreatedEmpty) {
  // The highest pen is 3, so layers 0 to 3 are expected. Layer 1 already has a record, which must
  // survive.
  PenMaxIndex = 3;
  WritePathRecords(LayerFileName(1), {R(10, 1, 1)});
  CreateMissingLayerFiles();
  for (int n = 0; n <= 3; ++n) EXPECT_TRUE(std::filesystem::exists(LayerFileName(n)));
  EXPECT_EQ(ReadPathRecords(LayerFileName(1)).size(), 1u);
}

}  // namespace
}  // namespace pelo
