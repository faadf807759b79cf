#include "formats/ui/export_from_position.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "tests/formats/path_view_400x300.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One tool block: header (its type-150 record at 4), a piece of two draws
// from (10,10) and a second piece from (60,10), the end at 17.
std::vector<PathRecord> OneBlock() {
  std::vector<PathRecord> r;
  for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157})
    r.push_back(PathRecord{t, 0, 0, 0});
  r.insert(r.end(), {{11, 10, 10, 0},
                     {10, 40, 10, 0},
                     {10, 40, 40, 0},
                     {11, 60, 10, 0},
                     {10, 90, 10, 0},
                     {9, 0, 0, 0}});
  return r;
}

class ExportFromPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    folder_.copyFromProgramDir(kMessageTextFileName);
    keepArea_ = WorkArea;
    keepCross_ = {CrossX, CrossY};
    WorkArea = {{1, 0, 0}, {5, 100, 100}};
    CrossX = 200;
    CrossY = 100;
  }
  void TearDown() override {
    WorkArea = keepArea_;
    CrossX = keepCross_.first;
    CrossY = keepCross_.second;
    ParImageFree();
    ErrorState = 0;
  }
  // The centre of entry n of the position menu on the file as it is.
  // Each list opens where the last click was.
  // The captions follow the start at record position (-1: the first move).
  static std::pair<int, int> MenuEntry(int n, int crossX = 200, int crossY = 100,
                                       std::int32_t position = -1) {
    const std::pair<std::int16_t, std::int16_t> keep{CrossX, CrossY};
    CrossX = std::int16_t(crossX);
    CrossY = std::int16_t(crossY);
    std::vector<PathRecord> records;
    PathStats stats;
    CollectPathStats("VekAR1.TMP", records, stats);
    PathStart start;
    start.position = stats.pieces[0].start;
    if (position >= 0) {
      start.position = position;
      SyncStartPosition(records, stats, kStartByRecord, start);
    }
    SelectionList list;
    SelectionSideTexts info;
    BuildPositionMenuList(list, info, stats, start);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    CrossX = keep.first;
    CrossY = keep.second;
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  PathBounds2D keepArea_;
  std::pair<std::int16_t, std::int16_t> keepCross_;
};

TEST_F(ExportFromPositionTest, NoAtTheConfirmationLeavesTheFileAlone) {
  test::WritePathRecords("VekAR1.TMP", OneBlock());
  const std::string before = FileBytes("VekAR1.TMP");
  test::MessageBoxCapture boxes(false);
  test::InputScript script(screen_);
  const auto [ox, oy] = MenuEntry(7);
  script.click(ox, oy).keys({test::kEsc});
  ExportFromPosition("VekAR1.TMP");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(1972, -20) + "\r\n" + GetMessageText(44, -39));
  EXPECT_TRUE(FileBytes("VekAR1.TMP") == before);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ExportFromPositionTest, YesWritesFromTheFirstPiecesMove) {
  test::WritePathRecords("VekAR1.TMP", OneBlock());
  test::MessageBoxCapture boxes(true);
  test::InputScript script(screen_);
  const auto [ox, oy] = MenuEntry(7);
  script.click(ox, oy);
  ExportFromPosition("VekAR1.TMP");
  EXPECT_EQ(script.overruns, 0);
  const auto out = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(out.size(), 18u);
  EXPECT_EQ(out[0].zInt(), 18);
  EXPECT_EQ(test::PathTypes({out.begin() + 12, out.end()}), "11 10 10 11 10 9 ");
}

TEST_F(ExportFromPositionTest, ToolExtractWithoutToolBlocksShowsMessage42) {
  test::WritePathRecords("VekAR1.TMP", {{11, 1, 1, 0}, {10, 9, 9, 0}});
  const std::string before = FileBytes("VekAR1.TMP");
  test::MessageBoxCapture boxes;
  test::InputScript script(screen_);
  KeyBufferPut('x');
  ExportToolObjects("VekAR1.TMP");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], ErrorNoText(42));
  EXPECT_TRUE(FileBytes("VekAR1.TMP") == before);
  EXPECT_FALSE(KeyPressed());
}

// Two tool blocks as the machining writes them, each with one piece.
std::vector<PathRecord> TwoToolBlocks() {
  std::vector<PathRecord> path;
  for (int n = 1; n <= 2; ++n) {
    ToolRecord tool{};
    InitToolRecord(tool, 1);
    PathHeaderBlock block;
    ToolToHeaderRecords(n, tool, block, 10.0f);
    path.insert(path.end(), block.records, block.records + kPathHeaderRecords);
    path.insert(path.end(), {{11, float(n), 0, 0}, {10, float(n), 9, 0}, {9, 0, 0, 0}});
  }
  return path;
}

TEST_F(ExportFromPositionTest, CancelledToolChoiceLeavesTheFileAlone) {
  test::WritePathRecords("VekAR1.TMP", TwoToolBlocks());
  const std::string before = FileBytes("VekAR1.TMP");
  test::MessageBoxCapture boxes;
  test::InputScript script(screen_);
  script.keys({test::kEsc});
  ExportToolObjects("VekAR1.TMP");
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(FileBytes("VekAR1.TMP") == before);
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(script.finished());
}

