/*
 * Checks the import of 3DFACE entities from DXF text at three levels: the parsing of one number,
 * the reading of faces into path records with their bounding box, and the whole import into a
 * relief file. Tests build the DXF text from small helpers, write it into a temporary folder and
 * read the resulting files back. An import that succeeds turns the former RELAR0.TMR into
 * RELAR0.BAK. One that finds no faces or is cancelled has to leave both with their former bytes.
 */
#include "relief/dxf_face_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/stored_settings.h"
#include "relief/mesh_raster.h"
#include "relief/relief_raster.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// Four corners, each as x, y and z.
struct Face {
  float c[4][3];
};

std::string FaceEntity(const Face& f, const std::string& extra = "") {
  std::string s = "  0\n3DFACE\n  8\n0\n" + extra;
  // The tens of a group code give the axis and the units the corner: x of corner 0 is 10, y of
  // corner 2 is 22, z of corner 3 is 33.
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 3; ++a)
      s += " " + std::to_string(10 * (a + 1) + k) + "\n" + std::to_string(f.c[k][a]) + "\n";
  return s;
}

// Group 999 is a DXF comment, so the reader also has to get past a pair that comes before the
// first section.
std::string Dxf(const std::string& entities) {
  return "999\nwritten by a test\n  0\nSECTION\n  2\nENTITIES\n" + entities +
         "  0\nENDSEC\n  0\nEOF\n";
}

// The division drops a tail shorter than a whole record.
std::vector<PathRecord> Records(const std::string& name) {
  const std::string bytes = readFileBytes(name);
  std::vector<PathRecord> r(bytes.size() / sizeof(PathRecord));
  if (!r.empty()) std::memcpy(r.data(), bytes.data(), r.size() * sizeof(PathRecord));
  return r;
}

struct DxfFaceTest : ::testing::Test {
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
  const PathBounds2D keptArea = WorkArea;
  PathBounds box{};

  // Both are globals that reading or importing can change, so they are reset for the tests that
  // follow.
  ~DxfFaceTest() override {
    WorkArea = keptArea;
    ErrorState = 0;
  }
  // The box is filled in as well, so a test can check it after the call.
  std::vector<PathRecord> read(const std::string& dxf) {
    writeFileBytes("in.dxf", dxf);
    ReadDxf3dFaces("in.dxf", "faces.tmp", box);
    return Records("faces.tmp");
  }
};

// One move and three draws reach the four corners, and a fourth draw returns to the first. The
// lowest corner is at z 10, yet the box starts at 0.
TEST_F(DxfFaceTest, AFaceIsFiveRecordsAndTheBoxReachesDownToZero) {
  const auto r = read(Dxf(FaceEntity({{{1, 2, 10}, {5, 2, 20}, {5, 6, 15}, {1, 6, 12}}})));
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].type, kPathMove);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(r[k].type, kPathDraw3D);
  EXPECT_EQ(+r[4].x, +r[0].x);
  EXPECT_EQ(+r[1].z, 20.0f);
  EXPECT_EQ(+box.min.z, 0.0f);
  EXPECT_EQ(box.max.z, 20.0f);
  EXPECT_EQ(+box.min.x, 1.0f);
  EXPECT_EQ(box.max.y, 6.0f);
}

TEST_F(DxfFaceTest, GroupsThatDoNotBelongToTheCornersArePassedOver) {
  // A colour group among the coordinates, and numbers with exponents.
  const std::string face =
      "  0\n3DFACE\n  8\nL\n 10\n1.5E+02\n 20\n0\n 30\n0\n 62\n     3\n 11\n2e2\n 21\n0\n 31\n0\n"
      " 12\n200\n 22\n50\n 32\n1\n 13\n150\n 23\n50\n 33\n1\n";
  const auto r = read(Dxf(face));
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(+r[0].x, 150.0f);
  EXPECT_EQ(+r[1].x, 200.0f);
  EXPECT_EQ(r[3].y, 50.0f);
}

// The cut face ends with the line of group code 0 that already opens the next entity. substr(4)
// therefore takes the same four characters, "  0" and the line end, off the face that follows.
TEST_F(DxfFaceTest, AGroupCodeZeroEndsAFaceWithoutSwallowingTheNextEntity) {
  const std::string cut = "  0\n3DFACE\n 10\n1\n 20\n1\n  0\n";
  const auto r =
      read(Dxf(cut + FaceEntity({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}}).substr(4)));
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(+r[1].x, 4.0f);
}

TEST_F(DxfFaceTest, AValueLineOfZeroIsNoGroupCode) {
  // The layer "0" as the last group of a line right before a face: read in
  // pairs, the value is never taken for the group code 0.
  const auto r = read(Dxf("  0\nLINE\n 10\n1\n 20\n1\n  8\n0\n" +
                          FaceEntity({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}})));
  EXPECT_EQ(r.size(), 5u);
}

TEST_F(DxfFaceTest, ABadNumberOrTheEndOfTheFileDropsTheFace) {
  EXPECT_TRUE(read(Dxf("  0\n3DFACE\n 10\nabc\n 20\n1\n")).empty());
  // The text stops after group code 20, before its value.
  EXPECT_TRUE(read("  0\n3DFACE\n 10\n1\n 20\n").empty());
  // With no face read, the box keeps its starting value of -100000.
  EXPECT_EQ(box.max.x, -100000.0f);
}

