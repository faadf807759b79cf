/*
 * Runs the volume simulation on a headless screen and checks its selection lists and the relief
 * files it leaves. The fixture writes a small tool path, VekAR1.TMP, for RunVolumeSimulation to
 * read; the result ends up in RELAR0.TMR and the relief that stood there before in RELAR0.BAK. The
 * resolution test compares these files byte for byte across two runs, so its steps build on each
 * other and must keep their order.
 */
#include "reliefmill/ui/volume_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/path_block_reader.h"
#include "tests/support/headless_screen.h"
#include "tests/support/list_contrast.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Binary mode keeps line-end bytes as they are. A missing file gives an empty string, not an
// error.
std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VolumeSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    folder_.copyFromProgramDir(kMessageTextFileName);
    // ViewRect is global, so the old value is kept here and put back in TearDown for the tests
    // that follow.
    keepView_ = ViewRect;
    ViewRect = {1, 20, 40, 420, 340};
    ToolRecord tool{};
    tool.BallRadius = 0.5f;
    tool.ShankRadius = 0.5f;
    tool.PlungeDepth = 0.3f;
    tool.ChangeStation = 1;
    PathHeaderBlock block;
    ToolToHeaderRecords(1, tool, block, 40.0f);
    std::vector<PathRecord> path(block.records, block.records + kPathHeaderRecords);
    // The header records must stay in front; the path itself is a move (type 11) to 1,1 and two
    // type 10 records at 9,4 and 2,6.
    path.insert(path.end(), {{11, 1, 1, 0}, {10, 9, 4, 0}, {10, 2, 6, 0}});
    WritePathFile("VekAR1.TMP", path);
  }
  void TearDown() override {
    ViewRect = keepView_;
    ParImageFree();
    ErrorState = 0;
  }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
};

// The simulation's lists read at a contrast of at least 4.5 : 1.
TEST_F(VolumeSequence, ResolutionAndResultListsRead) {
  SelectionList list;
  BuildResolutionList(list);
  EXPECT_GE(test::LowestCaptionContrast(screen_, list), 4.5);
  BuildVolumeResultList(list);
  EXPECT_GE(test::LowestCaptionContrast(screen_, list), 4.5);
}

TEST_F(VolumeSequence, AllResolutionsEndAtTheFinestAndKeepTheUsersRelief) {
  ReliefRaster user;
  ReliefHeaderInit(user.header, 10, 12, 0, 100, 1, 1, 0.01f, 0, 0, 0, "Nutzer");
  ASSERT_TRUE(AllocReliefRows(user));
  FillRelief(user, 0.5f);
  SaveRelief16(user, "RELAR0.TMR", false);
  const std::string before = FileBytes("RELAR0.TMR");

  // The finest resolution alone, for comparison.
  ASSERT_TRUE(RunVolumeSimulation("VekAR1.TMP", 1, 0));
  const std::string finest = FileBytes("RELAR0.TMR");
  EXPECT_EQ(FileBytes("RELAR0.BAK"), before);
  // The second run has to find the user's relief under this name again, because its backup is
  // compared with the same bytes as the first one's.
  std::rename("RELAR0.BAK", "RELAR0.TMR");

  auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // SetUp zeroed the settings, so a value other than 0 is needed here to notice a run that clears
  // the flags and does not put them back.
  options.ViewDrawFlags = 0x05;
  ParPutRecord(kParGeneralSection, options);
  ASSERT_TRUE(RunVolumeSimulation("VekAR1.TMP", 1, 6));
  EXPECT_TRUE(FileBytes("RELAR0.TMR") == finest);
  EXPECT_TRUE(FileBytes("RELAR0.BAK") == before);
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).ViewDrawFlags, 0x05);
}

}  // namespace
}  // namespace pelo
