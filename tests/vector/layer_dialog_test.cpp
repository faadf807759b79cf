/*
 * Drives the layer panel with scripted mouse clicks on a headless screen. LayOutLayerPanel tells a
 * test where the cells and buttons are, the test queues its clicks there, and LayerDialog then
 * consumes them, so clicks have to be queued before the call. The current layer and the highest
 * pen index are globals that the fixture sets and puts back.
 */
#include "vector/ui/layer_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class LayerDialogTest : public ::testing::Test {
 protected:
  LayerDialogTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParImageAllocate();
    savedPens_ = PenMaxIndex;
    PenMaxIndex = 4;
    CurrentLayer = 2;
    std::memset(flags_, 1, sizeof flags_);
  }
  ~LayerDialogTest() override {
    PenMaxIndex = savedPens_;
    CurrentLayer = 0;
    ParImageFree();
  }
  void ClickCell(std::uint64_t after, const ClickArea& a) {
    // Aims five pixels inside the area's corner, at a time counted from the script's present
    // moment.
    script_.Click(script_.now() + after, a.x1 + 5, a.y1 + 5);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
  std::uint8_t savedPens_ = 15;
  std::uint8_t flags_[51] = {};
};

TEST_F(LayerDialogTest, FiveLayersFillThreeRowsOfTwoColumns) {
  // The highest index 4 gives layers 0 to 4, filled column by column: cells 0 to 2 on the left, 3
  // and 4 on the right. Cell 2 is two rows of 20 below cell 0, and cell 5 has no layer, so it is
  // disabled.
  const LayerPanelLayout l = LayOutLayerPanel(0);
  EXPECT_EQ(+l.rows, 3);
  EXPECT_EQ(+l.panel.x1, 1024 - 592);
  EXPECT_EQ(+l.panel.y2, 3 * 20 + 63);
  EXPECT_EQ(+l.cells[3].y1, +l.cells[0].y1);
  EXPECT_GT(+l.cells[3].x1, +l.cells[2].x1);
  EXPECT_EQ(+l.cells[2].y1, l.cells[0].y1 + 40);
  EXPECT_EQ(+l.cells[5].enabled, 0);
  EXPECT_EQ(+LayOutLayerPanel(1).panel.x1, 1024 - 648);
}

TEST_F(LayerDialogTest, ChoosingTheCurrentLayerCancelsExceptForAField) {
  struct Case {
    int mode;
    int layer;
    bool result;
    int currentAfter;
  };
  // Layer 2 is current. In mode 0 choosing it counts as no change, but in mode 4, for a field, it
  // is a valid answer.
  for (const Case c : {Case{0, 2, false, 2}, Case{0, 4, true, 4}, Case{4, 2, true, 2}}) {
    SCOPED_TRACE(c.mode * 10 + c.layer);
    CurrentLayer = 2;
    ClickCell(100, LayOutLayerPanel(c.mode).cells[c.layer]);
    EXPECT_EQ(LayerDialog(c.mode, flags_), c.result);
    EXPECT_EQ(CurrentLayer, +c.currentAfter);
  }

  // A field gets the layer; the current layer stays.
  std::int16_t field = 1;
  ClickCell(100, LayOutLayerPanel(4).cells[3]);
  EXPECT_TRUE(ChooseLayerForField(field));
  EXPECT_EQ(field, 3);
  EXPECT_EQ(CurrentLayer, 2);
}

TEST_F(LayerDialogTest, SwitchedLayersComeBackEvenWhenCancelled) {
  const LayerPanelLayout l = LayOutLayerPanel(1);
  ClickCell(100, l.toggles[1]);
  ClickCell(200, l.toggles[4]);
  script_.Click(script_.now() + 300, l.cancel.x1 + 5, l.cancel.y1 + 5);
  // True although the panel was cancelled: two flags have changed, and the caller has to learn of
  // it.
  EXPECT_TRUE(LayerDialog(1, flags_));
  EXPECT_EQ(flags_[1], 0);
  EXPECT_EQ(flags_[4], 0);
  EXPECT_EQ(flags_[0], 1);
  EXPECT_EQ(CurrentLayer, 2);

  // A right click cancels without a change.
  script_.RightClick(script_.now() + 100, 10, 10);
  EXPECT_FALSE(LayerDialog(1, flags_));
}

}  // namespace
}  // namespace pelo
