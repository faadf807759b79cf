/*
 * Writes raw record files into a temporary folder, runs one operation on them by name and reads
 * the result back as records. The file name decides the record layout: names ending in .H2R hold
 * 2D records without z, the .TMP files hold 3D ones. Failures show up in two places, the global
 * ErrorState and the message boxes, whose texts the fixture gathers in g_boxes. SetUp clears both
 * before each test, so a test may count boxes from zero.
 */
#include "platform/path_file_ops.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;

PathRecord R(std::uint8_t type, float x, float y, float z = 0) {
  return PathRecord{type, x, y, z};
}

// Writes the records exactly as they lie in memory, so Rec fixes the layout on disk. It has to
// match the extension of the name, or the operation under test would read the bytes with the wrong
// record size.
template <class Rec>
void WriteRecords(const std::string& name, const std::vector<Rec>& records) {
  test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(records.data()),
                                         records.size() * sizeof(Rec)));
}

// Counts records by whole division, so a torn record at the end of the file is dropped without a
// failure. Tests that care about size compare the count or the raw bytes.
template <class Rec>
std::vector<Rec> ReadRecords(const std::string& name) {
  std::string bytes = test::readFileBytes(name);
  std::vector<Rec> out(bytes.size() / sizeof(Rec));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Rec));
  return out;
}

// Kept outside the fixture so that the presenter, a lambda without captures, can reach it.
std::vector<std::string> g_boxes;

class PathFileOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    g_boxes.clear();
    // Answers each request with true at once, so no test waits for a user. TearDown removes the
    // presenter again.
    MessageBoxPresenter = [](const MessageBoxRequest& r) {
      g_boxes.push_back(r.text);
      return true;
    };
  }
  void TearDown() override { MessageBoxPresenter = nullptr; }
  test::TempProgramFolder folder_;
};

void ExpectBounds(const PathBounds& b, float x0, float y0, float z0, float x1, float y1, float z1) {
  EXPECT_EQ(b.min.type, kPathBoundsMin);
  EXPECT_EQ(b.max.type, kPathBoundsMax);
  // The record fields are packed and cannot be bound to the references that the gtest macros take.
  // Unary plus makes a plain copy first.
  EXPECT_EQ(+b.min.x, x0);
  EXPECT_EQ(+b.min.y, y0);
  EXPECT_EQ(+b.min.z, z0);
  EXPECT_EQ(+b.max.x, x1);
  EXPECT_EQ(+b.max.y, y1);
  EXPECT_EQ(+b.max.z, z1);
}

TEST_F(PathFileOpsTest, BoundsOfPathFiles) {
  PathBounds b;
  WriteRecords("ONE.TMP", std::vector<PathRecord>{R(kPathDraw, 5, 5, 5)});
  // A file with a single record gives zero bounds, even though its draw lies at (5, 5, 5).
  PathFileBounds("ONE.TMP", b);
  ExpectBounds(b, 0, 0, 0, 0, 0, 0);

  // A wide leading pair is taken as it stands.
  WriteRecords("PAIR.TMP", std::vector<PathRecord>{R(1, -1, -2, -3), R(5, 4, 5, 6),
                                                   R(kPathDraw, 100, 100, 100)});
  PathFileBounds("PAIR.TMP", b);
  // The draw at 100 lies outside this result, which shows that the leading pair replaced the scan.
  ExpectBounds(b, -1, -2, -3, 4, 5, 6);

  // A pair exactly 0.1 wide is not trusted; nothing drawable remains.
  WriteRecords("THIN.TMP",
               std::vector<PathRecord>{R(1, 0, 0, 0), R(5, 0.1f, 9, 0), R(kPathPen, 3, 0, 0)});
  PathFileBounds("THIN.TMP", b);
  // These are the scan's starting values, left untouched. A minimum above the maximum therefore
  // means that no point was found.
  ExpectBounds(b, 100000, 100000, 10000, -100000, -100000, -10000);

  // The scan takes draws, moves, 3D draws and corners, nothing else.
  WriteRecords("SCAN.TMP",
               std::vector<PathRecord>{R(kPathMove, 1, 2, -1), R(kPathDraw3D, 3, -4, -7),
                                       R(kPathCorner, -2, 0, 2), R(kPathArc, 500, 500, 500),
                                       R(kPathTool150, -500, -500, -500)});
  PathFileBounds("SCAN.TMP", b);
  // The move, the 3D draw and the corner give x from -2 to 3, y from -4 to 2 and z from -7 to 2.
  // The arc and the tool record at 500 and -500 would show at once if they were counted.
  ExpectBounds(b, -2, -4, -7, 3, 2, 2);

  // 2D files: no 3D draws, z stays 0.
  WriteRecords("SCAN.H2R", std::vector<PathRecord2D>{
                               {kPathMove, 1, 2}, {kPathDraw3D, 50, 50}, {kPathDraw, -3, 7}});
  PathFileBounds("SCAN.H2R", b);
  ExpectBounds(b, -3, 2, 0, 1, 7, 0);
}

