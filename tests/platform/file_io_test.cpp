#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/file_names.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    IoResultPending = 0;
    writeFileBytes(kEventLogName, "");
  }
  std::string log() const { return readFileBytes(kEventLogName); }
  test::TempProgramFolder folder_;
};

// Lines taken where they stand in the buffer are the lines of the reading
// through a string, in every line-end mode: short and long lines, lines
// cut at 255 characters, the other line-end character inside a line, and
// lines across the end of the read buffer.
TEST_F(FileIoTest, LinesInPlaceAreTheLinesReadThroughAString) {
  std::mt19937 random(5);
  std::string text;
  const char pieces[] = {'a', '7', ' ', '.', '\r', '\n'};
  while (text.size() < 200000) {
    const int kind = static_cast<int>(random() % 10);
    const std::size_t length = kind == 0 ? 250 + random() % 20 : random() % 12;
    for (std::size_t i = 0; i < length; ++i) text += pieces[random() % 4];
    text += kind < 4 ? "\n" : kind < 7 ? "\r\n" : kind < 9 ? "\r" : "\n\r";
  }
  writeFileBytes("lines.txt", text);
  for (int mode = 0; mode < 4; ++mode) {
    TextFile a, b;
    for (TextFile* f : {&a, &b}) {
      SysAssign(*f, "lines.txt");
      SysResetText(*f);
    }
    std::string line, scratch;
    int lines = 0;
    while (!SysEof(a)) {
      ASSERT_FALSE(SysEof(b)) << mode << " " << lines;
      FileReadLnMode(a, mode, line);
      ASSERT_EQ(FileReadLnModeViewQuiet(b, mode, scratch), line) << mode << " " << lines;
      ++lines;
    }
    EXPECT_TRUE(SysEof(b)) << mode;
    EXPECT_GT(lines, 3000);
    for (TextFile* f : {&a, &b}) SysClose(*f);
  }
  EXPECT_EQ(IOResult(), 0);
}

// A helper thread's failure stays with it; the program's thread takes it
// over as its own checked calls report theirs.
TEST_F(FileIoTest, AFailureCaptureKeepsTheFailureForItsThread) {
  FileRec f;
  int kept = 0;
  {
    const FailureCapture capture;
    SysAssign(f, "missing/none.TMP");
    SysReset(f, 13);
    kept = capture.code;
  }
  EXPECT_NE(kept, 0);
  EXPECT_EQ(IoResultPending, 0);
  EXPECT_FALSE(FileTakeFailure(0, kIoBlockReadWrite, "none"));
  EXPECT_TRUE(FileTakeFailure(kept, kIoBlockReadWrite, "\" -> BlockWrL()"));
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);
  EXPECT_NE(log().find("BlockWrL"), std::string::npos);
  ErrorState = 0;
}

TEST_F(FileIoTest, LogLineFormatsNumberAndText) {
  LogLine(7, "Start");
  LogLine(12345, "x");
  LogLine(-5, "neg");
  EXPECT_EQ(log(), "#0007 : Start\r\n#12345 : x\r\n#00-5 : neg\r\n");
}

TEST_F(FileIoTest, LongLogLineIsCutButKeepsItsLineEnd) {
  LogLine(1, std::string(100, 'a'));
  std::string line = log();
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 8), "#0001 : ");
  EXPECT_EQ(line.substr(78), "\r\n");
}

TEST_F(FileIoTest, LogLineNeverCreatesTheLogAndRestoresErrorState) {
  std::remove(kEventLogName);
  ErrorState = 1011;
  LogLine(3, "lost");
  EXPECT_FALSE(std::filesystem::exists(kEventLogName));
  EXPECT_EQ(ErrorState, 1011);

  // A write-protected log: the line is lost, the caller's state stays.
  writeFileBytes(kEventLogName, "");
  chmod(kEventLogName, 0444);
  if (geteuid() != 0) {
    ErrorState = 0;
    LogLine(3, "lost");
    EXPECT_EQ(ErrorState, 0);
    EXPECT_EQ(log(), "");
  }
}

TEST_F(FileIoTest, LogMarkAbortedMarksOnce) {
  LogLine(7, "Fraesen");
  LogMarkAborted(7);
  LogMarkAborted(7);
  EXPECT_EQ(log(), "#0007 : Fraesen : AbbruchEsc\r\n");
  EXPECT_EQ(ErrorState, 0);
}

