// Half-written files: an export, a picture, a tool library or a text killed
// half-way or stopped by a full disk leaves the previous file as it was, and
// the failure is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/form_text_edit.h"
#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "formats/eps_writer.h"
#include "formats/isel_adi.h"
#include "formats/plain_hpgl.h"
#include "formats/trotec_laser.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "relief/picture_bitmap.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"
#include "toolpath/tool_library.h"

namespace pelo {
namespace {

// A writer of the target; true when it reported success. ioError: a failure
// leaves an I/O error in ErrorState (the others report it by their result).
struct Writer {
  const char* name;
  const char* target;
  bool ioError;
  bool (*write)(const std::string& target);
  int halfwayCall;  // the Esc check at which the kill test stops the writer
};

// The boxes of the running test.
test::MessageBoxCapture* Boxes = nullptr;

// Runs a writer that reports by ErrorState or by a message box; true when it
// reported neither.
template <class F>
bool Clean(F write) {
  const std::size_t shown = Boxes->boxes.size();
  ErrorState = 0;
  write();
  return ErrorState == 0 && Boxes->boxes.size() == shown;
}

const Writer kWriters[] = {
    {"DXF", "OLD.DXF", true,
     [](const std::string& target) {
       return WriteDxfFile("PATHS.TMP", target, 3, kDxfPolylines, 1);
     },
     1},
    {"ASCII", "OLD.ASC", true,
     [](const std::string& target) { return WriteAsciiPathFile("PATHS.TMP", target); }, 1},
    // The file channel of the HP-GL family asks for Esc after every record.
    // It shows an I/O error in a box and clears ErrorState.
    {"HP-GL family", "OLD.PLT", false,
     [](const std::string& target) {
       return Clean([&] { WriteHpglFamily("PATHS.TMP", target, 16); });
     },
     6000},
    // So does the laser export, whose other letters than 'J' and 'D' are
    // the serial line.
    {"Trotec laser", "OLD.LAS", false,
     [](const std::string& target) {
       auto p = ParGetRecord<ParPlotter>(kParPlotterSection);
       p.Channel = 'J';
       ParPutRecord(kParPlotterSection, p);
       return Clean([&] { WriteTrotecLaser("PATHS.TMP", target, kLaserSpeedy); });
     },
     6000},
    {"plain HP-GL", "OLD.HPG", true,
     [](const std::string& target) { return Clean([&] { WritePlainHpgl("PATHS.TMP", target); }); },
     1},
    {"isel ADI", "OLD.OUT", true,
     [](const std::string& target) { return Clean([&] { WriteIselAdi("PATHS.TMP", target); }); },
     1},
    {"EPS", "OLD.EPS", true,
     [](const std::string& target) {
       return WriteEpsFile("PATHS.TMP", target, kEpsStroked) == EpsWriteResult::kWritten;
     },
     1},
    {"picture", "OLD.BMP", false,
     [](const std::string& target) {
       return WritePictureFile(target, std::vector<std::uint8_t>(60000, 0x5a));
     },
     0},
    {"tool library", "OLD.WZB", true,
     [](const std::string& target) {
       return Clean([&] { WriteToolLibraryFile(target, FileNote{}); });
     },
     0},
    {"text editor", "OLD.TXT", false,
     [](const std::string& target) {
       FormTextEdit edit;
       edit.Lines.assign(3000, "G1 X10.000 Y20.000 Z-1.000");
       return edit.SaveToFile(target);
     },
     0},
};

std::function<void()> HalfwayCall;
int HalfwayCallsLeft = 0;
bool HalfwayAtCall() {
  if (--HalfwayCallsLeft == 0 && HalfwayCall) HalfwayCall();
  return false;
}

class ExportWriterFaults : public test::HpglFolder {
 protected:
  void SetUp() override {
    HpglFolder::SetUp();
    Boxes = &boxes;
    ParPlotter p = Plotter();
    p.Channel = 'F';
    Store(p);
    std::vector<PathRecord> records;
    for (int i = 0; i < 12000; ++i)
      records.push_back(PathRecord{static_cast<std::uint8_t>(i % 50 == 0 ? kPathMove : kPathDraw),
                                   static_cast<float>(i % 300), static_cast<float>(i / 300), 0});
    test::WritePathRecords("PATHS.TMP", records);
  }
  void TearDown() override {
    HpglFolder::TearDown();
    Boxes = nullptr;
    ParImageFree();
  }
  std::string bytes(const char* name) const { return test::readFileBytes(folder.path() / name); }
};

TEST_F(ExportWriterFaults, AFullDiskKeepsThePreviousFileAndIsReported) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    test::writeFileBytes(folder.path() / w.target, "previous");
    const int status = test::RunWithFileSizeLimit(20000, [&w] {
      ErrorState = 0;
      const bool ok = w.write(w.target);
      return ok ? 0 : !w.ioError || ErrorState >= kIoOpenExisting ? 1 : 2;
    });
    EXPECT_EQ(status, 1) << "a failure, with an I/O error";
    EXPECT_TRUE(bytes(w.target) == "previous");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ReplacementFileName(w.target)));
  }
}

TEST_F(ExportWriterFaults, AWriterKilledHalfWayLeavesThePreviousFile) {
  // The DXF writer asks for Esc after each full block of 5000 records, the
  // HP-GL family writer and the laser export after each record.
  for (const Writer& w : {kWriters[0], kWriters[2], kWriters[3]}) {
    SCOPED_TRACE(w.name);
    test::writeFileBytes(folder.path() / w.target, "previous");
    EXPECT_TRUE(test::KillWriterHalfWay([&w](const std::function<void()>& halfway) {
      HalfwayCall = halfway;
      HalfwayCallsLeft = w.halfwayCall;
      SetEscAbortCheck(HalfwayAtCall);
      w.write(w.target);
    }));
    EXPECT_TRUE(bytes(w.target) == "previous");
  }
}

}  // namespace
}  // namespace pelo
