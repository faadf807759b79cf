/*
 * Runs the file helpers that report failures through OperationState, and the disk helpers for name
 * parts, searches and number parsing. The quiet file tests work in a temporary folder and clear
 * OperationState between steps, because a code stays set until then and a pending one can stop the
 * next call. Path files hold records of 13 bytes, or 9 bytes in the two-dimensional form, and the
 * tests compare their raw bytes. The fixture also checks after each test that the event log is
 * still empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/quiet_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// One type byte and three 4-byte floats make 13 bytes. Copying the record's memory gives the exact
// form stored in a path file.
std::string Rec13(std::uint8_t type, float x, float y, float z) {
  PathRecord r{type, x, y, z};
  return std::string(reinterpret_cast<const char*>(&r), 13);
}

class QuietFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OperationState = 0;
    ErrorState = 0;
    // The log starts out empty, so a single line written by a wrapper makes the check in TearDown
    // fail.
    writeFileBytes(kEventLogName, "");
  }
  void TearDown() override {
    EXPECT_EQ(readFileBytes(kEventLogName), "") << "quiet wrappers never log";
    OperationState = 0;
  }
  test::TempProgramFolder folder_;
};

TEST_F(QuietFilesTest, RenameNeverLosesTheTarget) {
  writeFileBytes("a.tmp", "A");
  writeFileBytes("B.TMP", "B");
  // With an error already pending the rename does nothing, and both files keep their contents.
  OperationState = kIoBlockReadWrite;
  RenameFileQuiet("a.tmp", "b.tmp");
  EXPECT_EQ(readFileBytes("B.TMP"), "B");
  EXPECT_EQ(readFileBytes("a.tmp"), "A");

  OperationState = 0;
  // The old target must survive a missing source, so it may not be removed before the source is
  // known to be there.
  RenameFileQuiet("missing.tmp", "b.tmp");
  EXPECT_EQ(OperationState, kIoRename);
  EXPECT_EQ(readFileBytes("B.TMP"), "B");

  OperationState = 0;
  // The names differ in case from the stored B.TMP, yet its content is replaced.
  RenameFileQuiet("a.tmp", "b.tmp");
  EXPECT_EQ(OperationState, 0);
  EXPECT_EQ(readFileBytes("B.TMP"), "A");
  EXPECT_FALSE(FileExistsPlain("a.tmp"));
}

TEST_F(QuietFilesTest, LoadSaveAndAppendPathLists) {
  PathList list;
  LoadPathListQuiet("missing.tmp", list);
  EXPECT_EQ(OperationState, kIoOpenExisting);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.records, nullptr);

  OperationState = 0;
  writeFileBytes("p.tmp", Rec13(11, 1, 2, 0) + Rec13(10, 3, 4, 0));
  LoadPathListQuiet("P.TMP", list);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.capacity, 2);
  EXPECT_EQ(float(list.records[1].y), 4.0f);
  std::int32_t written = 0;
  // Appending the two records to the file they came from gives 4, while the save below starts a
  // new file of 2 * 13 = 26 bytes.
  AppendPathListQuiet("p.tmp", list, written);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(PathFileRecordCountQuiet("p.tmp"), 4);
  SavePathListQuiet("q.tmp", list, written);
  EXPECT_EQ(readFileBytes("q.tmp").size(), 26u);
  FreePathList2(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(OperationState, 0);
}

TEST_F(QuietFilesTest, BoundsCountOnlyDrawsAndMoves) {
  // Types 1 and 128 lie far outside and must not count. The other three give x from 1 to 5 and y
  // from -3 to 9.
  writeFileBytes("b.tmp", Rec13(1, -500, -500, 0) + Rec13(11, 1, 2, 0) + Rec13(10, 5, -3, 0) +
                              Rec13(12, 2, 9, 1) + Rec13(128, 99, 99, 0));
  PathBounds2D b;
  PathFileXYBounds("b.tmp", b);
  EXPECT_EQ(float(b.min.x), 1.0f);
  EXPECT_EQ(float(b.min.y), -3.0f);
  EXPECT_EQ(float(b.max.x), 5.0f);
  EXPECT_EQ(float(b.max.y), 9.0f);
  EXPECT_FALSE(PathFileOutsideXYBounds("b.tmp", b));
  // Growing by -1 shrinks the box to x 2 to 4 and y -2 to 8, so points that lay on its edge, which
  // counted as inside, now fall outside.
  XYBoundsGrow(b, -1);
  EXPECT_TRUE(PathFileOutsideXYBounds("b.tmp", b));

  PathBounds2D other, u;
  XYBoundsInit2(other);
  other.max.x = 20;
  XYBoundsUnion(b, other, u);
  EXPECT_EQ(float(u.max.x), 20.0f);
  EXPECT_EQ(float(u.min.x), 2.0f);
}

TEST_F(QuietFilesTest, ConvertBetweenRecordSizes) {
  // Type byte 10 is followed by 1.0f and 2.0f in little-endian order. The length 9 is given
  // because the text contains zero bytes.
  std::string rec2d("\x0A\0\0\x80\x3F\0\0\0\x40", 9);  // draw to (1, 2)
  writeFileBytes("a.h2r", rec2d + rec2d);
  CopyPathFileConvert("a.h2r", "b.tmp", true);
  std::string wide = readFileBytes("b.tmp");
  ASSERT_EQ(wide.size(), 26u);
  EXPECT_EQ(wide.substr(0, 13), Rec13(10, 1, 2, 0));

  CopyPathFileConvert("b.tmp", "c.pli", true);
  EXPECT_EQ(readFileBytes("c.pli"), rec2d + rec2d);
  // The last argument true starts the target afresh and false appends to it, hence 26 + 26 = 52
  // bytes.
  CopyPathFileConvert("b.tmp", "b2.tmp", true);
  CopyPathFileConvert("b.tmp", "b2.tmp", false);
  EXPECT_EQ(readFileBytes("b2.tmp").size(), 52u);
  EXPECT_EQ(OperationState, 0);

  CopyPathFileConvert("x.dxf", "d.tmp", true);
  EXPECT_EQ(OperationState, 1);
  EXPECT_FALSE(FileExistsPlain("d.tmp"));
}

TEST_F(QuietFilesTest, CamEditDbResetClearsTheEditingFiles) {
  writeFileBytes("CAMEdQDat1.TMP", "x");
  writeFileBytes("Other.TMP", "y");
  writeFileBytes("CAMEdDB.TMP", "zz");
  CamEditDbReset();
  EXPECT_FALSE(FileExistsPlain("CAMEdQDat1.TMP"));
  EXPECT_TRUE(FileExistsPlain("Other.TMP"));
  EXPECT_EQ(readFileBytes("CAMEdDB.TMP"), "");

  writeFileBytes("PLayer3.TMP", "x");
  writeFileBytes("PLayer12.TMP", "x");
  DeletePLayerFiles(2);
  EXPECT_FALSE(FileExistsPlain("PLayer3.TMP"));
  EXPECT_TRUE(FileExistsPlain("PLayer12.TMP"));
}

// The two functions differ for 'N' alone: SplitPath cuts the name at the last dot (A.B),
// SplitPath2 at the first (A). A name without a dot gives an empty part.
TEST(DiskHelpers, SplitPathNamePartsByFirstOrLastDot) {
  struct Case {
    const char* name;
    char letter;
    const char* first;
    const char* second;
  } cases[] = {
      {"/DATA/A.B.SLD", 'N', "A.B", "A"},
      {"/DATA/A.B.SLD", 'E', ".SLD", ".SLD"},
      {"/DATA/A.B.SLD", 'D', "/DATA/", "/DATA/"},
      {"README", 'N', "", ""},
      {"x.tmp", 'D', "", ""},
  };
  for (const Case& c : cases) {
    // The preset text shows that a part which is not found is overwritten with an empty string
    // rather than left alone.
    std::string a = "keep", b = "keep";
    SplitPath(c.name, c.letter, a);
    SplitPath2(c.name, c.letter, b);
    EXPECT_EQ(a, c.first) << c.name << ' ' << c.letter;
    EXPECT_EQ(b, c.second) << c.name << ' ' << c.letter;
  }
  std::string part = "keep";
  SplitPath("a.b", 'X', part);
  EXPECT_EQ(part, "keep");
  std::string bak;
  BakFileName2("/d/x.y.SLD", bak);
  EXPECT_EQ(bak, "/d/x.y.BAK");
}

TEST(DiskHelpers, FolderSearchIgnoresCaseAndReturnsStoredNames) {
  test::TempProgramFolder folder;
  writeFileBytes("One.TMR", "1");
  writeFileBytes("two.tmr", "22");
  writeFileBytes("three.txt", "");
  std::filesystem::create_directory("Dir.TMR");
  SearchRec s;
  std::vector<std::string> names;
  // A result of 0 means a match was stored in s. The folder Dir.TMR fits the pattern but is not
  // returned.
  for (int r = FileFindFirst("*.TMR", kAttrArchive, s); r == 0; r = FileFindNext(s))
    names.push_back(s.name);
  FileFindClose(s);
  EXPECT_EQ(names, (std::vector<std::string>{"One.TMR", "two.tmr"}));
  EXPECT_EQ(FileFindNext(s), -1);
  EXPECT_EQ(FileSizeByName2("TWO.TMR"), 2);
  EXPECT_EQ(FileSizeByName2(""), 0);
  EXPECT_TRUE(FileExistsEx2("*.txt"));
  EXPECT_TRUE(FileExistsEx2("three.*"));
  EXPECT_FALSE(FileExistsEx2("four.*"));
  // The first part matches the existing Dir.TMR despite its case, so only the two levels below it
  // have to be created.
  EXPECT_TRUE(ForceDirs("dir.tmr/Sub/Deeper"));
  EXPECT_TRUE(DirExists("DIR.TMR/sub"));
}

// The code is 0 on success, otherwise the 1-based place of the first bad character: "1,5" stops at
// the comma, place 2, and an empty text gives 1.
TEST(DiskHelpers, StrToRealValCodes) {
  struct Case {
    const char* text;
    long double value;
    int code;
  } cases[] = {{"12.5", 12.5L, 0}, {" -3e2", -300.0L, 0}, {"1,5", 0, 2}, {"", 0, 1}, {"7x", 0, 2}};
  for (const Case& c : cases) {
    // Starting at -1 makes a call that never sets the code fail the check.
    int code = -1;
    long double v = StrToRealVal(c.text, code);
    EXPECT_EQ(code, c.code) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace pelo