// A line too long for the mark gives up the end of its own text: the mark
// and the line end stay whole.
TEST_F(FileIoTest, LogMarkAbortedOfALongLineKeepsTheMarkWhole) {
  LogLine(8, std::string(70, 'b'));
  LogMarkAborted(8);
  std::string text = log();
  EXPECT_EQ(text.size(), 80u);
  EXPECT_EQ(text.substr(80 - 15), " : AbbruchEsc\r\n");
}

TEST_F(FileIoTest, EmptyNameAndFailedOpenAreLogged) {
  FileRec f;
  FileAssign(f, "");
  EXPECT_EQ(ErrorState, 1007);
  EXPECT_EQ(log(), "#0000 : Assign(\"leer\")\r\n");

  ErrorState = 0;
  writeFileBytes(kEventLogName, "");
  FileAssign(f, "missing.dat");
  FileReset(f, 13, 0);
  EXPECT_EQ(ErrorState, 1001);
  EXPECT_EQ(FileMode, 2);
  EXPECT_EQ(log(), "#0000 : IOResult 2\r\n#0000 : \" -> Reset() missing.dat\r\n");
}

TEST_F(FileIoTest, WrappersLeaveErrorStateAloneOnSuccess) {
  ErrorState = 1011;
  FileRec f;
  FileAssign(f, "a.bin");
  FileRewrite(f, 13);
  char rec[26] = {1, 2, 3};
  std::int32_t n = 0;
  FileBlockWriteL(f, rec, 2, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(FileSizeChecked(f), 2);
  EXPECT_EQ(FilePosChecked(f), 2);
  FileClose(f);
  EXPECT_EQ(ErrorState, 1011);
  EXPECT_EQ(log(), "");
}

TEST_F(FileIoTest, BlockReadReturnsWholeRecordsAndFailsOnClosedFile) {
  writeFileBytes("r.bin", std::string(30, 'x'));
  FileRec f;
  FileAssign(f, "r.bin");
  FileReset(f, 13, 0);
  char buf[13 * 5];
  std::uint16_t got = 0;
  FileBlockRead(f, buf, 5, got);
  EXPECT_EQ(got, 2);
  FileClose(f);
  EXPECT_EQ(ErrorState, 0);

  FileBlockRead(f, buf, 5, got);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(ErrorState, 1011);
}

TEST_F(FileIoTest, ReadLnVariantsSplitLines) {
  writeFileBytes("t.txt", "ab\r\nc");
  TextFile t;
  FileAssign(t, "t.txt");
  ASSERT_TRUE(FileResetText(t));
  std::string s;
  FileReadLnLF(t, s);
  EXPECT_EQ(s, "ab");
  FileReadLnLF(t, s);
  EXPECT_EQ(s, "c");
  EXPECT_TRUE(SysEof(t));
  FileClose(t);

  // Characters beyond the maximum are read and lost; CR mode keeps LF out.
  writeFileBytes("u.txt", "abcdef\nxy\rz\n");
  FileAssign(t, "u.txt");
  FileResetText(t);
  FileReadLnLF(t, s, 3);
  EXPECT_EQ(s, "abc");
  FileReadLnMode(t, 1, s, 255);
  EXPECT_EQ(s, "xy");
  FileReadLnMode(t, 0, s, 255);
  EXPECT_EQ(s, "z");
  FileClose(t);
  EXPECT_EQ(ErrorState, 0);
}

// The line reader takes whole runs out of its buffer; what it gives must be
// what reading one character at a time gives, for lines longer than 255,
// short maxima, dropped characters anywhere and lines across the buffer's
// end.
TEST_F(FileIoTest, ReadLnGivesWhatReadingCharacterByCharacterGives) {
  std::mt19937 random(5);
  // Lines that end right at the 255 characters a read keeps at most.
  std::string text =
      std::string(255, 'a') + "\n" + std::string(254, 'b') + "\r\n" + std::string(256, 'c') + "\n";
  while (text.size() < 300000) {
    const int length = static_cast<int>(random() % 600);
    for (int i = 0; i < length; ++i) {
      const unsigned k = random() % 40;
      text += k == 0 ? '\r' : k == 1 ? '\n' : static_cast<char>('a' + k % 26);
    }
    text += random() % 3 ? "\n" : "\r\n";
  }
  writeFileBytes("lines.txt", text);
  auto reference = [](TextFile& f, std::string& line, std::size_t maxLen, char ending, char other) {
    line.clear();
    char c;
    while (line.size() < 255 && SysReadChar(f, c)) {
      if (c == ending) break;
      if (c == other) continue;
      if (line.size() < maxLen) line += c;
    }
  };
  TextFile fast, plain;
  FileAssign(fast, "lines.txt");
  FileAssign(plain, "lines.txt");
  ASSERT_TRUE(FileResetText(fast));
  ASSERT_TRUE(FileResetText(plain));
  const std::size_t maxima[] = {0, 3, 80, 254, 255, 256, 1000};
  std::string a, b;
  for (int n = 0; !SysEof(plain); ++n) {
    const std::size_t maxLen = n < 8 ? 1000 : maxima[random() % 7];
    const bool lf = n < 8 || random() % 4 != 0;
    if (lf)
      FileReadLnLF(fast, a, maxLen);
    else
      FileReadLnCR(fast, a, maxLen);
    reference(plain, b, maxLen, lf ? '\n' : '\r', lf ? '\r' : '\n');
    ASSERT_EQ(a, b) << n;
    ASSERT_EQ(SysEof(fast), SysEof(plain)) << n;
  }
  FileClose(fast);
  FileClose(plain);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(FileIoTest, NamesIgnoreCaseAndNewFilesTakeTheExistingSpelling) {
  writeFileBytes("Layer0.TMP", "abc");
  FileRec f;
  FileAssign(f, "LAYER0.tmp");
  FileReset(f, 1, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(FileSizeChecked(f), 3);
  FileClose(f);

  FileAssign(f, "layer0.tmp");
  FileRewrite(f, 1);
  FileClose(f);
  EXPECT_EQ(readFileBytes("Layer0.TMP"), "");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(folder_.path()))
    entries += SameNameIgnoringCase(e.path().filename().string(), "layer0.tmp");
  EXPECT_EQ(entries, 1);

  // An append to another spelling, and to a folder's, extends the file there.
  TextFile t;
  SysAssign(t, "LAYER0.TMP");
  SysAppendText(t);
  SysWriteLn(t, "x");
  SysClose(t);
  std::filesystem::create_directory("Sub");
  writeFileBytes("Sub/Log.TXT", "a\r\n");
  SysAssign(t, "sub/log.txt");
  SysAppendText(t);
  SysWriteLn(t, "b");
  SysClose(t);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(readFileBytes("Layer0.TMP"), "x\r\n");
  EXPECT_EQ(readFileBytes("Sub/Log.TXT"), "a\r\nb\r\n");

  writeFileBytes("Sub/Data.SLD", "z");
  EXPECT_EQ(ResolveFileName("sub/data.sld"), "Sub/Data.SLD");
  EXPECT_EQ(ResolveFileName("sub/new.sld"), "Sub/new.sld");
  FileAssign(f, "SUB/DATA.SLD");
  FileErase(f);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(std::filesystem::exists("Sub/Data.SLD"));
}

// A folder is no file: opening it to read, to append or to update fails
// with access denied (5), and nothing is left open.
TEST_F(FileIoTest, AFolderOpensForNoAccess) {
  std::filesystem::create_directory("Folder.TMP");
  TextFile text;
  SysAssign(text, "Folder.TMP");
  SysAppendText(text);
  EXPECT_EQ(IOResult(), 5);
  EXPECT_FALSE(text.isOpen());
  SysResetText(text);
  EXPECT_EQ(IOResult(), 5);
  FileRec f;
  for (int mode : {0, 2}) {
    SysAssign(f, "Folder.TMP");
    const int old = FileMode;
    FileMode = mode;
    SysReset(f, 1);
    FileMode = old;
    EXPECT_EQ(IOResult(), 5) << mode;
    EXPECT_FALSE(f.isOpen()) << mode;
  }
}

TEST_F(FileIoTest, RenameFileExReplacesTheTargetInOneStep) {
  writeFileBytes("old.tmp", "new");
  writeFileBytes("Target.TMP", "old");
  RenameFileEx("old.tmp", "target.tmp");
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(readFileBytes("Target.TMP"), "new");
  EXPECT_FALSE(std::filesystem::exists("old.tmp"));

  // A refused move keeps the target and logs the step.
  RenameFileEx("nothing.tmp", "target.tmp");
  EXPECT_EQ(ErrorState, 1006);
  EXPECT_EQ(readFileBytes("Target.TMP"), "new");
  EXPECT_EQ(log(), "#0000 : \" -> ReNameFile(nothing.tmp,target.tmp)\r\n");

  // A change of case only renames.
  ErrorState = 0;
  RenameFileEx("Target.TMP", "TARGET.TMP");
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(readFileBytes("TARGET.TMP"), "new");
}

}  // namespace
}  // namespace pelo