TEST_F(PathFileOpsTest, CopyFiltersRecordsForTheTarget) {
  std::vector<PathRecord> src = {R(1, 0, 0),
                                 R(5, 9, 9),
                                 R(6, 1, 2, 3),
                                 R(7, 4, 5, 6),
                                 R(kPathTool150, 1, 1, 1),
                                 R(kPathTool157, 0, 0, 12),
                                 R(kPathBlank, 7, 7),
                                 R(kPathMove, 1, 1, -2),
                                 R(kPathPen, 3, 0),
                                 R(kPathDraw, 2, 2, -2),
                                 R(kPathBlockEnd, 0, 0)};
  WriteRecords("SRC.TMP", src);

  PathFileCopy("SRC.TMP", "DST.H2R", kCopyCreate, 0);
  std::vector<PathRecord2D> flat = ReadRecords<PathRecord2D>("DST.H2R");
  std::vector<std::uint8_t> types;
  for (const auto& r : flat) types.push_back(r.type);
  // For the 2D target the bounds, tool, blank and block end records fall away. The 157 record
  // turns into a pen record, so the list starts with pen 12, ahead of the move, pen 3 and the
  // draw.
  EXPECT_EQ(types, (std::vector<std::uint8_t>{kPathPen, kPathMove, kPathPen, kPathDraw}));
  EXPECT_EQ(+flat[0].x, 12);  // the tool's pen from the 157 record's z
  EXPECT_EQ(+flat[0].y, 0);

  PathFileCopy("SRC.TMP", "DST.TMP", kCopyCreate | kCopyDropHeaders | kCopyDropPens, 0);
  std::vector<PathRecord> kept = ReadRecords<PathRecord>("DST.TMP");
  ASSERT_EQ(kept.size(), 2u);
  // Compared byte for byte with the move at index 7 and the draw at index 9, since a copy between
  // 3D files must not alter a record, its z included.
  EXPECT_EQ(std::memcmp(&kept[0], &src[7], sizeof(PathRecord)), 0);
  EXPECT_EQ(std::memcmp(&kept[1], &src[9], sizeof(PathRecord)), 0);

  // Without flags every record but the blank one is appended.
  PathFileCopy("SRC.TMP", "DST.TMP", 0, 0);
  EXPECT_EQ(ReadRecords<PathRecord>("DST.TMP").size(), 2 + src.size() - 1);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PathFileOpsTest, CopyOfManyBlocksAndOntoAMissingTarget) {
  std::vector<PathRecord> src(12001, R(kPathDraw, 1, 2, 3));
  // Each record gets its own x, so a block that is lost, doubled or out of order changes the
  // bytes.
  for (std::size_t i = 0; i < src.size(); ++i) src[i].x = float(i);
  WriteRecords("BIG.TMP", src);
  PathFileCopy("BIG.TMP", "COPY.TMP", kCopyCreate, 0);
  EXPECT_EQ(test::readFileBytes("COPY.TMP"), test::readFileBytes("BIG.TMP"));

  // Without kCopyCreate a missing target is not created: one box reports the failed open and
  // ErrorState becomes 1.
  PathFileCopy("BIG.TMP", "MISSING.TMP", 0, 0);
  EXPECT_FALSE(std::filesystem::exists("MISSING.TMP"));
  EXPECT_EQ(g_boxes.size(), 1u);  // the failed open
  EXPECT_EQ(ErrorState, 1);
}

