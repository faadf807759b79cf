/*
 * Fills a new settings image with the registered defaults and compares the relief display and user
 * palette sections with the expected bytes. The default functions must be registered before
 * ParDefaults runs, and the sections are copied out before the image is freed.
 */
#include "relief/relief_display_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

template <typename T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Goes through memcpy because fields such as the one at offset 81 are not aligned for their
  // type.
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

TEST(ReliefDisplaySettingsTest, NewImageHoldsTheRegisteredDefaults) {
  test::TempProgramFolder folder;
  ParImageAllocate();
  ParRegisterDefaults(kParReliefDisplaySection, FillReliefDisplaySectionDefaults);
  ParRegisterDefaults(kParUserPaletteSection, FillUserPaletteSectionDefaults);
  // Fills the image with a non-zero pattern first, so that a byte the defaults fail to write does
  // not pass as 0.
  std::memset(ParImageBytes(), 0xEE, kParTotalSize);
  ParDefaults();
  ASSERT_EQ(ParSectionSize(kParReliefDisplaySection), 99);
  ASSERT_EQ(ParSectionSize(kParUserPaletteSection), 200);
  std::vector<std::uint8_t> s58(99), s74(200);
  ParGet(kParReliefDisplaySection, s58.data(), 99);
  ParGet(kParUserPaletteSection, s74.data(), 200);
  // The registrations outlive the image, so they are taken back for other tests.
  ParRegisterDefaults(kParReliefDisplaySection, nullptr);
  ParRegisterDefaults(kParUserPaletteSection, nullptr);
  ParImageFree();

  EXPECT_EQ(s58[6], 3);  // light-shaded
  EXPECT_EQ(s58[7], 3);  // slope contrast
  EXPECT_FLOAT_EQ(At<float>(s58, 0), 20);
  EXPECT_EQ(s58[4], 1);
  EXPECT_EQ(s58[5], 1);
  EXPECT_FLOAT_EQ(At<float>(s58, 8), 1.0f);
  EXPECT_EQ(At<std::int16_t>(s58, 12), 800);
  EXPECT_EQ(At<std::int16_t>(s58, 14), 1);
  EXPECT_EQ(At<std::int16_t>(s58, 81), -1);
  EXPECT_EQ(At<std::int16_t>(s58, 97), 1);
  EXPECT_EQ(s58[16], 0);

  struct Field {
    std::size_t at;
    float value;
  };
  // The offsets fall into blocks of 25 bytes with a float at every fourth byte: 41 is the block at
  // 25 plus 16, its fifth float.
  const Field kSet[] = {{16, 100},  {25, 127},  {29, 40},    {33, -127},  {41, 40},
                        {58, 127},  {79, 127},  {100, 127},  {104, -127}, {108, -127},
                        {125, 127}, {129, 127}, {133, -127}, {150, -127}, {154, 127},
                        {158, 127}, {175, 127}, {179, -127}, {183, 127}};
  std::vector<std::uint8_t> expected(200, 0);
  for (const Field& f : kSet) std::memcpy(expected.data() + f.at, &f.value, 4);
  // Comparing the whole section also requires each byte not listed to be 0.
  EXPECT_EQ(s74, expected);
}

}  // namespace
}  // namespace pelo
