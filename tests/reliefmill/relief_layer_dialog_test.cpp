#include "reliefmill/ui/relief_layer_dialog.h"

#include <gtest/gtest.h>

#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "reliefmill/relief_milling_jobs.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class ReliefLayerDialogTest : public ::testing::Test {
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

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
};

TEST_F(ReliefLayerDialogTest, TheParameterFormStoresTheRampAngleAndKeepsTheResolution) {
  script.text("45").keys({test::kEnter}).extended(test::kScanF1);
  ReliefLayerParameterForm();
  EXPECT_EQ(script.overruns, 0);
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  EXPECT_EQ(+general.MillingRampAngle, 45.0f);
  EXPECT_EQ(general.ReliefLayerResolution, 3);
}

TEST_F(ReliefLayerDialogTest, CancellingTheParameterFormStoresNothing) {
  script.text("45").keys({test::kEnter, test::kEsc});
  ReliefLayerParameterForm();
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingRampAngle, 30.0f);
}

TEST_F(ReliefLayerDialogTest, TheJobFormTakesTheTypedLayersAndShowsNoToolAsToolZero) {
  ReliefMillingToolBlock block{};
  block.ToolNumber = -1;
  block.Layers = 4;
  block.Stepover = 40;
  block.Option4 = 'J';
  ToolRecord tool{};
  ReliefHeader header{};
  script.keys({test::kEnter}).text("12").keys({test::kEnter}).extended(test::kScanF1);
  EXPECT_EQ(ReliefLayerFormDialog(block, tool, header), kMillingDialogConfirmed);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(block.ToolNumber, 0);
  EXPECT_EQ(block.Layers, 12);
  EXPECT_EQ(block.Option4, 'J');
  script.keys({test::kEsc});
  EXPECT_EQ(ReliefLayerFormDialog(block, tool, header), kMillingDialogCancelled);
}

}  // namespace
}  // namespace pelo
