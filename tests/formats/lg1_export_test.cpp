/*
 * Exercises the LG1 export from the command down to the written file. SetUp replaces the options
 * form and the file chooser with functions that answer at once, so an export reads VekAR1.TMP,
 * takes its options from the form or from the settings, and writes out/job.LG1. The tests then
 * read that file back or check that there is none. The replaced functions and the work area are
 * globals, so TearDown has to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/lg1_file.h"
#include "vector/lg1_options.h"
#include "vector/lg1_state.h"

namespace pelo {
namespace {

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// Answers the options form without a screen: it counts the calls and hands back moves on and a
// distance of 2. The members are static because Ask is assigned without an object; they outlive a
// test, so SetUp resets them.
struct Options {
  static inline int Asked = 0;
  static inline bool Accept = true;
  static bool Ask(std::uint8_t& withMoves, float& distance) {
    ++Asked;
    withMoves = 1;
    distance = 2.0f;
    return Accept;
  }
};

class Lg1Export : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    ParLg1Options options{};
    Lg1OptionsDefaults(options);  // asks at each export
    ParPutRecord(kParLg1OptionsSection, options);
    savedForms_ = Lg1FormSlots;
    savedArea_ = WorkArea;
    Lg1FormSlots.askExportOptions = Options::Ask;
    Options::Asked = 0;
    Options::Accept = true;
    WorkArea = PathBounds2D{{kPathBoundsMin, 1, 2}, {kPathBoundsMax, 301, 202}};
    std::filesystem::create_directory("out");
    // The extension comes from the caller, so job.LG1 below also shows that the export passed
    // .LG1.
    ExportFileChooserSlot = [](const std::string&, const std::string& extension,
                               std::string& name) { name = "out/job" + extension; };
  }
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    Lg1FormSlots = savedForms_;
    WorkArea = savedArea_;
    CommandNumber = 0;
    ErrorState = 0;
    ParImageFree();
  }
  test::TempProgramFolder folder_;
  Lg1Forms savedForms_;
  PathBounds2D savedArea_{};
};

TEST_F(Lg1Export, ConvertsACopyAndLeavesThePathsAsTheyWere) {
  const std::vector<PathRecord> paths = {R(1, 5, 5, 0),
                                         R(5, 9, 9),
                                         R(6, 1),
                                         R(7, 1),
                                         R(150, 3, 0.1f, 30),
                                         R(151, 1, 7, 0),
                                         R(152),
                                         R(153),
                                         R(154),
                                         R(155, 80, 3, 0.5f),
                                         R(156, 2, 1.5f, 5),
                                         R(157, 18000),
                                         R(128, 2),
                                         R(11, 10, 10, 4),
                                         R(10, 20, 10),
                                         R(12, 20, 20, -1),
                                         R(11, 30, 30),
                                         R(10, 40, 30),
                                         R(9)};
  test::WritePathRecords("VekAR1.TMP", paths);
  const std::string before = test::readFileBytes("VekAR1.TMP");

  CommandNumber = 3106;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  EXPECT_EQ(Options::Asked, 1);
  // The conversion changes records, so it has to work on a copy, and the scratch file must be gone
  // afterwards.
  EXPECT_EQ(test::readFileBytes("VekAR1.TMP"), before);
  EXPECT_FALSE(std::filesystem::exists(kLg1ScratchFile));

  const auto out = test::ReadPathRecords("out/job.LG1");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(test::PathTypes(out).find("128"), std::string::npos);
  for (const PathRecord& r : out) {
    // The corners come from WorkArea, 1 + 2 = 3 and 301 + 202 = 503, and not from the first two
    // source records, which would give 10 and 18.
    const float sum = r.type == kPathBoundsMin ? 3.0f : r.type == kPathBoundsMax ? 503.0f : 0.0f;
    if (r.type == kPathBoundsMin || r.type == kPathBoundsMax) {
      EXPECT_EQ(r.x + r.y, sum);
    }
    if (r.type == kPathTool151) {
      EXPECT_EQ(+r.y, 0.0f);
    }
    if (r.type == kPathTool155) {
      EXPECT_EQ(r.x + r.y + r.z, 0.0f);
    }
  }
  // The z of the first record holds the record count as an integer, not as a float, hence zInt.
  EXPECT_EQ(out[0].zInt(), static_cast<std::int32_t>(out.size()));

  const auto options = ParGetRecord<ParLg1Options>(kParLg1OptionsSection);
  // The answers from the form are stored in the settings; Byte5 stays 1, so the next export asks
  // again.
  EXPECT_EQ(options.Byte0, 1);
  EXPECT_EQ(+options.Real1, 2.0f);
  EXPECT_EQ(options.Byte5, 1);
  const auto folder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  EXPECT_EQ(folder.Path.str(), "out/");
}

TEST_F(Lg1Export, WithoutTheAskOptionTheStoredOptionsConvert) {
  ParLg1Options options{};
  options.Byte0 = 1;
  options.Real1 = 2.0f;
  options.Byte5 = 0;
  ParPutRecord(kParLg1OptionsSection, options);
  test::WritePathRecords("VekAR1.TMP", {R(155), R(156, 2, 1, 5), R(11, 1, 1), R(12, 2, 1, -1),
                                        R(11, 5, 5), R(10, 6, 5)});
  ExportLg1("VekAR1.TMP");
  EXPECT_EQ(Options::Asked, 0);
  const auto out = test::ReadPathRecords("out/job.LG1");
  // Six source records become eight. Each type in the text is followed by a blank, also the last.
  EXPECT_EQ(test::PathTypes(out), "155 156 13 12 13 13 12 12 ");
  EXPECT_EQ(+out[2].z, -3.0f);
}

TEST_F(Lg1Export, CancelledOptionsOrTooShortASourceWriteNothing) {
  test::WritePathRecords("VekAR1.TMP", {R(11), R(10, 1)});
  Options::Accept = false;
  ExportLg1("VekAR1.TMP");
  EXPECT_FALSE(std::filesystem::exists("out/job.LG1"));
  test::WritePathRecords("VekAR1.TMP", {R(11)});
  Options::Accept = true;
  ExportLg1("VekAR1.TMP");
  EXPECT_FALSE(std::filesystem::exists("out/job.LG1"));
  // Still 1 from the first call: a source of one record is turned away before the options are
  // asked for.
  EXPECT_EQ(Options::Asked, 1);
}

}  // namespace
}  // namespace pelo
