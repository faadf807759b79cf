/*
 * Drives the numeric input fields with keys typed ahead into the key buffer, since each call
 * blocks until its field is left. The value is changed in place and the code tells how the field
 * ended: 2 after Enter, 3 after Esc, 5 after cursor down. The upper limit is passed before the
 * lower one.
 */
#include "dialogs/number_fields.h"

#include <gtest/gtest.h>

#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::TypeKeys;
using test::TypeText;

TEST(EditRealField, OutOfRangeBeepsAndReopensClampedThenTakesTheExpression) {
  test::HeadlessScreen screen;
  float value = 5;
  std::uint8_t code = 0;
  TypeText("12");
  TypeKeys({test::kEnter});
  TypeText("2*3");
  TypeKeys({test::kEnter});
  // 12 is above 10, so the field beeps and opens again, and 2*3 is then evaluated to 6.
  EditRealField(value, 2, 3, 10, 0, 3, code);
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_EQ(KeyBuffer.count, 0);
}

TEST(EditRealField, CancelKeepsTheReadValueClampedOrTheOldOneWhenUnreadable) {
  test::HeadlessScreen screen;
  std::uint8_t code = 0;
  float value = 5;
  TypeText("12");
  TypeKeys({test::kEsc});
  EditRealField3(value, 2, 3, 10, 0, code);
  EXPECT_EQ(code, 3);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(screen.beeps(), 0);

  value = 5;
  // Emptying the field leaves nothing to read, so Esc falls back to the old 5.
  for (int i = 0; i < 8; ++i) TypeKeys({test::kBackspace});
  TypeKeys({test::kEsc});
  EditRealField(value, 2, 3, 10, 0, 3, code);
  EXPECT_EQ(code, 3);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(KeyBuffer.count, 0);
}

TEST(EditRealField, UnreadableTextIsEditedAgainAndTheClampedVariantOnlyBeeps) {
  test::HeadlessScreen screen;
  std::uint8_t code = 0;
  float value = 1;
  for (int i = 0; i < 8; ++i) TypeKeys({test::kBackspace});
  TypeKeys({test::kEnter});
  TypeText("4");
  TypeKeys({test::kEnter});
  EditRealField(value, 2, 3, 10, 0, 2, code);
  EXPECT_FLOAT_EQ(value, 4);

  TypeText("-3");
  TypeKeys({test::kEnter});
  // A single Enter is enough: -3 becomes the lower limit 0 and the field closes instead of opening
  // again.
  EditRealFieldClamped(value, 2, 3, 10, 0, 2, code);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(code, 2);
  // The count covers both calls, so the empty text above was reopened without a beep.
  EXPECT_EQ(screen.beeps(), 1);
}

TEST(EditIntField, RangeAndWidth) {
  test::HeadlessScreen screen;
  std::uint8_t code = 0;
  std::int32_t v32 = 3;
  TypeText("200");
  TypeKeys({test::kEnter});
  TypeText("99");
  TypeKeys({test::kEnter});
  EditIntField32(v32, 100, -100, 1, 1, code);
  EXPECT_EQ(v32, 99);
  EXPECT_EQ(screen.beeps(), 1);

  std::int16_t v16 = 7;
  TypeText("1.5");  // not an integer: edited again
  TypeKeys({test::kEnter});
  TypeText("42");
  test::TypeExtended(test::kScanDown);
  EditIntField(v16, 50, 0, 4, 1, 1, code);
  EXPECT_EQ(v16, 42);
  EXPECT_EQ(code, 5);
}

}  // namespace
}  // namespace pelo
