#pragma once
// A program folder with default settings for the HP-GL family writer, and
// the small path its golden files are written from.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "formats/export_state.h"
#include "formats/hpgl_state.h"
#include "formats/hpgl_writer.h"
#include "formats/module_init.h"
#include "nc/module_init.h"
#include "nc/plotter_output.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

inline PathRecord HpglRec(std::uint8_t type, float x, float y, float z = 0) {
  return PathRecord{type, x, y, z};
}

inline PathRecord HpglNameRecord(std::uint8_t type, const std::string& part) {
  PathRecord r{};
  r.type = type;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&r);
  bytes[1] = static_cast<std::uint8_t>(std::min<std::size_t>(part.size(), 10));
  std::memcpy(bytes + 2, part.data(), bytes[1]);
  return r;
}

// Feed 2 m/min, plunge feed 0.5 m/min, depth -1, fly height 2, spindle
// 12000, tool 1; a travel, a cut, an arc mark with its end point (a quarter
// turn about (20, 15)), a 3D cut, a second tool at 18000 and one more cut.
inline std::vector<PathRecord> HpglSmallPath() {
  return {HpglRec(kPathTool150, 3, 0.1f, 30),
          HpglNameRecord(kPathToolName1, "Fraeser"),
          HpglRec(kPathTool155, 0, 0, 0.5f),
          HpglRec(kPathTool156, 2.0f, -1.0f, 2.0f),
          HpglRec(kPathTool157, 12000, 0, 1),
          HpglRec(kPathMove, 10, 10),
          HpglRec(kPathDraw, 20, 10),
          HpglRec(kPathArcMark, 20, 15, std::numbers::pi_v<float> / 2),
          HpglRec(kPathDraw, 25, 15),
          HpglRec(kPathDraw3D, 30, 15, -2),
          HpglRec(kPathTool156, 3.0f, -0.5f, 2.0f),
          HpglRec(kPathTool157, 18000, 0, 2),
          HpglRec(kPathMove, 0, 20),
          HpglRec(kPathDraw, 5, 25)};
}

// Every option form is confirmed with the stored options.
inline bool AcceptOptionForm(std::int16_t) {
  return true;
}

// The file dialog of the exports, answered with `answer` (empty: cancelled);
// it keeps the extension last asked for and how often it was asked, and the
// dialog before it is put back at the end.
struct ScopedExportAnswer {
  explicit ScopedExportAnswer(std::string name) {
    answer = std::move(name);
    asked.clear();
    times = 0;
    ExportFileChooserSlot = [](const std::string&, const std::string& extension,
                               std::string& name) {
      asked = extension;
      ++times;
      name = answer;
    };
  }
  ~ScopedExportAnswer() { ExportFileChooserSlot = previous; }
  ScopedExportAnswer(const ScopedExportAnswer&) = delete;
  ScopedExportAnswer& operator=(const ScopedExportAnswer&) = delete;

  inline static std::string answer;
  inline static std::string asked;
  inline static int times = 0;
  ExportFileChooser previous = ExportFileChooserSlot;
};

class HpglFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    InitNcModule();
    InitFormatsModule();
    ParImageAllocate();
    ParDefaults();
    // The arc marks of the fixtures stand as they are.
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    previousForm = HpglOptionFormSlot;
    HpglOptionFormSlot = AcceptOptionForm;
    ErrorState = 0;
  }
  void TearDown() override { HpglOptionFormSlot = previousForm; }

  ParPlotter Plotter() const { return ParGetRecord<ParPlotter>(kParPlotterSection); }
  void Store(const ParPlotter& p) const { ParPutRecord(kParPlotterSection, p); }

  // What `write` makes of the records (as the path file "job.TMP") in the
  // file `out`.
  template <class Writer>
  std::string WriteWith(Writer write, const std::vector<PathRecord>& records,
                        const std::string& out) {
    WritePathRecords("job.TMP", records);
    std::remove(out.c_str());
    write("job.TMP", out);
    return readFileBytes(out);
  }

  // The output of one job to a named file.
  std::string Run(std::int16_t device, const std::vector<PathRecord>& records) {
    return WriteWith([device](const std::string& in,
                              const std::string& out) { WriteHpglFamily(in, out, device); },
                     records, "out.plt");
  }

  TempProgramFolder folder;
  MessageBoxCapture boxes;
  HpglOptionForm previousForm = nullptr;
};

}  // namespace pelo::test
