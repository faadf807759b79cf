#include <gtest/gtest.h>

#include <functional>

#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/dialog_script.h"
#include "tests/platform/view_test_support.h"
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
         s.click((a[25].x1 + a[25].x2) / 2, (a[25].y1 + a[25].y2) / 2).click(kOkX, kButtonY);
       },
       0, 0, 100, 60, 0},
      {"width typed about the centre",
       [](auto& s, const ClickArea*) { s.text("40").keys({test::kEnter}).click(kOkX, kButtonY); },
       -20, -30, 20, 30, 0},
      {"too narrow",
       [](auto& s, const ClickArea*) {
         s.text("0.005").keys({test::kEnter}).click(kOkX, kButtonY);
       },
       -50, -30, 50, 30, 1},
      {"cancel",
       [](auto& s, const ClickArea*) {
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
    WorkArea = PathBounds2D{{0, -50, -30}, {5, 50, 30}};
    ClickArea areas[kWorkspaceItems];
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
  WorkArea = PathBounds2D{{0, 0, 0}, {0, 100, 100}};
}

TEST(WorkspaceDialog, TextQuestionGoesOnWithF1AndStopsOnEsc) {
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

}  // namespace
}  // namespace pelo
