/*
 * Checks the calculations on the sheet limits and the operations that move the drawing with or
 * within the sheet. The first tests pass local areas to the limit functions. The others set the
 * global WorkArea, write records to a layer file, run one operation and read both back.
 * Coordinates are chosen so that each shift can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <numbers>

#include <cmath>
#include <cstring>

#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/undo_store.h"
#include "vector/workspace_limits.h"

namespace pelo {
namespace {

using test::ReadPathRecords;
using test::WritePathRecords;

PathBounds2D Area(float x1, float y1, float x2, float y2) {
  return PathBounds2D{{0, x1, y1}, {5, x2, y2}};
}

void ExpectArea(const PathBounds2D& b, float x1, float y1, float x2, float y2) {
  EXPECT_NEAR(+b.min.x, x1, 1e-4);
  EXPECT_NEAR(+b.min.y, y1, 1e-4);
  EXPECT_NEAR(+b.max.x, x2, 1e-4);
  EXPECT_NEAR(+b.max.y, y2, 1e-4);
}

class WorkspaceLimitsTest : public ::testing::Test {
 protected:
  WorkspaceLimitsTest() {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    saved_ = WorkArea;
    // The index is inclusive, so only layers 0 and 1 take part, and both get an empty file below.
    PenMaxIndex = 1;
    std::memset(LayerVisible, 1, sizeof LayerVisible);
    WritePathRecords(LayerFileName(0), {});
    WritePathRecords(LayerFileName(1), {});
    UndoInit();
  }
  // Visibility, layer count and view options are global and would otherwise change what later
  // tests see.
  ~WorkspaceLimitsTest() override {
    WorkArea = saved_;
    PenMaxIndex = 15;
    std::memset(LayerVisible, 0, sizeof LayerVisible);
    ViewOptions = 0;
  }
  test::TempProgramFolder folder_;
  PathBounds2D saved_{};
};

TEST_F(WorkspaceLimitsTest, OriginItemsFollowTheLimits) {
  PathBounds2D a = Area(-50, -30, 50, 30);
  // Zero is the middle of both ranges, which is item 23, the centre.
  EXPECT_EQ(OriginItemOf(a), 23);
  ChooseOriginItem(a, 25);
  ExpectArea(a, 0, 0, 100, 60);
  EXPECT_EQ(OriginItemOf(a), 25);
  // Item 19 is the top left corner: x runs from 0 to 100 and y from -60 to 0.
  ChooseOriginItem(a, 19);
  ExpectArea(a, 0, -60, 100, 0);
  // Item 21 has the origin on the right edge, so the width 40 is laid out from -40 to 0 whatever
  // the old x limits were. The height is kept.
  SetSheetWidth(a, 21, 40);
  ExpectArea(a, -40, -60, 0, 0);
  // Zero is neither an edge nor the middle of 5..10, so no origin item fits.
  EXPECT_EQ(OriginItemOf(Area(5, 5, 10, 10)), kOriginFree);
}

TEST_F(WorkspaceLimitsTest, ReversedLimitsSwapAndThinSheetsAreRefused) {
  // Only the x limits are reversed; the y limits are in order and must stay so.
  PathBounds2D a = Area(100, 0, 0, 50);
  NormaliseWorkArea(a);
  ExpectArea(a, 0, 0, 100, 50);
  test::MessageBoxCapture boxes;
  EXPECT_TRUE(CheckSheetSize(a));
  EXPECT_FALSE(CheckSheetSize(Area(0, 0, 0.005f, 50)));
  // A single box also shows that the valid sheet was accepted silently.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(kSheetTooSmallMessage));
}

TEST_F(WorkspaceLimitsTest, CentringTheOriginShiftsTheDrawingWithTheSheet) {
  // The centre is (60, 120), so sheet and records both shift by (-60, -120): (10, 20) becomes
  // (-50, -100) and x 30 becomes -30.
  WorkArea = Area(10, 20, 110, 220);
  WritePathRecords(LayerFileName(1), {{kPathMove, 10, 20, 0}, {kPathDraw, 30, 40, 0}});
  CentreSheetOrigin();
  ExpectArea(WorkArea, -50, -100, 50, 100);
  const auto r = ReadPathRecords(LayerFileName(1));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(+r[0].x, -50);
  EXPECT_EQ(+r[0].y, -100);
  EXPECT_EQ(+r[1].x, -30);
  // The operation rewrites layer files, so it must have taken an undo capture.
  EXPECT_NE(UndoGenerationSize(UndoStore[0]), 0);
}

TEST_F(WorkspaceLimitsTest, FitAndCentreUseTheDrawingsExtents) {
  WorkArea = Area(0, 0, 100, 100);
  // The drawing's centre (20, 15) has to reach the sheet's centre (50, 50), a shift of (30, 35)
  // that takes (10, 10) to (40, 45).
  WritePathRecords(LayerFileName(0), {{kPathMove, 10, 10, 0}, {kPathDraw, 30, 20, 0}});
  CentreDrawingOnSheet();
  auto r = ReadPathRecords(LayerFileName(0));
  EXPECT_EQ(+r[0].x, 40);
  EXPECT_EQ(+r[0].y, 45);
  FitSheetToDrawing();
  ExpectArea(WorkArea, 40, 45, 60, 55);

  // A drawing without width leaves the sheet alone.
  WritePathRecords(LayerFileName(0), {{kPathMove, 10, 10, 0}, {kPathDraw, 10, 20, 0}});
  FitSheetToDrawing();
  ExpectArea(WorkArea, 40, 45, 60, 55);
}

TEST_F(WorkspaceLimitsTest, HandMoveTurnsBy30DegreesPerKey) {
  float angle = 0;
  // Two steps forward and one back leave exactly one step.
  angle = HandMoveTurn(angle, true);
  angle = HandMoveTurn(angle, true);
  angle = HandMoveTurn(angle, false);
  EXPECT_FLOAT_EQ(angle, kHandTurnStep);
  WritePathRecords(LayerFileName(0), {{kPathMove, 2, 0, 0}});
  // The shift comes before the turn: (2, 0) moves to (3, 0) and a quarter turn about (0, 0) gives
  // (0, 3). Turning first would end at (1, 2).
  MoveDrawingByHand(PathRecord2D{0, 1, 0}, static_cast<float>(std::numbers::pi / 2),
                    PathRecord2D{0, 0, 0});
  const auto r = ReadPathRecords(LayerFileName(0));
  EXPECT_NEAR(+r[0].x, 0, 1e-4);
  EXPECT_NEAR(+r[0].y, 3, 1e-4);
}

}  // namespace
}  // namespace pelo
