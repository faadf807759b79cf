/*
 * Checks the arithmetic and the file work behind moving, scaling, slanting, rotating and
 * duplicating a selection. Some tests call pure helpers on a box, such as the grip factors and the
 * snapping to guide lines. The others write a small rectangle to the selection file, apply a move
 * or a set of panel values, and compare both the returned box and the records. The selection flag,
 * the undo store and the panel state are shared, so the fixture sets them up and resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/guide_lines.h"
#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/selection_state.h"
#include "vector/selection_transform.h"
#include "vector/transform_panel.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

using test::ReadPathRecords;
using test::WritePathRecords;

PathBounds2D Box(float x1, float y1, float x2, float y2) {
  return PathBounds2D{{1, x1, y1}, {5, x2, y2}};
}

// Compares the coordinates with a small tolerance and leaves the record types of the two corners
// unchecked.
void ExpectBox(const PathBounds2D& b, float x1, float y1, float x2, float y2) {
  EXPECT_NEAR(+b.min.x, x1, 1e-4);
  EXPECT_NEAR(+b.min.y, y1, 1e-4);
  EXPECT_NEAR(+b.max.x, x2, 1e-4);
  EXPECT_NEAR(+b.max.y, y2, 1e-4);
}

class SelectionTransformTest : public ::testing::Test {
 protected:
  SelectionTransformTest() {
    UndoInit();
    CurrentLayer = 0;
    // The current layer starts as an empty file, so a test that looks into the layer knows what
    // was there before.
    WritePathRecords(LayerFileName(0), {});
    SelectionActive = true;
  }
  ~SelectionTransformTest() override {
    SelectionActive = false;
    ResetTransformPanelState();
    // Freeing and then initialising leaves an empty undo store for the next test.
    UndoFree();
    UndoInit();
  }
  // A rectangle from (x1, y1) to (x2, y2) behind a pen record and a tool
  // name record, which must keep their values.
  void Selection(float x1, float y1, float x2, float y2) {
    // The curve point and the last point share the position (x1, y2), so the extents stay those of
    // the rectangle while a curve record is covered too.
    WritePathRecords(kSelectionFileName, {{kPathPen, 3, 0, 0},
                                          {kPathToolName1, 77, 88, 0},
                                          {kPathMove, x1, y1, 0},
                                          {kPathDraw, x2, y1, 0},
                                          {kPathDraw, x2, y2, 0},
                                          {kPathBezier1, x1, y2, 0},
                                          {kPathDraw, x1, y2, 0}});
  }
  void ExpectFixedRecordsKept() {
    const auto r = ReadPathRecords(kSelectionFileName);
    // Stops before the indexing below when the file came back too short.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(+r[0].x, 3);
    EXPECT_EQ(+r[1].x, 77);
    EXPECT_EQ(+r[1].y, 88);
  }
  test::TempProgramFolder folder_;
};

TEST_F(SelectionTransformTest, GripsScaleAboutTheOppositeSideAndMirrorPastIt) {
  const PathBounds2D box = Box(0, 0, 100, 50);
  float fx, fy;
  PathRecord2D anchor{};
  // The anchor is the corner opposite the grip, here (0, 0). The pointer asks for 150 / 100 = 1.5
  // and 60 / 50 = 1.2, and the smaller one serves both axes.
  ASSERT_TRUE(GripScaleFactors(kGripTopRight, box, 150, 60, fx, fy, anchor));
  EXPECT_FLOAT_EQ(fx, 1.2f);
  EXPECT_FLOAT_EQ(fy, 1.2f);
  ExpectBox(ScaleBoxAbout(box, anchor, fx, fy), 0, 0, 120, 60);

  // The left grip scales about the right edge at x = 100. Pulled past it to 150, the factor is
  // (150 - 100) / (0 - 100) = -0.5, so the box flips over to 100..150 with its corners in
  // ascending order again.
  ASSERT_TRUE(GripScaleFactors(kGripLeft, box, 150, 25, fx, fy, anchor));
  EXPECT_FLOAT_EQ(fx, -0.5f);
  EXPECT_FLOAT_EQ(fy, 1);
  ExpectBox(ScaleBoxAbout(box, anchor, fx, fy), 100, 0, 150, 50);

  EXPECT_FALSE(GripScaleFactors(kGripCentre, box, 150, 60, fx, fy, anchor));
  EXPECT_FALSE(GripScaleFactors(kGripTopRight, Box(0, 0, 100, 0), 150, 60, fx, fy, anchor))
      << "a box without height is only moved";

  float dx = 5, dy = 2;
  // The larger part of the movement stays and the smaller one becomes 0.
  ConstrainMoveToAxis(dx, dy);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, 0);
}

TEST_F(SelectionTransformTest, BoxSnapsItsNearestEdgeToAGuide) {
  ParGuideLines guides;
  std::memset(&guides, 0, sizeof guides);
  // Every slot gets the unused mark, so the one guide set below at x = 50 is the only line that
  // can attract anything.
  for (int i = 0; i < kGuideLineSlots; ++i) {
    guides.X[i] = kUnusedGuideLine;
    guides.Y[i] = kUnusedGuideLine;
  }
  guides.X[0] = 50;
  PathBounds2D box = Box(29, 0, 49, 10);
  // The right edge at 49 is 1 away from the guide, within the reach of 2. Both edges shift by 1,
  // so the width stays 20. The next box ends at 40, which is 10 away, and stays put.
  SnapRectToGuideLines(guides, box, 2);
  ExpectBox(box, 30, 0, 50, 10);
  box = Box(20, 0, 40, 10);
  SnapRectToGuideLines(guides, box, 2);
  ExpectBox(box, 20, 0, 40, 10);

  PathRecord2D p{0, 49.5f, 7};
  float dx, dy;
  // The point moves by 0.5 onto the guide and is turned into a draw record. With no y guide in
  // use, dy comes back as the reach, 2, and not as 0.
  SnapToGuideLines(guides, p, dx, dy, 2);
  EXPECT_EQ(+p.x, 50);
  EXPECT_EQ(+p.type, kPathDraw);
  EXPECT_FLOAT_EQ(dx, 0.5f);
  EXPECT_EQ(dy, 2);
}

TEST_F(SelectionTransformTest, MovingChangesOnlyPointRecords) {
  Selection(0, 0, 20, 10);
  // The first corner (0, 0) goes to (5, -1) and the curve point (0, 10) to (5, 9).
  MoveSelectionFile(false, 5, -1);
  const auto r = ReadPathRecords(kSelectionFileName);
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(+r[2].x, 5);
  EXPECT_EQ(+r[2].y, -1);
  EXPECT_EQ(+r[5].x, 5) << "curve points move too";
  EXPECT_EQ(+r[5].y, 9);
  ExpectFixedRecordsKept();
}

TEST_F(SelectionTransformTest, PanelTransformsAboutTheReferencePoint) {
  // Reference 7 is the bottom-left corner, 6 lies on the right edge and 5 is the centre. In the
  // percent case the edge at 12 stays fixed and 2 goes to 12 + 10 = 22. The size case gives the
  // new width and height themselves, 20 x 10. In the slant case the top-left corner goes from 2 to
  // 2 - 5 = -3, while the bottom edge holds the maximum at 12.
  const struct {
    std::uint8_t mode, subMode, reference;
    float X, Y;
    float x1, y1, x2, y2;  // the box afterwards
  } cases[] = {
      // Absolute position of the bottom-left corner.
      {kTransformPosition, kTransformAbsolute, 7, 10, 20, 10, 20, 20, 25},
      {kTransformPosition, kTransformRelative, 7, 1, 1, 3, 4, 13, 9},
      // Mirrored in x about the right edge.
      {kTransformPercent, kTransformRelative, 6, -100, 100, 12, 3, 22, 8},
      {kTransformSize, kTransformRelative, 7, 20, 10, 2, 3, 22, 13},
      // Slant: a point 5 above the reference moves 5 to the left.
      {kTransformSlant, kTransformRelative, 7, 45, 0, -3, 3, 12, 8},
  };
  for (const auto& c : cases) {
    // Written afresh for every case, because the transform before it changed the file.
    Selection(2, 3, 12, 8);
    PathBounds2D box = Box(2, 3, 12, 8);
    TransformPanelValues state{c.X, c.Y, 0, c.mode, c.subMode, c.reference, kFinishApply};
    ApplySelectionTransform(state, box);
    ExpectBox(box, c.x1, c.y1, c.x2, c.y2);
    ExpectFixedRecordsKept();
  }
  // The absolute position is kept as the offset it became.
  Selection(2, 3, 12, 8);
  PathBounds2D box = Box(2, 3, 12, 8);
  TransformPanelValues state{10, 20, 0, kTransformPosition, kTransformAbsolute, 7, kFinishApply};
  ApplySelectionTransform(state, box);
  // The corner went from (2, 3) to (10, 20), so the values passed in are overwritten with 10 - 2 =
  // 8 and 20 - 3 = 17.
  EXPECT_EQ(state.X, 8);
  EXPECT_EQ(state.Y, 17);
}

TEST_F(SelectionTransformTest, RotationTurnsAboutTheBoxCentre) {
  Selection(0, 0, 4, 2);
  PathBounds2D box = Box(0, 0, 4, 2);
  TransformPanelValues state{90, 0, 0, kTransformRotate, kTransformRelative, 5, kFinishApply};
  ApplySelectionTransform(state, box);
  // The centre is (2, 1). A quarter turn swaps the sides 4 and 2, which gives x from 1 to 3 and y
  // from -1 to 3.
  ExpectBox(box, 1, -1, 3, 3);
}

TEST_F(SelectionTransformTest, DuplicateLeavesTheOriginalInTheLayer) {
  Selection(0, 0, 4, 2);
  WritePathRecords(LayerFileName(0), {{kPathMove, 50, 50, 0}});
  PathBounds2D box = Box(0, 0, 4, 2);
  TransformPanelValues state{10, 0, 0, kTransformPosition, kTransformRelative, 5, kFinishDuplicate};
  ApplySelectionTransform(state, box);
  const auto layer = ReadPathRecords(LayerFileName(0));
  // The layer's own record comes first and the seven of the selection follow. Index 3 is therefore
  // the first corner of the rectangle, still at its old x of 0, while the selection has moved on
  // by 10.
  ASSERT_EQ(layer.size(), 8u);
  EXPECT_EQ(+layer[3].x, 0);
  ExpectBox(box, 10, 0, 14, 2);
}

TEST_F(SelectionTransformTest, PanelValueEditing) {
  // Percent values wrap at the ends: a step up from 100 gives -100, and a step down from -100
  // gives 100.
  EXPECT_EQ(StepTransformValue(kTransformPercent, 100, 1, +1), -100);
  EXPECT_EQ(StepTransformValue(kTransformPercent, -100, 1, -1), 100);
  EXPECT_FLOAT_EQ(StepTransformValue(kTransformPosition, 1, 0.1f, -1), 0.9f);
  float x = 10, y = 5;
  // y follows x in the same ratio, 5 * 20 / 10 = 10.
  ProportionalEdit(x, y, 20);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  x = 0;
  // An x of 0 gives no ratio to keep, so y stays as it was.
  ProportionalEdit(x, y, 3);
  EXPECT_EQ(y, 10);
  ResetTransformPanelState();
  EXPECT_EQ(+TransformPanelState.mode, kTransformPosition);
  EXPECT_EQ(+TransformPanelState.subMode, kTransformAbsolute);
  EXPECT_EQ(+TransformPanelState.reference, 5);
  EXPECT_EQ(+TransformPanelState.finish, kFinishDuplicate);
}

}  // namespace
}  // namespace pelo
