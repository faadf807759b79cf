// Half-written reliefs, packed reliefs and BMPs: a writer killed in the
// middle of its file or stopped by a full disk leaves the previous file as it
// was, and a full disk is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "relief/packed_relief.h"
#include "relief/picture_bitmap.h"
#include "relief/ui/picture_import.h"
#include "relief/ui/relief_bmp_export.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

// A writer under test with the file it reads and the file it replaces; write returns true on
// success.
struct Writer {
  const char* name;
  const char* source;
  const char* target;
  bool (*write)(const std::string& source, const std::string& target);
};

// The sources are the two files that the fixture makes, so their names have to match those in its
// constructor.
const Writer kWriters[] = {
    {"relief BMP", "R.HRL", "OLD.BMP", WriteReliefBmp},
    {"packed relief", "R.HRL", "OLD.HRP", WritePackedRelief},
    {"relief from a packed one", "R.HRP", "OLD.HRL", ReadPackedRelief},
};

// The Esc check of the writer in the child: called after every row.
std::function<void()> HalfwayCall;
int RowsChecked = 0;
// Calls HalfwayCall exactly once, at the 40th row, and returns false so that the writer does not
// take it for an Esc. The count is not reset here, so each child has to start with RowsChecked at
// 0. The test for an empty HalfwayCall matters because calling an empty std::function throws.
bool CountRows() {
  if (++RowsChecked == 40 && HalfwayCall) HalfwayCall();
  return false;
}

class ReliefWriterFaults : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the temporary folder is in place when the
  // files are written. With 100 rows the 40th falls in the middle, and the 140000 bytes of cells
  // are well above the limit of 20000 used below.
  ReliefWriterFaults() {
    test::Rows16 rows(100, std::vector<std::int16_t>(700));
    for (int r = 0; r < 100; ++r)
      for (int c = 0; c < 700; ++c) rows[r][c] = static_cast<std::int16_t>(r * 3 + c / 7);
    test::WriteRelief("R.HRL", rows);
    EXPECT_TRUE(WritePackedRelief("R.HRL", "R.HRP"));
  }
  std::string bytes(const char* name) const { return test::readFileBytes(folder.path() / name); }
  // ReplacementFileName gives the name under which a writer builds the new file before it takes
  // the place of the old one.
  bool tempLeft(const char* name) const {
    return std::filesystem::exists(folder.path() / ReplacementFileName(name));
  }
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
};

TEST_F(ReliefWriterFaults, AWriterKilledHalfWayLeavesThePreviousFile) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    test::writeFileBytes(folder.path() / w.target, "previous");
    EXPECT_TRUE(test::KillWriterHalfWay([&w](const std::function<void()>& halfway) {
      HalfwayCall = halfway;
      SetEscAbortCheck(CountRows);
      w.write(w.source, w.target);
    }));
    // Comparing inside EXPECT_TRUE keeps a failed check from printing a whole binary file.
    EXPECT_TRUE(bytes(w.target) == "previous");
  }
}

TEST_F(ReliefWriterFaults, APictureImportKilledHalfWayLeavesThePreviousRelief) {
  PictureBitmap picture;
  // The picture has 100 rows, so the import also gets as far as the 40th row check.
  ASSERT_TRUE(AllocPictureBitmap(picture, PixelFormat::k8Bit, 700, 100));
  std::vector<std::uint8_t> bmp;
  ASSERT_TRUE(EncodeBmp(picture, bmp));
  test::writeFileBytes(folder.path() / "P.BMP", std::string(bmp.begin(), bmp.end()));
  // Into another relief file, and into the working relief, whose undo copy
  // is taken without moving it away.
  for (const char* target : {"OLD.TMR", "RELAR0.TMR"}) {
    SCOPED_TRACE(target);
    test::writeFileBytes(folder.path() / target, "previous");
    EXPECT_TRUE(test::KillWriterHalfWay([target](const std::function<void()>& halfway) {
      HalfwayCall = halfway;
      SetEscAbortCheck(CountRows);
      ImportGreyPicture("P.BMP", 0, target);
    }));
    EXPECT_TRUE(bytes(target) == "previous");
  }
  // The undo copy was complete before the import began to write, so the kill left it with the old
  // contents.
  EXPECT_TRUE(bytes("RELAR0.BAK") == "previous");
}

TEST_F(ReliefWriterFaults, AFullDiskKeepsThePreviousFileAndIsReported) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    test::writeFileBytes(folder.path() / w.target, "previous");
    const int status = test::RunWithFileSizeLimit(20000, [&w] {
      // Cleared first, so that an error from earlier cannot pass for one of this write. The status
      // is 0 for a write that claims success, 1 for a failure with an I/O error set and 2 for a
      // failure that sets none; 1 is the one wanted.
      ErrorState = 0;
      const bool ok = w.write(w.source, w.target);
      return ok ? 0 : ErrorState >= kIoOpenExisting ? 1 : 2;
    });
    EXPECT_EQ(status, 1) << "false, with an I/O error";
    EXPECT_TRUE(bytes(w.target) == "previous");
    // A writer that fails but goes on running has to remove its unfinished replacement file.
    EXPECT_FALSE(tempLeft(w.target));
  }
}

}  // namespace
}  // namespace pelo