// The position menu over a view of the path: 0..400 x 0..300 mm on the
// screen left of the side panel.
class ExportFromPositionView : public ExportFromPositionTest {
 protected:
  void SetUp() override {
    ExportFromPositionTest::SetUp();
    keepView_ = {WorkTop, SidePanelX, ViewRect};
    keepWindow_ = {{kPathBoundsMin, WorldMinX, WorldMinY}, {kPathBoundsMax, WorldMaxX, WorldMaxY}};
    test::UsePathView400x300();
  }
  void TearDown() override {
    WorkTop = keepView_.workTop;
    SidePanelX = keepView_.sidePanelX;
    ViewRect = keepView_.viewRect;
    SetWorldWindow(keepWindow_);
    ClearKeyBuffer();
    ExportFromPositionTest::TearDown();
  }
  static std::pair<int, int> Screen(float x, float y) {
    std::int16_t sx = 0, sy = 0;
    WorldToScreen(x, y, sx, sy);
    return {sx, sy};
  }
  // The colour of the segment from (x1, y1) to (x2, y2), read at its middle.
  ColorRef Segment(float x1, float y1, float x2, float y2) const {
    const auto [sx, sy] = Screen((x1 + x2) / 2, (y1 + y2) / 2);
    return screen_.pixel(sx, sy);
  }
  struct {
    std::int16_t workTop, sidePanelX;
    ScreenRect viewRect;
  } keepView_{};
  PathBounds2D keepWindow_{};
};

// A click beside the second piece chooses it: the start goes to its move,
// the path before it turns to colour 13, and the file then starts there.
TEST_F(ExportFromPositionView, AClickOnTheSecondPieceStartsTheOutputAtItsMove) {
  test::WritePathRecords("VekAR1.TMP", OneBlock());
  test::MessageBoxCapture boxes(true);
  test::InputScript script(screen_);
  const auto [ox, oy] = MenuEntry(1);
  const auto [px, py] = Screen(75, 11);
  const auto [kx, ky] = MenuEntry(7, px, py, 15);
  script.click(ox, oy).click(px, py).click(kx, ky);
  ExportFromPosition("VekAR1.TMP");
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const auto out = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(out.size(), 15u);
  EXPECT_EQ(out[0].zInt(), 15);
  EXPECT_EQ(test::PathTypes({out.begin() + 12, out.end()}), "11 10 9 ");
  EXPECT_FLOAT_EQ(out[12].x, 60);
}

// Forward to the second piece's move, then back to the end of the first
// piece's first draw: the path passed going forward is drawn in colour
// 13, the part given back in colour code 274.
TEST_F(ExportFromPositionView, ThePathBeforeTheStartShowsWhichWayTheStartMoved) {
  test::WritePathRecords("VekAR1.TMP", OneBlock());
  const std::string before = FileBytes("VekAR1.TMP");
  test::MessageBoxCapture boxes;
  test::InputScript script(screen_);
  const auto [ox, oy] = MenuEntry(1);
  const auto [px, py] = Screen(75, 11);
  const auto [qx, qy] = MenuEntry(2, px, py, 15);
  const auto [rx, ry] = Screen(25, 11);
  const auto [ex, ey] = MenuEntry(1, rx, ry, 13);
  const ColorRef untouched = Segment(60, 10, 90, 10);
  script.click(ox, oy).click(px, py).then([&] {
    EXPECT_EQ(Segment(10, 10, 40, 10), test::Drawn(13));
    EXPECT_EQ(Segment(40, 10, 40, 40), test::Drawn(13));
  });
  script.click(qx, qy).click(rx, ry).click(ex, ey, 4);
  ExportFromPosition("VekAR1.TMP");
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(Segment(10, 10, 40, 10), test::Drawn(13));
  EXPECT_EQ(Segment(40, 10, 40, 40), test::Drawn(274));
  EXPECT_NE(test::Drawn(274), test::Drawn(13));
  EXPECT_EQ(Segment(60, 10, 90, 10), untouched);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(FileBytes("VekAR1.TMP") == before);
}

// With one tool and one piece the tool and piece entries open no stepper:
// the next click goes to the list again, and the file is written from the
// only move.
TEST_F(ExportFromPositionView, OneToolAndOnePieceLeaveNothingToStep) {
  std::vector<PathRecord> path = OneBlock();
  path.erase(path.begin() + 15, path.begin() + 17);
  test::WritePathRecords("VekAR1.TMP", path);
  test::MessageBoxCapture boxes(true);
  test::InputScript script(screen_);
  const auto [tx, ty] = MenuEntry(3);
  const auto [px, py] = MenuEntry(4, tx, ty);
  const auto [kx, ky] = MenuEntry(7, px, py);
  script.click(tx, ty).click(px, py).click(kx, ky);
  ExportFromPosition("VekAR1.TMP");
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const auto out = test::ReadPathRecords("VekAR1.TMP");
  EXPECT_EQ(test::PathTypes({out.begin() + 12, out.end()}), "11 10 10 9 ");
}

// The record stepper moves the start on at once with the wheel; cancelled,
// it puts the start back, drawing the record given back in colour code
// 274, and the file is then written from the first move.
TEST_F(ExportFromPositionView, ACancelledStepperPutsTheStartBack) {
  test::WritePathRecords("VekAR1.TMP", OneBlock());
  test::MessageBoxCapture boxes(true);
  test::InputScript script(screen_);
  const auto [rx, ry] = MenuEntry(5);
  const auto [kx, ky] = MenuEntry(7, rx, ry);
  script.click(rx, ry).then([] { WheelDelta = 120; }).idle().click(rx, ry, 4).click(kx, ky);
  ExportFromPosition("VekAR1.TMP");
  EXPECT_EQ(script.overruns, 0);
  // Drawn back only when the start stood after the first move.
  EXPECT_EQ(Segment(10, 10, 40, 10), test::Drawn(274));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const auto out = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(out.size(), 18u);
  EXPECT_EQ(test::PathTypes({out.begin() + 12, out.end()}), "11 10 10 11 10 9 ");
}

}  // namespace
}  // namespace pelo
