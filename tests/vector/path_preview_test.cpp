/*
 * Checks the 3D path preview on a headless 640 x 580 screen, mostly by reading back pixels and the
 * record file that it writes. Each test puts path files and scripted input in place first and then
 * calls the preview, because the dialogs take their answers from that script. Palette, view
 * rectangle, work area colour and parameter image are program-wide state that the fixture sets up
 * and puts back. Positions are found by sending a path point through the preview's own projection
 * and the current world-to-screen mapping, so a drawing call or setup has to come before a pixel
 * is read.
 */
#include "vector/path_preview_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "dialogs/view_toolbar.h"
#include "platform/drawing.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/world_view.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"
#include "vector/relief_projection.h"
#include "vector/ui/path_preview.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Builds the bounds pair in the order minimum, maximum, each corner tagged with its own record
// type. The caller must pass the smaller values first, as nothing is sorted here.
PathBounds Box(float x1, float y1, float z1, float x2, float y2, float z2) {
  return {{kPathBoundsMin, x1, y1, z1}, {kPathBoundsMax, x2, y2, z2}};
}

class PathPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ParImageAllocate();
    // A zeroed image gives every test the same start: both angles 0, move display mode 0 and a
    // stored Z level of 0. Several tests rely on these values without setting them.
    std::memset(ParImageBytes(), 0, kParTotalSize);
    keepView_ = ViewRect;
    keepColour_ = WorkAreaColor;
    ViewRect = {1, 20, 40, 620, 560};
    ViewportFull();
    // Distinct palette entries, so that a pixel tells its colour index.
    for (int i = 0; i <= PaletteMaxIndex; ++i) {
      // The old entries are saved before PaletteSetRGB replaces them, since TearDown has no other
      // source for them.
      keepPalette_[3 * i] = LogPalette->entries[i].red;
      keepPalette_[3 * i + 1] = LogPalette->entries[i].green;
      keepPalette_[3 * i + 2] = LogPalette->entries[i].blue;
    }
    std::uint8_t rgb[3 * 256];
    for (int i = 0; i < 256; ++i) {
      // Red equals the index, which alone makes all entries differ. Blue wraps at 256: index 40
      // gives 280, stored as 24.
      rgb[3 * i] = static_cast<std::uint8_t>(i);
      rgb[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
      rgb[3 * i + 2] = static_cast<std::uint8_t>(i * 7);
    }
    PaletteSetRGB(rgb, 0, PaletteMaxIndex + 1);
  }
  void TearDown() override {
    PaletteSetRGB(keepPalette_, 0, PaletteMaxIndex + 1);
    ViewportFull();
    ViewRect = keepView_;
    WorkAreaColor = keepColour_;
    // This is reset to a fixed 1, not to a saved value, because Show3DPathPreview leaves 2 behind.
    ViewFitState = 1;
    ParImageFree();
    // TearDown runs before the members are destroyed, so the message file is closed while folder_
    // still exists.
    CloseMessageTextFile();
  }
  // Reads the whole record, changes three fields and writes it back, so that the other fields,
  // such as the Z level in Real121, keep their values.
  void setAngles(float turn, float tilt, std::uint8_t moveMode) {
    auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    s.Real91 = turn;
    s.Real87 = tilt;
    s.RotationPanelOption = moveMode;
    ParPutRecord(kParReliefProjectionSection, s);
  }
  // The palette index of the pixel where a point is shown.
  int indexAt(const Preview3DContext& c, float x, float y, float z) {
    float px, py;
    Preview3DProject(c, x, y, z, px, py);
    std::int16_t sx, sy;
    WorldToScreen(px, py, sx, sy);
    return PaletteIndexAt(sx, sy);
  }
  // Clicks OK in the orientation dialog.
  void acceptOrientation() {
    Panel panel;
    ClickArea areas[15];
    ViewRotationDialogLayout(false, panel, areas);
    script_.click((areas[9].x1 + areas[9].x2) / 2, (areas[9].y1 + areas[9].y2) / 2);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{640, 580};
  // Built from screen_, so it has to stay declared after it.
  test::InputScript script_{screen_};
  ScreenRect keepView_;
  ColorCode keepColour_ = 0;
  std::uint8_t keepPalette_[3 * 256] = {};
};

TEST_F(PathPreviewTest, SegmentsReachingAboveTheLevelTakeTheSecondColour) {
  // Lines at y = 5, 10, 15, 20 with tilt 0 so that they stay horizontal.
  const struct {
    ColorCode workArea;
    float z1, z2;
    ColorCode expected;
  } cases[] = {{257, -5, 1, 7}, {257, -5, -1, 8}, {15, -5, 1, 8}, {15, -4, -1, 7}};
  for (const auto& k : cases) {
    WorkAreaColor = k.workArea;
    auto c = std::make_unique<Preview3DContext>();
    Preview3DSetup(Box(0, 0, -5, 40, 30, 2), *c, false, true, 'N', 0, 0);
    c->zLevel = 0;
    // The height is the first coordinate here, followed by x and y, whereas Preview3DProject takes
    // x, y, z.
    Preview3DMoveTo(*c, k.z1, 5, 12);
    Preview3DLineTo(*c, k.z2, 35, 12);
    // The point is the middle of the line from x 5 to 35. Its z is given as 0 although the line
    // lies lower there, which is harmless as depth does not shift a pixel when both angles are 0.
    EXPECT_EQ(indexAt(*c, 20, 12, 0), k.expected) << k.workArea << " " << k.z1 << ".." << k.z2;
    Preview3DFinish(*c);
  }
}

