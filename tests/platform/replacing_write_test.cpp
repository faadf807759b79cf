/*
 * Writes files through a temporary file that takes the target's place when the file is closed, and
 * checks that the old content survives every failed attempt tested here. FileAssign names the
 * target, a replacing rewrite opens the temporary file, and FileClose puts it in place. Abandoning
 * the file or destroying it while open drops the new data instead. Errors arrive in the global
 * ErrorState, which the fixture clears before each test. Pipes are written directly, since a
 * replacement would turn them into plain files.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

class ReplacingWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    IoResultPending = 0;
    writeFileBytes("old.dat", "the previous file");
  }
  bool tempLeft() const {
    return std::filesystem::exists(folder_.path() / ReplacementFileName("old.dat"));
  }
  static void writeRecords(FileRec& f, std::size_t bytes) {
    const std::string block(bytes, 'n');
    std::int32_t written = 0;
    FileBlockWriteL(f, block.data(), static_cast<std::int32_t>(block.size()), written);
  }
  // Members are built before SetUp runs, so old.dat is written into this folder.
  test::TempProgramFolder folder_;
};

TEST_F(ReplacingWrite, ACompleteFileTakesThePlaceOfTheOldOne) {
  FileRec f;
  FileAssign(f, "OLD.DAT");  // names are matched ignoring case
  FileRewriteReplacing(f, 1);
  ASSERT_TRUE(f.isOpen());
  writeRecords(f, 5);
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file") << "nothing changes before the close";
  FileClose(f);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(readFileBytes("old.dat"), "nnnnn");
  EXPECT_FALSE(tempLeft());

  TextFile t;
  // No new.txt exists yet, so this also covers a first write without a target to replace.
  FileAssign(t, "new.txt");
  FileRewriteTextReplacing(t);
  SysWriteLn(t, "G0 X0");
  FileClose(t);
  EXPECT_EQ(readFileBytes("new.txt"), "G0 X0\r\n");
}

TEST_F(ReplacingWrite, AnAbandonedOrUnfinishedFileKeepsTheOldOne) {
  {
    FileRec f;
    FileAssign(f, "old.dat");
    FileRewriteReplacing(f, 1);
    writeRecords(f, 100);
    SysAbandon(f);
    EXPECT_FALSE(f.isOpen());
  }
  {
    FileRec f;  // an early return: destroyed while still open
    FileAssign(f, "old.dat");
    FileRewriteReplacing(f, 1);
    writeRecords(f, 100);
  }
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file");
  EXPECT_FALSE(tempLeft());
  EXPECT_EQ(ErrorState, 0);
}

// What a writer killed half-way left (its temporary file) goes at the next
// start; the targets and every other file stay.
TEST_F(ReplacingWrite, StaleTemporaryFilesAreRemovedAtTheNextStart) {
  writeFileBytes(ReplacementFileName("old.dat"), "half of it");
  writeFileBytes(ReplacementFileName("RELAR0.TMR"), "half a relief");
  // The next two entries must stay: this file has the marker before its extension rather than at
  // the end, and the other is a folder.
  writeFileBytes("part~.txt", "not a temporary file");
  std::filesystem::create_directory(folder_.path() / "folder.part~");
  RemoveStaleReplacements("");
  EXPECT_FALSE(tempLeft());
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / ReplacementFileName("RELAR0.TMR")));
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file");
  EXPECT_EQ(readFileBytes("part~.txt"), "not a temporary file");
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "folder.part~"));
}

TEST_F(ReplacingWrite, ADeviceOrPipeIsWrittenInPlaceNotReplaced) {
  // A device such as /dev/full would be replaced by a plain file; a pipe in
  // the test folder shows the same without touching the system's devices.
  const std::string pipe = (folder_.path() / "pipe.nc").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  // The reader must be open first, because opening a pipe for writing waits until one exists.
  // O_NONBLOCK keeps this open from waiting for a writer in turn.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TextFile t;
  FileAssign(t, "pipe.nc");
  FileRewriteTextReplacing(t);
  ASSERT_TRUE(t.isOpen());
  SysWriteLn(t, "G0 X0");
  FileClose(t);
  EXPECT_EQ(ErrorState, 0);
  char got[16] = {};
  // Five characters plus carriage return and line feed make 7 bytes. The zeroed buffer is longer,
  // so the text stays terminated.
  EXPECT_EQ(::read(reader, got, sizeof got), 7);
  ::close(reader);
  EXPECT_EQ(std::string(got), "G0 X0\r\n");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / ReplacementFileName("pipe.nc")));
}

TEST_F(ReplacingWrite, AReadOnlyTargetIsRefusedAsAnOpenWouldBe) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  std::filesystem::permissions(folder_.path() / "old.dat", std::filesystem::perms::owner_read);
  FileRec f;
  FileAssign(f, "old.dat");
  FileRewriteReplacing(f, 1);
  // The refusal must come at the open and not at the close, before the caller has produced any
  // data.
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(ErrorState, kIoCreate);
}

TEST_F(ReplacingWrite, AFullDiskKeepsTheOldFileAndReportsTheError) {
  // Writes past 4 KB fail as on a full disk.
  int status = test::RunWithFileSizeLimit(4096, [] {
    FileRec f;
    FileAssign(f, "old.dat");
    FileRewriteReplacing(f, 1);
    writeRecords(f, 64 * 1024);
    const bool writeFailed = ErrorState != 0;
    // Cleared so that the code read below can only come from the close. The result is 1 when write
    // and close both report, 2 when the close alone does, and 0 when the close does not.
    ErrorState = 0;
    FileClose(f);
    return ErrorState == kIoAssignClose ? (writeFailed ? 1 : 2) : 0;
  });
  EXPECT_EQ(status, 1) << "the failed write and the close are both reported";
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file");
  EXPECT_FALSE(tempLeft());
  // A text file fails when its buffer is flushed.
  status = test::RunWithFileSizeLimit(4096, [] {
    TextFile t;
    FileAssign(t, "old.dat");
    FileRewriteTextReplacing(t);
    // Each line takes 26 bytes with its line end, so about 260000 bytes pass the limit of 4096
    // many times over.
    for (int i = 0; i < 10000; ++i) SysWriteLn(t, "G1 X1.000 Y2.000 Z-0.500");
    // Collects the pending write error first, so that the code checked afterwards is the one from
    // the close.
    IOResult();
    FileClose(t);
    return ErrorState == kIoAssignClose ? 1 : 0;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file");
  EXPECT_FALSE(tempLeft());
}

TEST_F(ReplacingWrite, AWriterKilledHalfWayLeavesTheOldFile) {
  EXPECT_TRUE(test::KillWriterHalfWay([](const std::function<void()>& halfway) {
    FileRec f;
    FileAssign(f, "old.dat");
    FileRewriteReplacing(f, 1);
    writeRecords(f, 400 * 1024);
    // 400 KB are already written at this point, and the close that would replace old.dat is not
    // reached.
    halfway();
    writeRecords(f, 600 * 1024);
    FileClose(f);
  }));
  EXPECT_EQ(readFileBytes("old.dat"), "the previous file");
  // The killed writer's temporary file is overwritten by the next write.
  FileRec f;
  FileAssign(f, "old.dat");
  FileRewriteReplacing(f, 1);
  // Three bytes follow 400 KB of leftovers, so the result "nnn" also shows that the old temporary
  // file was emptied on opening.
  writeRecords(f, 3);
  FileClose(f);
  EXPECT_EQ(readFileBytes("old.dat"), "nnn");
  EXPECT_FALSE(tempLeft());
}

}  // namespace
}  // namespace pelo
