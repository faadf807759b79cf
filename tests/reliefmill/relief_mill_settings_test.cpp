/*
 * Checks the default bytes of the milling section in a new settings image, reading them by offset
 * and not through the record type, so that a moved or padded field is noticed.
 */
#include "reliefmill/relief_mill_settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "reliefmill/module_init.h"

namespace pelo {
namespace {

TEST(ReliefMillingSection, NewImageHoldsThreeUnusedToolBlocks) {
  InitReliefmillModule();
  ParImageAllocate();
  ParDefaults();
  std::uint8_t bytes[87];
  ParGet(kReliefMillingSection, bytes, sizeof bytes);
  ParImageFree();
  ParRegisterDefaults(kReliefMillingSection, nullptr);

  // Only the middle block starts with this switch set.
  const std::uint8_t switch1[3] = {0, 1, 0};
  for (int k = 0; k < 3; ++k) {
    // Three blocks of 29 bytes fill the 87 bytes exactly, without padding.
    const std::uint8_t* b = bytes + 29 * k;
    std::int16_t tool, stepover, prepass, layers;
    float angle, distance, allowance;
    // Copied with memcpy because several numbers lie at odd offsets, such as 5, 7 and 9.
    std::memcpy(&tool, b + 0, 2);
    std::memcpy(&stepover, b + 5, 2);
    std::memcpy(&prepass, b + 7, 2);
    std::memcpy(&layers, b + 9, 2);
    std::memcpy(&angle, b + 14, 4);
    std::memcpy(&distance, b + 18, 4);
    std::memcpy(&allowance, b + 23, 4);
    EXPECT_EQ(tool, -1);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[3], 'R');
    EXPECT_EQ(b[4], 'A');
    EXPECT_EQ(stepover, 50);
    EXPECT_EQ(prepass, 0);
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 11), 3), "JNJ");
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(distance, 5.0f);
    EXPECT_EQ(b[22], 'N');
    EXPECT_EQ(allowance, 0.5f);
    EXPECT_EQ(b[27], switch1[k]) << k;
    EXPECT_EQ(b[28], 1);
  }
}

}  // namespace
}  // namespace pelo