TEST_F(PathPreviewTest, RecordingWritesTheProjectedPointsInBlocksOf1000) {
  auto c = std::make_unique<Preview3DContext>();
  Preview3DSetup(Box(0, 0, -1, 100, 100, 0), *c, true, true, 'J', 30, 20);
  ASSERT_TRUE(fs::exists("VekAR2.TMP"));
  Preview3DMoveTo(*c, 0, 0, 0);
  for (int i = 1; i < 2500; ++i) {
    // Before this pass 999 points have been fed, the move and 998 lines, so the block is not yet
    // full. One pass later the 1000th point has brought the file to 1000 records of 13 bytes.
    if (i == 999) {
      EXPECT_EQ(fs::file_size("VekAR2.TMP"), 0u);
    }
    if (i == 1000) {
      EXPECT_EQ(fs::file_size("VekAR2.TMP"), 13000u);
    }
    Preview3DLineTo(*c, -1, static_cast<float>(i % 100), static_cast<float>(i / 100));
  }
  // Of 2500 points two full blocks are on disk; the last 500 stay in memory until Preview3DFinish
  // adds their 6500 bytes.
  EXPECT_EQ(fs::file_size("VekAR2.TMP"), 26000u);
  Preview3DFinish(*c);
  const auto records = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(records.size(), 2500u);
  EXPECT_EQ(fs::file_size("VekAR2.TMP"), 32500u);
  EXPECT_EQ(+records[0].type, kPathMove);
  EXPECT_EQ(+records[2499].type, kPathDraw);
  float px, py;
  // The last pass, i = 2499, gave x = 99, y = 24 and height -1. The file holds the projected
  // position, with z always written as 0 for this record.
  Preview3DProject(*c, 99, 24, -1, px, py);
  EXPECT_FLOAT_EQ(+records[2499].x, px);
  EXPECT_FLOAT_EQ(+records[2499].y, py);
  EXPECT_EQ(+records[2499].z, 0.0f);
}

TEST_F(PathPreviewTest, AMoveAfterANewToolStartsWithAMoveNotALine) {
  test::WritePathRecords("PLayer0.TMP", {{kPathMove, 0, 0, 0},
                                         {kPathDraw, 10, 0, -1},
                                         {kPathTool157, 0, 0, 0},
                                         {kPathMove, 20, 20, 0},
                                         {kPathDraw, 30, 20, -1}});
  auto c = std::make_unique<Preview3DContext>();
  Preview3DSetup(Box(0, 0, -1, 30, 20, 0), *c, true, true, 'J', 30, 10);
  ASSERT_TRUE(Preview3DDrawFile(*c, "PLayer0.TMP", 0, 1));
  Preview3DFinish(*c);
  // With moves drawn, a later move would be a lift and a line across.
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("VekAR2.TMP")), "11 10 10 11 10 10 ");
}

