/*
 * Checks how records travel between the layer, selection, clipboard and intermediate files. Each
 * test fills these files with records whose x values tell their origin, runs one or more clipboard
 * operations and reads the x values back in file order. SelectionActive decides whether the
 * records in the selection file count, so tests set it by hand next to the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/selection_state.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

using test::ReadPathRecords;
using test::WritePathRecords;

std::vector<PathRecord> Records(int n, float base) {
  std::vector<PathRecord> r;
  for (int i = 0; i < n; ++i) r.push_back({static_cast<std::uint8_t>(i ? 10 : 11), base + i, 1, 0});
  return r;
}

// Comparing x alone is enough to show which records arrived and in what order, as long as a test
// gives its sources different bases.
std::vector<float> Xs(const std::string& name) {
  std::vector<float> xs;
  for (const PathRecord& r : ReadPathRecords(name)) xs.push_back(+r.x);
  return xs;
}

// Counts calls of the clearIdle slot, which the tests take as the sign of a redraw.
int redraws = 0;

class VectorClipboardTest : public ::testing::Test {
 protected:
  VectorClipboardTest() : screen_(800, 600) {
    // The message texts are needed in the temporary folder because a test compares a shown box
    // with the text of its number.
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    ViewRect = {1, 0, 51, 700, 599};
    savedSlots_ = MessageAreaServices;
    MessageAreaServices.clearIdle = [] { ++redraws; };
    redraws = 0;
    UndoInit();
    CurrentLayer = 0;
    // Both files exist and are empty from the start, so a test writes only the ones it is about.
    WritePathRecords(LayerFileName(0), {});
    WritePathRecords(kSelectionFileName, {});
    ClearVectorClipboard();
  }
  ~VectorClipboardTest() override {
    MessageAreaServices = savedSlots_;
    SelectionActive = false;
    std::memset(LayerRecordCount, 0, sizeof LayerRecordCount);
    UndoFree();
    UndoInit();
  }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  MessageAreaSlots savedSlots_;
};

TEST_F(VectorClipboardTest, CopyThenPasteTwiceHoldsTheObjectsThreeTimes) {
  WritePathRecords(kSelectionFileName, Records(2, 10));
  SelectionActive = true;
  CopySelectionToClipboard();
  PasteClipboardToSelection();
  PasteClipboardToSelection();
  // Each paste appends to the active selection and leaves the clipboard as it was, so the two
  // copied records stand there three times.
  EXPECT_EQ(Xs(kSelectionFileName), (std::vector<float>{10, 11, 10, 11, 10, 11}));
  EXPECT_EQ(Xs(kClipboardFileName), (std::vector<float>{10, 11}));

  // Without an active selection the stale records are replaced.
  SelectionActive = false;
  PasteClipboardToSelection();
  EXPECT_EQ(Xs(kSelectionFileName), (std::vector<float>{10, 11}));
  EXPECT_TRUE(SelectionActive);
}

TEST_F(VectorClipboardTest, WholeLayerMovesBehindTheSelection) {
  {
    test::MessageBoxCapture boxes;
    // An empty layer gives message 42 and no selection.
    SelectWholeLayer();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(42));
    EXPECT_FALSE(SelectionActive);
  }
  WritePathRecords(kSelectionFileName, Records(1, 90));
  SelectionActive = true;
  WritePathRecords(LayerFileName(0), Records(5, 0));
  SelectWholeLayer();
  EXPECT_TRUE(ReadPathRecords(LayerFileName(0)).empty());
  // The layer's five records go behind the existing 90, in their old order, and the layer file is
  // left empty.
  EXPECT_EQ(Xs(kSelectionFileName), (std::vector<float>{90, 0, 1, 2, 3, 4}));
  EXPECT_TRUE(SelectionActive);
}

TEST_F(VectorClipboardTest, CutWithoutSelectionKeepsTheClipboard) {
  WritePathRecords(kClipboardFileName, Records(3, 7));
  WritePathRecords(kSelectionFileName, Records(2, 1));
  // Without an active selection the two records are stale: they are cleared away but must not
  // overwrite the clipboard.
  CutSelectionToClipboard();
  EXPECT_TRUE(ReadPathRecords(kSelectionFileName).empty());
  EXPECT_EQ(Xs(kClipboardFileName), (std::vector<float>{7, 8, 9}));

  WritePathRecords(kSelectionFileName, Records(2, 1));
  SelectionActive = true;
  CutSelectionToClipboard();
  EXPECT_FALSE(SelectionActive);
  // A real cut replaces the clipboard instead of appending to it, so 7, 8 and 9 are gone.
  EXPECT_EQ(Xs(kClipboardFileName), (std::vector<float>{1, 2}));
}

TEST_F(VectorClipboardTest, DeleteRedrawsOnlySmallDrawings) {
  // The limit is inclusive: 20000 records are still redrawn, 20001 are not.
  for (const auto& [records, redrawn] : {std::pair{20000, 1}, std::pair{20001, 0}}) {
    redraws = 0;
    std::memset(LayerRecordCount, 0, sizeof LayerRecordCount);
    // The count alone is set, so no large file is needed. It belongs to layer 3 while layer 0 is
    // current, so the decision does not rest on the current layer only.
    LayerRecordCount[3] = records;
    WritePathRecords(kSelectionFileName, Records(2, 1));
    SelectionActive = true;
    DeleteSelection();
    EXPECT_FALSE(SelectionActive) << records;
    EXPECT_TRUE(ReadPathRecords(kSelectionFileName).empty()) << records;
    EXPECT_EQ(redraws, redrawn) << records;
  }
}

TEST_F(VectorClipboardTest, AdoptingResultsKeepsTheUsersSelectionInTheLayer) {
  WritePathRecords(LayerFileName(0), Records(1, 0));
  WritePathRecords(kSelectionFileName, Records(2, 20));
  SelectionActive = true;
  WritePathRecords(kIntermediateFileName, Records(3, 40));
  AdoptIntermediateVectors();
  // The old selection 20, 21 is first put back behind the layer's own record 0; only then can the
  // selection file take the results 40 to 42. In the other order the user's objects would be lost.
  EXPECT_EQ(Xs(LayerFileName(0)), (std::vector<float>{0, 20, 21}));
  EXPECT_EQ(Xs(kSelectionFileName), (std::vector<float>{40, 41, 42}));
  EXPECT_TRUE(ReadPathRecords(kIntermediateFileName).empty());
  EXPECT_TRUE(SelectionActive);

  // Nothing waiting: the selection ends.
  AdoptIntermediateVectors();
  EXPECT_FALSE(SelectionActive);
  // With the intermediate file empty, the adopted results themselves go back into the layer and no
  // selection is left.
  EXPECT_EQ(Xs(LayerFileName(0)), (std::vector<float>{0, 20, 21, 40, 41, 42}));
}

}  // namespace
}  // namespace pelo
