/*
 * Runs the contour routines that work on files: a test writes records as raw bytes into a
 * temporary folder, calls a routine by file name and compares the bytes it leaves behind. The
 * outcome of a call is read from the global OperationState, which SetUp sets to 0. Some tests make
 * several calls in a row and rely on the state left by the one before. FormatDistanceText is
 * checked on its own, without files.
 */
#include "vector/contour_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "tests/support/temp_program_folder.h"
#include "vector/contour_classify.h"

namespace pelo {
namespace {

PathRecord Move(float x, float y, float z = 0) {
  return PathRecord{kPathMove, x, y, z};
}
PathRecord Draw(float x, float y, float z = 0) {
  return PathRecord{kPathDraw, x, y, z};
}

void Write(const std::string& name, const std::vector<PathRecord>& records) {
  test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(records.data()),
                                         records.size() * sizeof(PathRecord)));
}

std::vector<PathRecord> Read(const std::string& name) {
  std::string bytes = test::readFileBytes(name);
  // Whole records only; odd bytes at the end of a file are dropped by the division.
  std::vector<PathRecord> out(bytes.size() / sizeof(PathRecord));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(PathRecord));
  return out;
}

void ExpectRecords(const std::vector<PathRecord>& got, const std::vector<PathRecord>& want) {
  // A failed ASSERT in a helper returns from the helper only, so the calling test carries on. Here
  // it keeps the loop from reading past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(PathRecord)), 0) << "record " << i;
}

class ContourFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ContourFilesTest, ReverseVectorFileInPlace) {
  Write("V.TMP", {Move(0, 0, -4), Draw(10, 0), Draw(10, 10), Draw(0, 0)});
  ReverseVectorFile("V.TMP", -1);
  ExpectRecords(Read("V.TMP"), {Move(0, 0, -4), Draw(10, 10), Draw(10, 0), Draw(0, 0, -4)});
  EXPECT_EQ(OperationState, 0);
  EXPECT_FALSE(std::filesystem::exists("V.TMP.$$$"));

  // Missing: nothing is created.
  ReverseVectorFile("NONE.TMP", 3);
  EXPECT_FALSE(std::filesystem::exists("NONE.TMP"));
  EXPECT_EQ(OperationState, kIoOpenExisting);
}

TEST_F(ContourFilesTest, OverflowingContourLeavesTheFileUntouched) {
  std::vector<PathRecord> f = {Move(0, 0)};
  // One record over the limit, counting the move. The short contour behind it would fit, but the
  // file has to stay as it was as a whole.
  f.resize(kContourBufferRecords + 1, Draw(1, 2));
  f.push_back(Move(5, 5));
  f.push_back(Draw(6, 6));
  Write("BIG.TMP", f);
  const std::string before = test::readFileBytes("BIG.TMP");
  ReverseVectorFile("BIG.TMP", -1);
  EXPECT_EQ(OperationState, kContourOverflow);
  EXPECT_EQ(test::readFileBytes("BIG.TMP"), before);
}

TEST_F(ContourFilesTest, ReverseContoursInFileMakesOnePolyline) {
  Write("P.TMP", {Move(0, 0), Draw(1, 0), Move(5, 5), Draw(6, 6)});
  OperationState = 1011;  // left by an earlier step; kept for the caller
  ReverseContoursInFile("P.TMP");
  ExpectRecords(Read("P.TMP"), {Move(6, 6), Draw(5, 5), Draw(1, 0), Draw(0, 0)});
  EXPECT_EQ(OperationState, 1011);
}

TEST_F(ContourFilesTest, ClassifyAppendsToTheDestination) {
  std::vector<PathRecord> src = {Move(-10, -10), Draw(20, -10), Draw(20, 20), Draw(-10, 20),
                                 Draw(-10, -10), Move(0, 0),    Draw(10, 0),  Draw(10, 10),
                                 Draw(0, 10),    Draw(0, 0)};
  Write("SRC.TMP", src);
  const PathRecord kept{kPathPen, 2, 0, 0};
  Write("DST.TMP", {kept});
  ClassifyContoursInOut("SRC.TMP", "DST.TMP", true, false, false);
  EXPECT_EQ(OperationState, 0);
  std::vector<PathRecord> want = {kept};
  want.insert(want.end(), src.begin(), src.begin() + 5);
  // The kept pen record is element 0, so the outer square's move is element 1. -4 marks an outer
  // contour and -5 an inner one, which is also turned round.
  want[1].z = -4;
  for (PathRecord r : {Move(0, 0, -5), Draw(0, 10), Draw(10, 10), Draw(10, 0), Draw(0, 0)})
    want.push_back(r);
  ExpectRecords(Read("DST.TMP"), want);

  // The destination must exist; a source of two records or less is no work.
  ClassifyContoursInOut("SRC.TMP", "NEW.TMP", true, false, false);
  EXPECT_FALSE(std::filesystem::exists("NEW.TMP"));
  EXPECT_EQ(OperationState, kIoOpenExisting);
  Write("ONE.TMP", {Move(0, 0)});
  ClassifyContoursInOut("ONE.TMP", "DST.TMP", true, false, false);
  EXPECT_EQ(OperationState, kIoOpenExisting);  // 25 bytes or less: not even a reset
  // Two records are 26 bytes, just over the limit of 25, so the state is reset to 0, yet nothing
  // is appended: the destination keeps its 1 + 5 + 5 = 11 records.
  Write("TWO.TMP", {Move(0, 0), Draw(1, 1)});
  ClassifyContoursInOut("TWO.TMP", "DST.TMP", true, false, false);
  EXPECT_EQ(OperationState, 0);
  EXPECT_EQ(Read("DST.TMP").size(), want.size());
}

TEST(FormatDistanceTextTest, StepAndAngle) {
  // The angle does not run from -180 to 180: straight down gives -90, but down to the left gives
  // 225 rather than -135.
  struct Case {
    PathRecord a, b;
    const char* text;
  } cases[] = {
      {Draw(0, 0), Draw(0, -5), "dx=0.0000 dy=-5.0000 R=5.0000 Wi=-90.0000"},
      {Draw(0, 0), Draw(-1, 0), "dx=-1.0000 dy=0.0000 R=1.0000 Wi=180.0000"},
      {Draw(1, 1), Draw(4, 5), "dx=3.0000 dy=4.0000 R=5.0000 Wi=53.1301"},
      {Draw(0, 0), Draw(-1, -1), "dx=-1.0000 dy=-1.0000 R=1.4142 Wi=225.0000"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatDistanceText(c.a, c.b, text);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace pelo
