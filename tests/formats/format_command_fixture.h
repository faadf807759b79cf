#pragma once
// A program folder with the message texts and the default settings, and the
// cross at (200, 200) where command menus open, for the tests that run an
// import or export command; the globals the commands leave behind are reset
// afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

class FormatCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSettingsFolder(folder));
    keptCross = {CrossX, CrossY};
    CrossX = 200;
    CrossY = 200;
  }
  void TearDown() override {
    CrossX = keptCross.first;
    CrossY = keptCross.second;
    CommandNumber = 0;
    ErrorState = 0;
    ClearKeyBuffer();
    CloseMessageTextFile();
    ParImageFree();
  }

  TempProgramFolder folder;
  MessageBoxCapture boxes;
  std::pair<std::int16_t, std::int16_t> keptCross;
};

}  // namespace pelo::test
