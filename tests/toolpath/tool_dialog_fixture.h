#pragma once
// A program folder with message texts and settings, the headless screen
// and scripted input for the tests of the tool library dialog.
#include <gtest/gtest.h>

#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/pen_colors.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/module_init.h"
#include "toolpath/ui/tool_dialog_state.h"
#include "toolpath/ui/tool_library_dialog.h"

namespace pelo::test {

class ToolDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    InitToolpathModule();
    ParImageAllocate();
    ParDefaults();
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    savedSound = SoundMode;
    SoundMode = 1;
    for (int i = 0; i < kToolCount; ++i)
      InitToolRecord(table.tools[i], static_cast<std::int16_t>(PenColorIndex(i)));
  }
  void TearDown() override {
    SoundMode = savedSound;
    ParImageFree();
    CloseMessageTextFile();
  }

  bool run(std::int16_t start, int highest = 199, int mode = 0) {
    index = start;
    const bool ok = ToolLibraryDialog("Werkzeuge", table, index, highest, mode, false);
    EXPECT_EQ(script.overruns, 0);
    return ok;
  }

  // The middle of a field's row, of a list row and of the arrow buttons.
  static int FieldY(int field) { return 16 * ToolFieldRow(field) + 8; }
  static int ListY(int k) { return 16 * (3 + k) + 8; }
  static int ButtonY(int n) { return kArrowButtonY + n * kArrowButtonStep + 11; }
  static constexpr int kDetailX = 100, kButtonX = kArrowButtonX + 11;

  TempProgramFolder folder;
  HeadlessScreen screen{640, 480};
  InputScript script{screen};
  MessageBoxCapture boxes;
  ToolTable table{};
  std::int16_t index = 0;
  std::uint8_t savedSound = 1;
};

}  // namespace pelo::test
