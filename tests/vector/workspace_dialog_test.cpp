/*
 * Checks the sheet limits dialog, the question about converting text objects and the preview for
 * moving a drawing by hand. The dialog tests queue their input first and then call the dialog,
 * which consumes it; the results are read from the global WorkArea, from the captured message
 * boxes or from the return value. The preview tests work on layer files and on screen pixels
 * compared with an earlier snapshot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/layer_sets.h"
#include "vector/ui/workspace_dialog.h"
#include "vector/undo_store.h"
#include "vector/workspace_limits.h"

namespace pelo {
namespace {

// The dialog frame's buttons at the top right of the panel (0, 48)-(496, 301).
constexpr int kOkX = 496 - 48 + 11, kCancelX = 496 - 26 + 11, kButtonY = 48 + 15;

TEST(WorkspaceDialog, OriginBoxesFieldsAndTheSizeCheck) {
  struct Case {
    const char* name;
    std::function<void(test::InputScript&, const ClickArea*)> input;
    float x1, y1, x2, y2;
    int boxes;  // message boxes shown
  };
  const Case cases[] = {
      {"origin bottom left",
       [](auto& s, const ClickArea* a) {
         // Item 25 puts the origin at the bottom left corner, so the 100 by 60 sheet moves from
         // (-50, -30) to (0, 0) without changing its size.
         s.click((a[25].x1 + a[25].x2) / 2, (a[25].y1 + a[25].y2) / 2).click(kOkX, kButtonY);
       },
       0, 0, 100, 60, 0},
      {"width typed about the centre",
       [](auto& s, const ClickArea*) { s.text("40").keys({test::kEnter}).click(kOkX, kButtonY); },
       -20, -30, 20, 30, 0},
      {"too narrow",
       [](auto& s, const ClickArea*) {
         // A width of 0.005 is refused with a message, and the sheet keeps its old limits.
         s.text("0.005").keys({test::kEnter}).click(kOkX, kButtonY);
       },
       -50, -30, 50, 30, 1},
      {"cancel",
       [](auto& s, const ClickArea*) {
         // The width is already entered with Enter, yet Cancel must still discard it.
         s.text("40").keys({test::kEnter}).click(kCancelX, kButtonY);
       },
       -50, -30, 50, 30, 0},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    folder.copyFromProgramDir(kMessageTextFileName);
    test::HeadlessScreen screen(640, 480);
    ParCheck();
    test::UseViewLayout();
    UndoInit();
    CreateMissingLayerFiles();
    // Symmetrical about zero, so every case opens with the origin in the centre of a 100 by 60
    // sheet.
    WorkArea = PathBounds2D{{0, -50, -30}, {5, 50, 30}};
    ClickArea areas[kWorkspaceItems];
    // Asking the layout function for the areas keeps the clicks on the boxes even if the layout
    // changes.
    WorkspaceDialogLayout(areas);
    test::MessageBoxCapture boxes;
    test::InputScript script(screen);
    c.input(script, areas);
    WorkspaceLimitsDialog();
    EXPECT_NEAR(+WorkArea.min.x, c.x1, 1e-3) << c.name;
    EXPECT_NEAR(+WorkArea.min.y, c.y1, 1e-3) << c.name;
    EXPECT_NEAR(+WorkArea.max.x, c.x2, 1e-3) << c.name;
    EXPECT_NEAR(+WorkArea.max.y, c.y2, 1e-3) << c.name;
    EXPECT_EQ(static_cast<int>(boxes.boxes.size()), c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(kSheetTooSmallMessage));
    }
  }
  // WorkArea is global and outlives the test, so it is left as a plain 100 by 100 sheet.
  WorkArea = PathBounds2D{{0, 0, 0}, {0, 100, 100}};
}

TEST(WorkspaceDialog, TextQuestionGoesOnWithF1AndStopsOnEsc) {
  // The first value chooses the key, the second is the expected answer.
  for (const auto& [f1, answer] : {std::pair{true, true}, std::pair{false, false}}) {
    test::TempProgramFolder folder;
    folder.copyFromProgramDir(kMessageTextFileName);
    test::HeadlessScreen screen(640, 480);
    test::InputScript script(screen);
    if (f1)
      script.extended(test::kScanF1);
    else
      script.keys({test::kEsc});
    EXPECT_EQ(AskConvertTextObjects(), answer) << f1;
  }
}

TEST(WorkspaceDialog, HandMovePreviewTakesTheFirstRecordsOfTheLayersInTurn) {
  test::TempProgramFolder folder;
  // The two layers hold 25000 records together, more than the preview takes, so the second one is
  // cut off partway.
  std::vector<PathRecord> first(15000, PathRecord{kPathDraw, 1, 0, 0});
  std::vector<PathRecord> second(10000, PathRecord{kPathDraw, 2, 0, 0});
  test::WritePathRecords(LayerFileName(0), first);
  test::WritePathRecords(LayerFileName(2), second);  // layer 1 has no file
  // The missing file of layer 1 must be skipped and not end the loading.
  const std::vector<PathRecord> preview = LoadHandMovePreview();
  ASSERT_EQ(preview.size(), kHandMovePreviewRecords);
  EXPECT_EQ(+preview[14999].x, 1);
  EXPECT_EQ(+preview[15000].x, 2) << "the next layer follows the first one's last record";
}

TEST(WorkspaceDialog, HandMovePreviewDrawsTheTurnedLinesAndRemovesThem) {
  test::TempProgramFolder folder;
  test::HeadlessScreen screen(640, 480);
  test::DialogScript script(screen);
  ParCheck();
  test::UseViewLayout();
  // One pixel per millimetre with the world origin 100 pixels inside the view.
  WorldMinX = WorldMinY = -100;
  ScaleX = ScaleY = 1;
  WorldMaxX = WorldMinX + (ViewRect.right - ViewRect.left);
  WorldMaxY = WorldMinY + (ViewRect.bottom - ViewRect.top);
  // Screen rows grow downwards and world y upwards, hence the subtraction from the bottom edge.
  const auto pixel = [&](float x, float y) {
    return screen.pixel(ViewRect.left + static_cast<int>(std::lround(x - WorldMinX)),
                        ViewRect.bottom - static_cast<int>(std::lround(y - WorldMinY)));
  };
  const PathBounds2D box{{0, 0, 0}, {0, 50, 20}};
  // A line near the bottom of the drawing, shifted to y 35; turned by 90
  // degrees anticlockwise about the outline's centre (35, 40) it stands at
  // x 40 from y 15 to 65.
  const std::vector<PathRecord> records = {{kPathMove, 0, 5, 0}, {kPathDraw, 50, 5, 0}};
  const PathRecord2D at{0, 10, 30};
  const auto before = script.Snapshot();
  // Reads the same position from the snapshot, which is stored row by row at the screen width of
  // 640.
  const auto was = [&](float x, float y) {
    return before[(ViewRect.bottom - static_cast<int>(std::lround(y - WorldMinY))) * 640 +
                  ViewRect.left + static_cast<int>(std::lround(x - WorldMinX))];
  };
  // Start (10, 35) lies (-25, -5) from the centre; a quarter turn makes that (5, -25), which is
  // (40, 15). The turned outline spans x 25 to 45, so the probes at x 40 meet the line and not the
  // outline.
  DrawHandMovePreview(box, records, at, 1.5707964f);
  EXPECT_NE(pixel(40, 45), was(40, 45)) << "the turned line";
  EXPECT_NE(pixel(40, 60), was(40, 60));
  // This point lies on the shifted line before turning, but inside the turned outline and off the
  // turned line.
  EXPECT_EQ(pixel(30, 35), was(30, 35)) << "not the unturned one";
  // A second call with the same arguments must restore every pixel, so a caller has to repeat the
  // exact values to remove a preview.
  DrawHandMovePreview(box, records, at, 1.5707964f);
  EXPECT_EQ(test::DiffCount(before, script.Snapshot()), 0);
}

}  // namespace
}  // namespace pelo