// Leading blanks, a plus sign and a missing leading zero are accepted. 1e400 is too large for a
// float and is refused, not turned into infinity.
TEST(DxfFaceRealTest, NumbersKeepTheirExponents) {
  struct Case {
    const char* line;
    bool ok;
    float value;
  } cases[] = {{"1.5E+02", true, 150}, {"  -2.5", true, -2.5f}, {".5", true, 0.5f},
               {"+7", true, 7},        {"x", false, 0},         {"1e400", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    float v = 0;
    EXPECT_EQ(DxfFaceReal(c.line, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

// The base class is built first, so the temporary folder is there when the reliefs are written.
// The two differ in content, so a test can tell whether one has taken the other's place.
struct DxfReliefTest : DxfFaceTest {
  DxfReliefTest() {
    test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
    test::WriteRelief("RELAR0.BAK", {{9, 9}, {9, 9}});
    work_ = readFileBytes("RELAR0.TMR");
    backup_ = readFileBytes("RELAR0.BAK");
  }
  // Height of the relief at (x, y), mm above its z origin; NaN without one.
  float heightAt(const ReliefRaster& r, float x, float y) const {
    const int c = static_cast<int>(std::lround((x - r.header.xOrigin) / r.header.xStep));
    const int row =
        r.header.rows - 1 - static_cast<int>(std::lround((y - r.header.yOrigin) / r.header.yStep));
    const std::int16_t v = r.rows[row][c];
    return v <= r.header.rawMin ? NAN : v * r.header.zStep;
  }
  std::string work_, backup_;
};

TEST_F(DxfReliefTest, AFaceWhoseFourthCornerRepeatsTheThirdIsATriangle) {
  writeFileBytes("in.dxf", Dxf(FaceEntity({{{0, 0, 4}, {20, 0, 4}, {0, 20, 4}, {0, 20, 4}}})));
  ASSERT_TRUE(ImportDxf3dFaceRelief(1, "in.dxf", 0.5f, 0.5f));
  ReliefRaster r;
  LoadRelief16("RELAR0.TMR", r);
  ASSERT_FALSE(r.rows.empty());
  EXPECT_NEAR(heightAt(r, 4, 4), 4.0f, 0.01f);
  // The hypotenuse is the line x + y = 20, so 9, 9 still lies inside with a sum of 18.
  EXPECT_NEAR(heightAt(r, 9, 9), 4.0f, 0.01f);
  EXPECT_TRUE(std::isnan(heightAt(r, 15, 15)));   // beyond the hypotenuse
  EXPECT_EQ(readFileBytes("RELAR0.BAK"), work_);  // the previous relief is the undo copy
}

TEST_F(DxfReliefTest, AConcaveFaceGivesTwoSpansWhereItIsCrossedFourTimes) {
  const PathRecord outline[5] = {{kPathMove, 0, 0, 1},
                                 {kPathDraw3D, 10, 16, 1},
                                 {kPathDraw3D, 20, 0, 1},
                                 {kPathDraw3D, 10, 6, 1},
                                 {kPathDraw3D, 0, 0, 1}};
  ScanCrossing cross[4];
  // At y = 3.1 the outer sides are crossed near x 1.9 and 18.1 and the sides of the notch near 5.2
  // and 14.8. That leaves two spans with a gap between them.
  EXPECT_EQ(ScanOutlineCrossings(outline, 5, 3.1f, 0.5f, cross, 4), 4);
  writeFileBytes("in.dxf", Dxf(FaceEntity({{{0, 0, 1}, {10, 16, 1}, {20, 0, 1}, {10, 6, 1}}})));
  ASSERT_TRUE(ImportDxf3dFaceRelief(1, "in.dxf", 0.5f, 0.5f));
  ReliefRaster r;
  LoadRelief16("RELAR0.TMR", r);
  ASSERT_FALSE(r.rows.empty());
  EXPECT_NEAR(heightAt(r, 3, 3), 1.0f, 0.01f);
  EXPECT_NEAR(heightAt(r, 17, 3), 1.0f, 0.01f);
  EXPECT_TRUE(std::isnan(heightAt(r, 10, 3)));  // in the notch
  // Above the tip of the notch at y = 6 there is one span again, here from x 6.25 to 13.75.
  EXPECT_NEAR(heightAt(r, 10, 10), 1.0f, 0.01f);
}

TEST_F(DxfReliefTest, AFileOfLinesOnlyGivesFalseAndLeavesTheReliefs) {
  writeFileBytes("in.dxf", Dxf("  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n"));
  EXPECT_FALSE(ImportDxf3dFaceRelief(1, "in.dxf", 1, 1));
  // An empty file name gives false too, and the checks below cover both calls.
  EXPECT_FALSE(ImportDxf3dFaceRelief(1, "", 1, 1));
  EXPECT_EQ(readFileBytes("RELAR0.TMR"), work_);
  EXPECT_EQ(readFileBytes("RELAR0.BAK"), backup_);
}

TEST_F(DxfReliefTest, EscWhileRasterisingPutsThePreviousReliefAndUndoCopyBack) {
  writeFileBytes("in.dxf", Dxf(FaceEntity({{{0, 0, 4}, {20, 0, 4}, {0, 20, 4}, {0, 20, 4}}})));
  services.escAfterCalls = 1;  // the reader asks first, the rasteriser next
  ImportDxf3dFaceRelief(1, "in.dxf", 0.5f, 0.5f);
  // The cancel is read from ErrorState; the return value of the import is not looked at here.
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(readFileBytes("RELAR0.TMR"), work_);
  EXPECT_EQ(readFileBytes("RELAR0.BAK"), backup_);
}

}  // namespace
}  // namespace pelo
