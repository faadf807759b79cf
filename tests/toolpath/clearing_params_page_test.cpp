#include <gtest/gtest.h>

#include <string>

#include "platform/event_log.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/clearing_params.h"
#include "toolpath/module_init.h"
#include "toolpath/ui/clearing_params_page.h"

namespace pelo {
namespace {

class ClearingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    InitToolpathModule();
    ParImageAllocate();
    ParDefaults();
    test::writeFileBytes(kEventLogName, {});
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
  }
  void TearDown() override {
    ParImageFree();
    CloseMessageTextFile();
  }
  ClearingParameters stored() {
    ClearingParameters p;
    ParGet(kParClearingSection, &p, sizeof p);
    return p;
  }
  std::string log() {
    auto bytes = test::readFileBytes(kEventLogName);
    return std::string(bytes.begin(), bytes.end());
  }
  // Moves from line 1 down to line n.
  void toLine(int n) {
    for (int k = 1; k < n; ++k) script.keys({test::kEnter});
  }
  void run() {
    EditClearingParameters(0, 0);
    EXPECT_EQ(script.overruns, 0);
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
};

TEST_F(ClearingPageTest, AcceptedValuesAreStoredAndLogged) {
  script.text("90").keys({test::kEnter, test::kEnter, 'j', test::kEnter});  // A3 kept, GL yes
  script.extended(test::kScanF1);
  run();
  const ClearingParameters p = stored();
  EXPECT_FLOAT_EQ(p.A2, 90);
  EXPECT_FLOAT_EQ(p.A3, 25);
  EXPECT_EQ(p.GL, 1);
  EXPECT_EQ(p.Switch29, 1);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_NE(log().find(EventLogLine(9803, "AKor A2=90 A3=25 GL=1 \x9AZ=30 \x9AO=10")),
            std::string::npos);
  EXPECT_NE(log().find(EventLogLine(9804, "AKor DC=1 AZ=1 AV=1 AN=0 PN=1 BL=2 SI=2")),
            std::string::npos);
}

TEST_F(ClearingPageTest, CancelStoresAndLogsNothing) {
  script.text("90").keys({test::kEnter, test::kEnter, 'j', test::kEsc});
  run();
  EXPECT_FLOAT_EQ(stored().A2, 25);
  EXPECT_EQ(stored().GL, 0);
  EXPECT_EQ(log(), "");
}

TEST_F(ClearingPageTest, OutOfRangeAngleIsRefused) {
  // A refused value keeps the editor on its line: the correction lands in
  // A2, not in A3.
  for (std::string typed : {"4", "181"}) {
    script.text(typed).keys({test::kEnter});
    for (std::size_t k = 0; k < typed.size(); ++k) script.keys({test::kBackspace});
    script.text("90").keys({test::kEnter}).extended(test::kScanF1);
    run();
    EXPECT_FLOAT_EQ(stored().A2, 90) << typed;
    EXPECT_FLOAT_EQ(stored().A3, 25) << typed;
    ParDefaults();
  }
}

TEST_F(ClearingPageTest, ExcludingSwitches) {
  // AN and switch 13 together: No brings the form back, where AN is still
  // set; Yes then drops AN.
  toLine(12);
  script.keys({'j', test::kEnter, 'j'}).extended(test::kScanF1);
  script.extended(test::kScanF1);
  boxes.answers = {false, true};
  run();
  // Switch 29 is on by default, so switch 13 also drops it after a notice.
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.texts()[0].rfind(GetMessageText(1505, -39), 0), 0u);
  EXPECT_EQ(boxes.texts()[1], boxes.texts()[0]);
  EXPECT_EQ(boxes.texts()[2].rfind(GetMessageText(3877, -39), 0), 0u);
  ClearingParameters p = stored();
  EXPECT_EQ(p.AN, 0);
  EXPECT_EQ(p.Switch28, 1);
  EXPECT_EQ(p.Switch29, 0);

  // Switches 13 and 14 alone: the notice, and 14 is stored as no.
  ParDefaults();
  boxes.boxes.clear();
  toLine(13);
  script.keys({'j'}).extended(test::kScanF1);
  run();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0].rfind(GetMessageText(3877, -39), 0), 0u);
  p = stored();
  EXPECT_EQ(p.AN, 0);
  EXPECT_EQ(p.Switch28, 1);
  EXPECT_EQ(p.Switch29, 0);
}

}  // namespace
}  // namespace pelo
