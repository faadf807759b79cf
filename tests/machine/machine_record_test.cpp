/*
 * Pins the byte layout and the default values of the 4075-byte machine section in the settings
 * image. The fixture overwrites the section with junk, resets it and keeps a copy of the raw
 * bytes, which the tests read by offset instead of through the record's fields. A changed field
 * size or order therefore fails here even if the code that uses the record still agrees with
 * itself.
 */
#include "machine/machine_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine/module_init.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

class MachineSectionTest : public ::testing::Test {
 protected:
  // The module must be initialised before the reset, which takes the section's defaults from it,
  // and the image must exist before anything is put into it.
  void SetUp() override {
    InitMachineModule();
    ParImageAllocate();
    // With 0x77 in every byte beforehand, a zero read later was written by the reset and is not
    // left over from a fresh image.
    std::vector<std::uint8_t> junk(4075, 0x77);
    ParPut(kMachineSection, junk.data(), 4075);
    ParResetMachine();
    bytes.resize(4075);
    ParGet(kMachineSection, bytes.data(), 4075);
  }
  void TearDown() override {
    ParImageFree();
    // Takes the registered defaults out again, so that later tests do not inherit them.
    ParRegisterDefaults(kMachineSection, nullptr);
  }
  template <typename T>
  T At(std::size_t at) const {
    T v;
    // Copied because many offsets are unaligned, such as the float at 5.
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
  }
  std::vector<std::uint8_t> bytes;
};

// Checked by byte offset, so that a field slipped in the record shows here.
TEST_F(MachineSectionTest, ResetWritesTheDefaultsByOffset) {
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 'J');
  EXPECT_EQ(At<std::uint16_t>(3), 500);
  EXPECT_EQ(At<float>(5), 1.0f);
  // The length byte of the name that follows: "AUSGABE.TXT" has 11 characters.
  EXPECT_EQ(bytes[11], 11);
  EXPECT_EQ(std::memcmp(bytes.data() + 12, "AUSGABE.TXT", 11), 0);
  EXPECT_EQ(At<float>(283), 60000.0f);
  EXPECT_EQ(At<float>(299), 0.005f);
  EXPECT_EQ(std::string(bytes.begin() + 365, bytes.begin() + 369), "XYZA");
  EXPECT_EQ(bytes[369], 1);
  EXPECT_EQ(At<std::int32_t>(370), 9600);
  EXPECT_EQ(bytes[374], 'E');
  EXPECT_EQ(bytes[376], 7);
  EXPECT_EQ(bytes[379], 15);
  EXPECT_EQ(bytes[394], '1');
  EXPECT_EQ(bytes[395], 3);
  EXPECT_EQ(At<float>(422), 2.0f);
  EXPECT_EQ(At<std::uint16_t>(433), 1);
  EXPECT_EQ(bytes[2815], 'K');
  EXPECT_EQ(bytes[2816], 'R');
  EXPECT_EQ(At<float>(2849), 90.0f);
  EXPECT_EQ(bytes[2853], 1);
  EXPECT_EQ(At<float>(3916), 20.0f);
  EXPECT_EQ(At<float>(3942), 1000.0f);
  EXPECT_EQ(At<float>(4010), 30.0f);
  EXPECT_EQ(At<float>(4026), 150.0f);
  EXPECT_EQ(At<float>(4042), -90.0f);
  EXPECT_EQ(At<float>(4058), 100.0f);
  EXPECT_EQ(bytes[4074], 'J');
}

TEST_F(MachineSectionTest, EveryStationAndClampDeviceHasItsDefaults) {
  for (int n = 1; n <= 99; ++n) {
    EXPECT_EQ(At<float>(435 + 24 * n), 1.0f) << n;  // tool length
    for (int k = 0; k < 20; ++k) ASSERT_EQ(bytes[415 + 24 * n + k], 0) << n;
  }
  for (int n = 1; n <= 20; ++n) {
    // Entries are 52 bytes long and counted from 1, so the first starts at 2854.
    const std::size_t at = 2802 + 52 * n;
    EXPECT_EQ(At<float>(at), 0.0f);
    EXPECT_EQ(At<float>(at + 8), 1.5f) << n;
    EXPECT_EQ(bytes[at + 12], 'N');
    EXPECT_EQ(bytes[at + 13], 'N');
    EXPECT_EQ(bytes[at + 14], 0) << n;  // empty name
  }
}

TEST_F(MachineSectionTest, LastToolLengthEndsBeforeTheUnusedBlock) {
  ParMachine m;
  std::memcpy(&m, bytes.data(), sizeof m);
  m.Stations[98].ToolLength = 7.5f;
  std::uint8_t raw[sizeof m];
  std::memcpy(raw, &m, sizeof m);
  float length;
  // Station 99 has its length at 435 + 24 * 99 = 2811, so its four bytes end at 2814.
  std::memcpy(&length, raw + 2811, 4);
  EXPECT_EQ(length, 7.5f);
  EXPECT_EQ(raw[2815], 'K');
}

}  // namespace
}  // namespace pelo