TEST_F(PathFileOpsTest, TransformModes) {
  const PathRecord2D centre{0, 10, 10}, values{0, 2, 3};
  struct Case {
    int mode;
    float x, y;      // the draw at (4, 6)
    bool pairMoves;  // the leading bounds pair follows
  } cases[] = {{kTransformShift, 6, 9, true},
               {kTransformMirrorX, -2, 6, false},
               {kTransformMirrorY, 4, -3, false},
               {kTransformScale, -2, -2, true}};
  // Worked for the point (4, 6): shift adds the values, 4+2 and 6+3. The mirrors subtract from the
  // value, 2-4 = -2 in x or 3-6 = -3 in y. Scale works about the centre, 10+(4-10)*2 = -2 and
  // 10+(6-10)*3 = -2.
  for (const Case& c : cases) {
    WriteRecords("T.TMP",
                 std::vector<PathRecord>{R(1, 4, 6, 1), R(5, 4, 6, 2), R(kPathDraw, 4, 6, 7),
                                         R(kPathRapid3D, 4, 6), R(kPathTool150, 4, 6, 8)});
    PathFileTransform("T.TMP", centre, values, c.mode);
    auto out = ReadRecords<PathRecord>("T.TMP");
    ASSERT_EQ(out.size(), 5u);
    for (int i : {2, 3}) {
      EXPECT_FLOAT_EQ(+out[i].x, +c.x) << "mode " << c.mode;
      EXPECT_FLOAT_EQ(+out[i].y, +c.y) << "mode " << c.mode;
    }
    EXPECT_EQ(+out[2].z, 7);
    // The leading pair moves with shift and scale but stays as it was under both mirrors.
    EXPECT_EQ(out[0].x == 4, !c.pairMoves) << "mode " << c.mode;
    EXPECT_EQ(+out[4].x, 4);  // tool data stays
  }
  // 2D files keep their record size; rapids are not theirs.
  WriteRecords("T.H2R", std::vector<PathRecord2D>{{kPathDraw, 4, 6}, {kPathRapid3D, 4, 6}});
  PathFileTransform("T.H2R", centre, values, kTransformShift);
  auto flat = ReadRecords<PathRecord2D>("T.H2R");
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(+flat[0].x, 6);
  EXPECT_EQ(+flat[1].x, 4);
  EXPECT_FALSE(std::filesystem::exists(RewriteScratchName("T.H2R")));
}

TEST_F(PathFileOpsTest, TransformOfWholeBlocksShowsNoMessage) {
  // Both sizes are whole multiples of the 5000-record block, so the file ends exactly at a block
  // border. That end must not be reported as a read error.
  for (int n : {5000, 10000}) {
    WriteRecords("B.TMP", std::vector<PathRecord>(n, R(kPathDraw, 1, 1)));
    PathFileTransform("B.TMP", {}, PathRecord2D{0, 1, 0}, kTransformShift);
    auto out = ReadRecords<PathRecord>("B.TMP");
    ASSERT_EQ(out.size(), size_t(n));
    EXPECT_EQ(+out.back().x, 2);
  }
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PathFileOpsTest, ShortWriteLeavesTheFileAsItWas) {
  // A file size limit stands in for a full disk: the scratch copy cannot
  // reach the size of the file it replaces.
  std::vector<PathRecord> src(12000, R(kPathDraw, 1, 1));
  WriteRecords("FULL.TMP", src);
  const std::string before = test::readFileBytes("FULL.TMP");
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored
  // the write fails with an error instead, which is the case to test.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // The source takes 13 * 12000 = 156000 bytes and the limit is 91000. The first block of 65000
  // bytes still fits and the second one is cut short.
  small.rlim_cur = 13 * 7000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  PathFileTransform("FULL.TMP", {}, PathRecord2D{0, 5, 5}, kTransformShift);
  PathFileRotate("FULL.TMP", {}, 1.0f);
  // Restored before the checks, because an ASSERT leaves the test at once and the small limit
  // would then stay in force for the whole process.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(test::readFileBytes("FULL.TMP"), before);
  EXPECT_FALSE(std::filesystem::exists(RewriteScratchName("FULL.TMP")));
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);
}

