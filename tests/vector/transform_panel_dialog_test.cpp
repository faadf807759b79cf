/*
 * Runs the transform panel on scripted keys and clicks and checks the selection box it hands back.
 * Every case starts from the same rectangle in the selection file but from its own panel values.
 * The input is queued before the panel is called, since the call itself consumes it and the
 * results are checked as soon as it returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/settings_image.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/element_extents.h"
#include "vector/selection_state.h"
#include "vector/transform_panel.h"
#include "vector/ui/transform_panel_dialog.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

struct Point {
  int x, y;
};

Point Centre(const ClickArea& a) {
  return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}

TEST(TransformPanelDialog, TypedValuesAndButtonsDriveTheTransform) {
  struct Case {
    const char* name;
    TransformPanelValues start;
    std::function<void(test::InputScript&, const ClickArea*)> input;
    float x1, y1, x2, y2;  // the selection box afterwards
  };
  const Case cases[] = {
      {"position, absolute, reference 7",
       {0, 0, 0, kTransformPosition, kTransformAbsolute, 7, kFinishApply},
       [](auto& s, const ClickArea* a) {
         // Corner (2, 3) goes to the typed (10, 20), and the 10 by 5 box keeps its size, so the
         // opposite corner lands on (20, 25).
         s.text("10").keys({test::kEnter}).text("20").keys({test::kEnter});
         s.click(Centre(a[kAreaApply]).x, Centre(a[kAreaApply]).y);
       },
       10,
       20,
       20,
       25},
      {"mirror button in per cent",
       {100, 100, 0, kTransformPercent, kTransformRelative, 4, kFinishApply},
       [](auto& s, const ClickArea* a) {
         // The mirror keeps the left edge x = 2 in place: 2..12 becomes -8..2, while y stays 3..8.
         const Point mirror = Centre(a[kAreaFirstRow + 2]);
         s.click(mirror.x, mirror.y).click(Centre(a[kAreaApply]).x, Centre(a[kAreaApply]).y);
       },
       -8,
       3,
       2,
       8},
      {"size, proportional",
       {0, 0, 0, kTransformSize, kTransformRelative, 7, kFinishApply},
       [](auto& s, const ClickArea* a) {
         // With the toggle on, the typed width 20 doubles the old 10 and the height follows from 5
         // to 10; corner (2, 3) stays put.
         s.click(Centre(a[kAreaToggle]).x, Centre(a[kAreaToggle]).y);
         s.text("20").keys({test::kEnter});
         s.click(Centre(a[kAreaApply]).x, Centre(a[kAreaApply]).y);
       },
       2,
       3,
       22,
       13},
      {"cancel",
       {0, 0, 0, kTransformPosition, kTransformRelative, 5, kFinishApply},
       [](auto& s, const ClickArea*) { s.text("10").keys({test::kEsc}); },
       2,
       3,
       12,
       8},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    test::HeadlessScreen screen(640, 480);
    ParCheck();
    test::UseViewLayout();
    UndoInit();
    test::WritePathRecords(
        kSelectionFileName,
        {{kPathMove, 2, 3, 0}, {kPathDraw, 12, 3, 0}, {kPathDraw, 12, 8, 0}, {kPathDraw, 2, 8, 0}});
    SelectionActive = true;
    ClickArea areas[kTransformPanelAreas];
    TransformPanelLayout(true, areas);
    test::InputScript script(screen);
    c.input(script, areas);
    // The cancel case starts from kFinishApply too, so its unchanged box has to come from the Esc
    // key.
    TransformPanelState = c.start;
    PathBounds2D box{};
    TransformSelectionPanel(box, true);
    EXPECT_NEAR(+box.min.x, c.x1, 1e-3) << c.name;
    EXPECT_NEAR(+box.min.y, c.y1, 1e-3) << c.name;
    EXPECT_NEAR(+box.max.x, c.x2, 1e-3) << c.name;
    EXPECT_NEAR(+box.max.y, c.y2, 1e-3) << c.name;
    SelectionActive = false;
  }
  // The panel state is global, so the last case's start values would otherwise reach later tests.
  ResetTransformPanelState();
}

}  // namespace
}  // namespace pelo
