#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nc/nc_path_presteps.h"
#include "nc/nc_program_head.h"
#include "nc/nc_program_writer.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Rec;

std::vector<PathRecord> ReadPath(const std::string& name) {
  const std::string bytes = test::readFileBytes(name);
  std::vector<PathRecord> records(bytes.size() / sizeof(PathRecord));
  std::memcpy(records.data(), bytes.data(), records.size() * sizeof(PathRecord));
  return records;
}

// Records as "type x y z" lines, so that a difference reads plainly.
std::vector<std::string> Described(const std::vector<PathRecord>& records) {
  std::vector<std::string> lines;
  for (const PathRecord& r : records) {
    char text[80];
    std::snprintf(text, sizeof text, "%d %g %g %g", r.type, double(r.x), double(r.y), double(r.z));
    lines.push_back(text);
  }
  return lines;
}

TEST(NcPathPreSteps, RotationTurnsPointsAndKeepsBoundsAndArcs) {
  test::NcTestEnvironment env;
  test::WritePathFile(
      "in.tmp", {Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathBoundsMax, 100, 50, 2),
                 Rec(kPathMove, 1, 0, 0), Rec(kPathDraw, 100, 50, 0.5f), Rec(kPathArc, 5, 1, 2),
                 Rec(kPathDraw3D, 10, 20, 2), Rec(kPathRapid3D, -3, 4, 1)});
  RotatePathFile90("in.tmp", "out.tmp");
  EXPECT_EQ(Described(ReadPath("out.tmp")),
            (std::vector<std::string>{"1 0 0 0", "5 100 50 2", "11 -0 1 0", "10 -50 100 0.5",
                                      "13 5 1 2", "12 -20 10 2", "27 -4 -3 1"}));
}

// An arc mark holds the centre of the arc that the next cut ends: it turns
// with the points, so the arc still runs on its circle; its direction (z)
// stays, since a rotation keeps the sense of turning.
TEST(NcPathPreSteps, RotationTurnsArcCentresWithTheirArcs) {
  test::NcTestEnvironment env;
  // Clockwise from (20, 10) about (10, 10) to (10, 0), then the same
  // counter-clockwise back to (20, 10).
  test::WritePathFile(
      "in.tmp", {Rec(kPathMove, 20, 10, 0), Rec(kPathArcMark, 10, 10, 0), Rec(kPathDraw, 10, 0, 0),
                 Rec(kPathArcMark, 10, 10, 1), Rec(kPathDraw, 20, 10, 0)});
  RotatePathFile90("in.tmp", "out.tmp");
  const std::vector<PathRecord> out = ReadPath("out.tmp");
  EXPECT_EQ(Described(out), (std::vector<std::string>{"11 -10 20 0", "19 -10 10 0", "10 -0 10 0",
                                                      "19 -10 10 1", "10 -10 20 0"}));
  ASSERT_EQ(out.size(), 5u);
  const float cx = out[1].x, cy = out[1].y;
  for (int i : {0, 2, 4}) {
    EXPECT_FLOAT_EQ(std::hypot(out[i].x - cx, out[i].y - cy), 10.0f) << i;
  }
}

TEST(NcPathPreSteps, RotationStreamsBlocksOfAnySize) {
  test::NcTestEnvironment env;
  std::vector<PathRecord> path;
  for (int i = 0; i < 12345; ++i) path.push_back(Rec(kPathDraw, float(i), 1, 0));
  test::WritePathFile("in.tmp", path);
  RotatePathFile90("in.tmp", "out.tmp");
  const std::vector<PathRecord> out = ReadPath("out.tmp");
  ASSERT_EQ(out.size(), path.size());
  EXPECT_EQ(+out[12344].x, -1.0f);
  EXPECT_EQ(+out[12344].y, 12344.0f);
}

TEST(NcPathPreSteps, MarkingFramesEveryPieceAndWritesEachRecordOnce) {
  test::NcTestEnvironment env;
  const std::vector<PathRecord> source = {
      Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathMove, 30, 10, 0),  Rec(kPathDraw, 50, 20, 0),
      Rec(kPathDraw, 50, 30, 0),    Rec(kPathDraw, 40, 30, 0),  Rec(kPathMove, 1, 1, 0),
      Rec(kPathMove, 2, 2, 0),      Rec(kPathTool156, 1, 2, 3), Rec(kPathDraw, 4, 5, 0),
  };
  test::WritePathFile("in.tmp", source);
  const std::string before = test::readFileBytes("in.tmp");
  MarkPathPieces("in.tmp", "out.tmp", 2);
  // A move alone forms no piece; cuts behind a tool record form their own.
  EXPECT_EQ(
      Described(ReadPath("out.tmp")),
      (std::vector<std::string>{"1 0 0 0", "132 40 20 0", "134 40 20 0", "11 30 10 0", "10 50 20 0",
                                "10 50 30 0", "10 40 30 0", "130 0 0 0", "156 1 2 3", "132 10 5 0",
                                "134 4 5 0", "10 4 5 0", "130 0 0 0"}));
  EXPECT_EQ(test::readFileBytes("in.tmp"), before);
}

// Dialect 55 in piece mode with the wrap on marks a scratch copy: the
// caller's file stays as it was and a second export writes the same program.
TEST(NcPathPreSteps, PieceModeExportsLeaveTheCallersFileAlone) {
  test::NcTestEnvironment env;
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = 55;
  rec.NcMindPieceMode = 1;
  rec.WrapDiameter = 40;
  test::PutNcSettings(rec);
  test::WritePathFile("job.tmp", {Rec(kPathTool156, 1.5f, 1, 2), Rec(kPathTool157, 18000, 0, 1),
                                  Rec(kPathMove, 10, 10, 0), Rec(kPathDraw, 20, 30, 0),
                                  Rec(kPathMove, 40, 5, 0), Rec(kPathDraw, 45, 15, 0)});
  const std::string before = test::readFileBytes("job.tmp");
  const std::tm moment{};
  NcSetFixedMoment(&moment);  // both programs carry the same export time
  WriteNcProgram("job.tmp", "one.nc", "one", 1, 55);
  WriteNcProgram("job.tmp", "two.nc", "one", 1, 55);
  NcSetFixedMoment(nullptr);
  EXPECT_EQ(test::readFileBytes("job.tmp"), before);
  const std::string one = test::readFileBytes("one.nc");
  EXPECT_EQ(one, test::readFileBytes("two.nc"));
  // Each piece is cut around its own centre: y 10..30 about 20. The
  // controller wraps it onto the 40 mm cylinder (radius in P2011), so the
  // moves keep y as a linear axis.
  EXPECT_NE(one.find(":P2011=20\r\n"), std::string::npos) << one;
  EXPECT_NE(one.find("G0 X10 Y-10\r\n"), std::string::npos) << one;
  EXPECT_NE(one.find("G1 X20 Y10 "), std::string::npos) << one;
  EXPECT_EQ(test::readFileBytes("VekAR3.TMP"), "");
}

}  // namespace
}  // namespace pelo