TEST_F(PathFileOpsTest, RotateRenewsTheBoundsPair) {
  WriteRecords("ROT.TMP", std::vector<PathRecord>{R(1, 0, 0, 3), R(5, 1, 1, 3),
                                                  R(kPathMove, 1, 0, -1), R(kPathDraw, 0, 0, 2),
                                                  R(kPathDraw3D, 2, 0, 4), R(kPathPen, 1, 0)});
  // A quarter turn takes (1, 0) to (0, 1) and (2, 0) to (0, 2). The leading pair is then rebuilt
  // from the turned points as (0, 0) to (0, 2), and the z of its minimum goes from 3 to 0.
  PathFileRotate("ROT.TMP", PathRecord2D{0, 0, 0}, kPi / 2);
  auto out = ReadRecords<PathRecord>("ROT.TMP");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(+out[2].x, 0, 1e-6);
  EXPECT_NEAR(+out[2].y, 1, 1e-6);
  EXPECT_EQ(+out[2].z, -1);
  EXPECT_EQ(+out[3].x, 0);  // the centre stays
  EXPECT_EQ(+out[3].y, 0);
  EXPECT_NEAR(+out[4].y, 2, 1e-6);
  EXPECT_EQ(+out[5].x, 1);  // pens are not points
  EXPECT_EQ(out[0].type, 1);
  EXPECT_NEAR(+out[0].x, 0, 1e-6);
  EXPECT_EQ(+out[0].y, 0);
  EXPECT_EQ(+out[0].z, 0);
  EXPECT_NEAR(+out[1].x, 0, 1e-6);
  EXPECT_NEAR(+out[1].y, 2, 1e-6);

  // Without a pair the first records stay what they are.
  WriteRecords("ROT.H2R", std::vector<PathRecord2D>{{kPathMove, 0, 3}, {kPathDraw, -1, 0}});
  PathFileRotate("ROT.H2R", PathRecord2D{0, 0, 0}, kPi);
  auto flat = ReadRecords<PathRecord2D>("ROT.H2R");
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].type, kPathMove);
  EXPECT_NEAR(+flat[0].y, -3, 1e-5);
  EXPECT_NEAR(+flat[1].x, 1, 1e-5);
}

TEST_F(PathFileOpsTest, PathListsLoadAndSaveWhole) {
  PathList list;
  list.count = 3;
  // The count must be set before the call, as AllocPathList takes the size from it.
  ASSERT_EQ(AllocPathList(list), 3);
  EXPECT_EQ(list.capacity, 3);
  for (int i = 0; i < 3; ++i) list.records[i] = R(kPathDraw, float(i), 0, 0);
  std::int32_t written = 0;
  SavePathList("LIST.TMP", list, written);
  EXPECT_EQ(written, 3);
  EXPECT_EQ(FreePathList(list), 0);
  EXPECT_EQ(list.records, nullptr);

  LoadPathList("LIST.TMP", list);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(+list.records[2].x, 2);

  // A failed load leaves a valid empty list, with count and capacity 0 and a null pointer, and
  // FreePathList accepts that state.
  LoadPathList("NONE.TMP", list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.capacity, 0);
  EXPECT_EQ(list.records, nullptr);
  EXPECT_EQ(ErrorState, kIoOpenExisting);
  FreePathList(list);
}

}  // namespace
}  // namespace pelo