TEST_F(PathPreviewTest, CommandWithoutPathsShowsMessage42) {
  test::MessageBoxCapture boxes;
  EXPECT_FALSE(Show3DPathPreview(2));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], ErrorNoText(42));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(PathPreviewTest, LevelFormHoldsTheLevelWithinTheBox) {
  const PathBounds box = Box(0, 0, -5, 10, 10, 2);
  const struct {
    const char* typed;
    float level;
  } cases[] = {{"1", 1}, {"-9", -5}, {"3", kNoZLevel}};
  for (const auto& k : cases) {
    // Eight backspaces clear the number already in the field, which changes from case to case
    // because the previous result was stored.
    script_.keys({test::kBackspace, test::kBackspace, test::kBackspace, test::kBackspace,
                  test::kBackspace, test::kBackspace, test::kBackspace, test::kBackspace});
    script_.text(k.typed).keys({test::kEnter});
    EXPECT_EQ(AskPreviewZLevel(box), k.level) << k.typed;
    EXPECT_EQ(+ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).Real121, k.level);
  }
  // Esc: no level; another move display mode asks nothing.
  script_.keys({test::kEsc});
  EXPECT_EQ(AskPreviewZLevel(box), kNoZLevel);
  setAngles(0, 0, 2);
  EXPECT_EQ(AskPreviewZLevel(box), kNoZLevel);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(PathPreviewTest, AnglesZeroDrawThePlanInDepthColoursElseTheWire) {
  // The paths cover x 0..40 and y 10..20, and their end depths of -4 and 0 set the two extremes of
  // the colour scale.
  test::WritePathRecords("PLayer0.TMP", {{kPathTool156, 0, -4, 0},
                                         {kPathMove, 0, 10, 0},
                                         {kPathDraw3D, 40, 10, -4},
                                         {kPathTool156, 0, 0, 0},
                                         {kPathMove, 0, 20, 0},
                                         {kPathDraw3D, 40, 20, 0}});
  setAngles(0, 0, 0);
  acceptOrientation();
  Show3DPathPreview(2);
  EXPECT_EQ(+ViewFitState, 2);
  // The box spans z -4..0: the deep line takes the top palette entry, the
  // line at the box's top the entry k below it.
  auto c = std::make_unique<Preview3DContext>();
  // The middle of the paths' box, (0 + 40) / 2 and (10 + 20) / 2, so that this context projects
  // like the one used for drawing.
  c->centre.x = 20, c->centre.y = 15;
  // With a top index of 255, k is 223 and the upper line is expected at 32; with a top index of
  // 15, k is 15 and the line is expected at 0.
  const int k = PaletteMaxIndex < 33 ? PaletteMaxIndex : PaletteMaxIndex - 32;
  EXPECT_EQ(indexAt(*c, 20, 10, 0), PaletteMaxIndex);
  EXPECT_EQ(indexAt(*c, 20, 20, 0), PaletteMaxIndex - k);
  EXPECT_EQ(script_.overruns, 0);

  // Still the zero from SetUp, as no level was entered for the plan.
  EXPECT_EQ(+ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).Real121, 0.0f);

  // A turn of 10 draws the wire view, which first asks the Z level.
  setAngles(10, 0, 0);
  acceptOrientation();
  // The keys are queued after the orientation click because the level form opens after that
  // dialog. The typed -2 lies within -4..0 and is stored unchanged.
  script_.keys({test::kBackspace, test::kBackspace, test::kBackspace, test::kBackspace,
                test::kBackspace, test::kBackspace, test::kBackspace, test::kBackspace});
  script_.text("-2").keys({test::kEnter});
  Show3DPathPreview(2);
  EXPECT_EQ(+ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).Real121, -2.0f);
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// A relief path file opens with its tool block, whose bounds pair is left at
// zero; the preview still fits the paths of a 100 x 75 mm relief to the view
// and draws them over most of it.
TEST_F(PathPreviewTest, PathsAfterAZeroBoundsPairFillTheView) {
  PathHeaderBlock block;
  ToolToHeaderRecords(0, ToolRecord{}, block, 40.0f);
  std::vector<PathRecord> records(block.records, block.records + kPathHeaderRecords);
  // Sixteen rows from 0 to 75, each a move and one cut across the full width, give the paths the
  // box 0..100 by 0..75 with depths down to -2.
  for (int row = 0; row <= 75; row += 5) {
    records.push_back({kPathMove, 0, static_cast<float>(row), 0});
    records.push_back({kPathDraw3D, 100, static_cast<float>(row), -2});
  }
  test::WritePathRecords("PLayer0.TMP", records);
  // Move display mode 1 is why no level keys follow the orientation click, unlike the wire view in
  // mode 0.
  setAngles(30, 30, 1);
  acceptOrientation();
  Show3DPathPreview(2);
  EXPECT_EQ(script_.overruns, 0);
  // The relief's outline, turned and tilted, spans more than half of the
  // view both ways and stays inside it.
  auto c = std::make_unique<Preview3DContext>();
  Preview3DSetup(Box(0, 0, -2, 100, 75, 0), *c, false, false, 'J', 30, 30);
  // The starting extremes are the 16-bit limits, so the first corner replaces all four.
  int x1 = 32767, x2 = -32768, y1 = 32767, y2 = -32768;
  for (const auto& [x, y] : {std::pair{0.f, 0.f}, {100.f, 0.f}, {100.f, 75.f}, {0.f, 75.f}}) {
    float px, py;
    Preview3DProject(*c, x, y, 0, px, py);
    std::int16_t sx, sy;
    WorldToScreen(px, py, sx, sy);
    x1 = std::min<int>(x1, sx), x2 = std::max<int>(x2, sx);
    y1 = std::min<int>(y1, sy), y2 = std::max<int>(y2, sy);
  }
  // With the view of SetUp, 20..620 by 40..560, the outline must be wider than 300 and higher than
  // 260 pixels.
  EXPECT_GT(x2 - x1, (ViewRect.right - ViewRect.left) / 2);
  EXPECT_GT(y2 - y1, (ViewRect.bottom - ViewRect.top) / 2);
  EXPECT_GE(x1, ViewRect.left);
  EXPECT_LE(x2, ViewRect.right);
  EXPECT_GE(y1, ViewRect.top);
  EXPECT_LE(y2, ViewRect.bottom);
}

}  // namespace
}  // namespace pelo
