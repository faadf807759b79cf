/*
 * Runs the volume view over a simulated engraving with scripted clicks and keys, and checks that
 * the user's relief survives it. The fixture stores a dome as RELAR0.TMR and keeps its bytes; a
 * test then writes VekAR1.TMP, works out where the list entries will lie, queues the input and
 * calls ExportHelpVolumeView. The files in the temporary program folder, the settings image and
 * the global mouse position carry state between these steps, so the positions must be computed
 * before the view opens and in the order of the clicks.
 */
#include "formats/ui/export_help_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/relief_display_record.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_header.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/ui/volume_view.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Heights run from 0 at the clamped corners to 1998 beside the middle: at j = 19, i = 29, d * d is
// about 0.0009. None is negative, so a negative LowestHeight can't come from the dome itself.
ReliefRaster Dome() {
  ReliefRaster r;
  ReliefHeaderInit(r.header, 40, 60, 0, 2000, 0.5f, 0.5f, 0.01f, 0, 0, 0, "Kuppel");
  EXPECT_TRUE(AllocReliefRows(r));
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 60; ++i) {
      const double d = std::hypot((j - 19.5) / 19.5, (i - 29.5) / 29.5);
      r.rows[j][i] = static_cast<std::int16_t>(std::lround(std::max(0.0, 1 - d * d) * 2000));
    }
  return r;
}

// A small engraving: two lines cut 0.5 mm deep with a 60 degree cone.
void WriteEngraving() {
  ToolRecord tool{};
  tool.Version = kToolRecordVersion;
  tool.Name.set("Gravierstichel");
  tool.TipRadius = 0.05f;
  // Measured from the axis to one side, so 30 gives the 60 degree cone.
  tool.FlankAngle = 30;
  tool.ShankRadius = 1.5f;
  tool.PlungeDepth = 0.5f;
  tool.FlyHeight = 2;
  tool.FeedXY = 1;
  tool.PlungeFeed = 0.5f;
  tool.ChangeStation = 1;
  PathHeaderBlock block;
  ToolToHeaderRecords(1, tool, block, 40.0f);
  // The tool records must lead the path; a file of bare moves ends in message 508 instead of a
  // simulation.
  std::vector<PathRecord> path(block.records, block.records + kPathHeaderRecords);
  path.insert(path.end(), {{11, 5, 8, 0},
                           {10, 25, 8, 0},
                           {11, 5, 12, 0},
                           {10, 25, 12, 0},
                           {10, 25, 15, 0},
                           {9, 0, 0, 0}});
  WritePathFile("VekAR1.TMP", path);
}

// The lowest height of the working relief in mm.
float LowestHeight() {
  ReliefRaster r;
  LoadRelief16("RELAR0.TMR", r);
  // A relief that can't be loaded yields 0, which fails the comparison with -0.5 in the tests.
  if (r.rows.empty()) return 0;
  int low = 32767;
  for (const auto& row : r.rows)
    for (std::int16_t v : row)
      if (v > kReliefNoHeight) low = std::min<int>(low, v);
  return low * r.header.zStep;
}

class ExportHelpVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    // Settings that SetUp doesn't write start at 0, whatever an earlier test left.
    std::memset(ParImageBytes(), 0, kParTotalSize);
    folder_.copyFromProgramDir(kMessageTextFileName);
    keepView_ = ViewRect;
    keepArea_ = WorkArea;
    ViewRect = {1, 20, 40, 600, 460};
    WorkArea = {{1, 0, 0}, {5, 30, 20}};
    auto display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
    display.displayStyle = 2;
    ParPutRecord(kParReliefDisplaySection, display);
    auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    // These two values decide how the dialog first opens; the tests pass the same 1 and 2 to
    // VolumeEntry for their first click.
    s.SimulationLimits = 1;
    s.SimulationResolution = 2;
    s.LightAngleWX = -30;
    s.LightAngleWY = 30;
    s.LightDistance = 500;
    ParPutRecord(kParReliefProjectionSection, s);
    SaveRelief16(Dome(), "RELAR0.TMR", false);
    dome_ = FileBytes("RELAR0.TMR");
  }
  void TearDown() override {
    ViewRect = keepView_;
    WorkArea = keepArea_;
    ParImageFree();
    ErrorState = 0;
  }
  // Centre of entry n of a list built with the cursor at (x, y); each list
  // opens below the cursor, where the last click was.
  template <typename Build>
  static std::pair<int, int> Entry(Build build, int n, int x, int y) {
    // The cursor must be set before build, which places the list by it. It stays there afterwards,
    // so tests put the mouse back to 100, 100 before they open the view.
    MouseX = static_cast<std::int16_t>(x);
    MouseY = static_cast<std::int16_t>(y);
    SelectionList list;
    build(list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    // n counts from 1, the areas from 0.
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  static std::pair<int, int> VolumeEntry(int limits, int resolution, int n, int x, int y) {
    SelectionSideTexts texts;
    return Entry([&](SelectionList& l) { BuildVolumeDialogList(limits, resolution, l, texts); }, n,
                 x, y);
  }
  static std::pair<int, int> ResultEntry(int n, int x, int y) {
    return Entry([](SelectionList& l) { BuildVolumeResultList(l); }, n, x, y);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
  PathBounds2D keepArea_;
  std::string dome_;
};

TEST_F(ExportHelpVolume, APathWithoutToolDataShowsMessage508) {
  WritePathFile("VekAR1.TMP", {{11, 1, 1, 0}, {10, 9, 9, 0}});
  test::MessageBoxCapture boxes;
  test::InputScript script(screen_);
  ExportHelpVolumeView();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(508, -39));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(FileBytes("RELAR0.TMR") == dome_);
}

TEST_F(ExportHelpVolume, TheViewsOverTheSimulationLeaveTheUsersReliefAlone) {
  WriteEngraving();
  test::InputScript script(screen_);
  const auto [sx, sy] = VolumeEntry(1, 2, 3, 100, 100);
  // The result list opens where the click on the dialog's third entry left the cursor, hence sx,
  // sy as its origin.
  const auto [px, py] = ResultEntry(4, sx, sy);
  const int reliefX = 300, reliefY = 250;
  const auto [rx, ry] = ResultEntry(7, reliefX, reliefY);
  MouseX = MouseY = 100;
  float grooves = 0;
  bool parked = false;
  // Checked while the result list is open: RELAR0.TMR then holds the simulation and RELAR00.BAK
  // the user's dome.
  script.click(sx, sy).then([&] {
    grooves = LowestHeight();
    parked = FileBytes("RELAR00.BAK") == dome_;
  });
  // The profile view until a right click, the render view until Esc.
  script.click(px, py).click(reliefX, reliefY, 4).click(rx, ry).keys({test::kEsc});
  // The first Esc ends the render view, this one the result list that comes back after it.
  script.keys({test::kEsc});
  ExportHelpVolumeView();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_NEAR(grooves, -0.5f, 0.01f);
  EXPECT_TRUE(parked);
  EXPECT_TRUE(FileBytes("RELAR0.TMR") == dome_);
}

TEST_F(ExportHelpVolume, TheDialogKeepsLimitsAndResolution) {
  WriteEngraving();
  test::InputScript script(screen_);
  const auto [lx, ly] = VolumeEntry(1, 2, 1, 100, 100);
  // The first click has switched the limits from 1 to 0, so the dialog is laid out with 0 here.
  const auto [gx, gy] = VolumeEntry(0, 2, 2, lx, ly);
  const auto [cx, cy] = Entry([](SelectionList& l) { BuildResolutionList(l); }, 5, gx, gy);
  MouseX = MouseY = 100;
  script.click(lx, ly).click(gx, gy).click(cx, cy).keys({test::kEsc});
  ExportHelpVolumeView();
  EXPECT_EQ(script.overruns, 0);
  const auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  EXPECT_EQ(+s.SimulationLimits, 0);
  // The fifth entry of the resolution list is stored as 4, counted from 0.
  EXPECT_EQ(+s.SimulationResolution, 4);
  EXPECT_TRUE(FileBytes("RELAR0.TMR") == dome_);
}

TEST_F(ExportHelpVolume, WithoutAWorkingReliefNoneStaysAndTheUndoCopyIsKept) {
  WriteEngraving();
  // The dome now exists only as the undo copy; the simulation must neither overwrite it nor leave
  // its own relief behind as RELAR0.TMR.
  std::rename("RELAR0.TMR", "RELAR0.BAK");
  test::InputScript script(screen_);
  const auto [sx, sy] = VolumeEntry(1, 2, 3, 100, 100);
  MouseX = MouseY = 100;
  float grooves = 0;
  script.click(sx, sy).then([&] { grooves = LowestHeight(); }).keys({test::kEsc});
  ExportHelpVolumeView();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_NEAR(grooves, -0.5f, 0.01f);
  EXPECT_FALSE(std::ifstream("RELAR0.TMR").good());
  EXPECT_TRUE(FileBytes("RELAR0.BAK") == dome_);
}

}  // namespace
}  // namespace pelo
