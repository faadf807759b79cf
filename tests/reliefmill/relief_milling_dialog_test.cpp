// The three-tool milling dialog as the user sees it: every fixed field holds
// its whole text, the dialog covers what lies under it with its own face and
// title, and closing it puts the screen back as it was.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/input_form.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "reliefmill/ui/relief_milling_dialogs.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class MillingDialogLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override {
    ParImageFree();
    CloseMessageTextFile();
  }

  std::vector<std::uint32_t> pixels() const { return MainWindow->Screen().Pixels(); }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{768, 596};
  test::InputScript script{screen};
};

TEST_F(MillingDialogLook, EveryLabelAndCaptionFitsItsField) {
  const auto fields = MillingDialogTextFields();
  ASSERT_FALSE(fields.empty());
  for (const MillingDialogTextField& f : fields) {
    const std::string text = GetMessageText(f.message, -39);
    EXPECT_FALSE(text.empty()) << "message " << f.message;
    EXPECT_LE(static_cast<int>(text.size()), f.width)
        << "message " << f.message << " \"" << text << "\" in a field of " << f.width;
  }
}

TEST_F(MillingDialogLook, TheDialogHidesTheViewWhileOpenAndPutsItBackWhenClosed) {
  // A view of a colour that the dialog never uses.
  const ColorRef view = MakeRgb(10, 200, 30);
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, view);
  const std::vector<std::uint32_t> before = pixels();
  int viewInside = -1, titleBlue = 0;
  script
      .then([&] {
        viewInside = 0;
        // Inside the panel (0, 160) to (720, 447), clear of the info panel
        // at the top.
        for (int y = 200; y < 440; ++y)
          for (int x = 4; x < 716; ++x) viewInside += screen.pixel(x, y) == view;
        for (int x = 4; x < 716; ++x) {
          const ColorRef c = screen.pixel(x, 168);
          titleBlue += BlueOf(c) > RedOf(c) + 60;
        }
      })
      .keys({test::kEsc});
  ParReliefMilling settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  ToolRecord tools[3]{};
  EXPECT_EQ(ReliefMillingThreeToolsDialog(settings, tools, false), 3);
  EXPECT_EQ(viewInside, 0) << "the view shows through the dialog";
  EXPECT_GT(titleBlue, 300) << "no title bar";
  const std::vector<std::uint32_t> after = pixels();
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 0) << "pixels of the dialog left on the screen";
}

// A help panel that would reach past the right edge is moved left into the
// client area.
TEST_F(MillingDialogLook, AHelpPanelStaysInsideTheClientArea) {
  Panel help;
  DrawMessagePanel(728, 160, "AKBahn1_o.GIF", help, "Vorbahn", "Vorbahn", 96, 360);
  EXPECT_LE(help.x2, ScreenMaxX);
  EXPECT_GE(help.x1, 0);
  EXPECT_EQ(help.x2 - help.x1, 360 + 28);
  PanelClose(help);
  DrawMessagePanel(10, 560, "AKBahn1_o.GIF", help, "", "", 96, 360);
  EXPECT_LE(help.y2, ScreenMaxY);
  PanelClose(help);
}

}  // namespace
}  // namespace pelo
