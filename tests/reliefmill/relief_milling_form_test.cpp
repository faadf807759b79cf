/*
 * Runs the milling parameter form on a headless screen with scripted keys and compares the
 * settings image and the caller's switches before and after. A value that has been typed may reach
 * the image only when the whole form is confirmed.
 */
#include <gtest/gtest.h>

#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "reliefmill/ui/relief_milling_dialogs.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

class ReliefMillingFormTest : public ::testing::Test {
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
  // Declared before the script, which is built on it; members are constructed in this order.
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
};

TEST_F(ReliefMillingFormTest, NewImageHoldsTheMillingValues) {
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  EXPECT_EQ(+general.MillingRampAngle, 30.0f);
  EXPECT_EQ(+general.MillingAllowance, 0.1f);
  EXPECT_EQ(+general.MillingTolerance, 0.001f);
  // These defaults are asked for directly from their own function, not read from the image.
  ParReliefProjection view3d{};
  ReliefProjectionDefaults(view3d);
  EXPECT_EQ(+view3d.MillingLineAngle, 1.0f);
}

TEST_F(ReliefMillingFormTest, ConfirmingStoresTheValuesAndClearsTheRoughingSwitch) {
  std::uint8_t r1 = 1, p1 = 1, f1 = 0, r2 = 1;
  // Enter accepts the 45 in the first field, and F1 then confirms the form.
  script.text("45").keys({test::kEnter}).extended(test::kScanF1);
  ReliefMillingParameterForm(r1, p1, f1, r2);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingRampAngle, 45.0f);
  // Of the four switches passed by reference, confirming changes only the first.
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(p1, 1);
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(r2, 1);
}

TEST_F(ReliefMillingFormTest, CancellingStoresNothing) {
  std::uint8_t r1 = 1, p1 = 1, f1 = 0, r2 = 1;
  // The 45 has already been accepted in its field when Esc leaves the form, yet the stored 30 and
  // the switch have to survive.
  script.text("45").keys({test::kEnter, test::kEsc});
  ReliefMillingParameterForm(r1, p1, f1, r2);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingRampAngle, 30.0f);
  EXPECT_EQ(r1, 1);
}

}  // namespace
}  // namespace pelo
