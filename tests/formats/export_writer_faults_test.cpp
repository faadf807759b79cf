// Half-written exports: a DXF or ASCII file killed half-way or stopped by a
// full disk leaves the previous file as it was, and the failure is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

struct Writer {
  const char* name;
  const char* target;
  bool (*write)(const std::string& target);
};

const Writer kWriters[] = {
    {"DXF", "OLD.DXF",
     [](const std::string& target) {
       return WriteDxfFile("PATHS.TMP", target, 3, kDxfPolylines, 1);
     }},
    {"ASCII", "OLD.ASC",
     [](const std::string& target) { return WriteAsciiPathFile("PATHS.TMP", target); }},
};

std::function<void()> HalfwayCall;
bool HalfwayAtFirstBlock() {
  if (HalfwayCall) HalfwayCall();
  return false;
}

class ExportWriterFaults : public ::testing::Test {
 protected:
  ExportWriterFaults() {
    ParImageAllocate();
    std::vector<PathRecord> records;
    for (int i = 0; i < 12000; ++i)
      records.push_back(PathRecord{static_cast<std::uint8_t>(i % 50 == 0 ? kPathMove : kPathDraw),
                                   static_cast<float>(i % 300), static_cast<float>(i / 300), 0});
    test::WritePathRecords("PATHS.TMP", records);
  }
  ~ExportWriterFaults() override { ParImageFree(); }
  std::string bytes(const char* name) const { return test::readFileBytes(folder.path() / name); }
  test::TempProgramFolder folder;
};

TEST_F(ExportWriterFaults, AFullDiskKeepsThePreviousFileAndIsReported) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    test::writeFileBytes(folder.path() / w.target, "previous");
    const int status = test::RunWithFileSizeLimit(20000, [&w] {
      ErrorState = 0;
      const bool ok = w.write(w.target);
      return ok ? 0 : ErrorState >= kIoOpenExisting ? 1 : 2;
    });
    EXPECT_EQ(status, 1) << "false, with an I/O error";
    EXPECT_TRUE(bytes(w.target) == "previous");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ReplacementFileName(w.target)));
  }
}

TEST_F(ExportWriterFaults, AWriterKilledHalfWayLeavesThePreviousFile) {
  // The DXF writer asks for Esc after each full block of 5000 records.
  const Writer& w = kWriters[0];
  test::writeFileBytes(folder.path() / w.target, "previous");
  EXPECT_TRUE(test::KillWriterHalfWay([&w](const std::function<void()>& halfway) {
    HalfwayCall = halfway;
    SetEscAbortCheck(HalfwayAtFirstBlock);
    w.write(w.target);
  }));
  EXPECT_TRUE(bytes(w.target) == "previous");
}

}  // namespace
}  // namespace pelo
