/*
 * Checks the default values that ParDefaults writes into the parameter image, addressing them by
 * section number and byte offset instead of by record type. The fixture registers the modules'
 * fillers, allocates the image and rebuilds it before each test; the helpers then copy a section
 * out and decode numbers or strings from the copy. Further tests cover the order of precedence
 * between fillers and built-in defaults, and the resets of single sections. The pen colour test at
 * the end needs no image.
 */
#include "platform/settings_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/settings_image.h"
#include "shell/module_list.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Returns a copy, so a later ParDefaults or reset does not show in it and the section must be
// fetched again. The image has to be allocated.
std::vector<std::uint8_t> Section(int n) {
  std::vector<std::uint8_t> bytes(ParSectionSize(n));
  ParGet(n, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
  return bytes;
}

// Fields lie at odd offsets too, such as the 32-bit value at 95 of section 0, so the bytes are
// copied with memcpy instead of being read through a cast, possibly misaligned pointer. The caller
// keeps offset plus size within the section.
template <typename T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

// Strings are stored with a length byte in front. For "PLT" at offset 23, byte 23 holds 3 and the
// letters are at 24 to 26.
std::string Str(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(bytes.data()) + at + 1, bytes[at]);
}

// MarkFiller is a plain function without a context argument, so it reports through these globals.
int fillerCalls = 0;
std::size_t fillerSize = 0;
bool fillerSawZeros = false;

// Looks for zeros before writing its own marks, since these would spoil the check. Marking the
// first and the last byte shows that the whole section reaches the image. The size must be at
// least 1.
void MarkFiller(std::uint8_t* bytes, std::size_t size) {
  ++fillerCalls;
  fillerSize = size;
  fillerSawZeros = true;
  for (std::size_t i = 0; i < size; ++i) fillerSawZeros &= bytes[i] == 0;
  bytes[0] = 0x5A;
  bytes[size - 1] = 0xA5;
}

// The 0xEE fill makes any byte that ParDefaults misses stand out, even where the expected default
// is zero.
class ParDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sections owned above the platform get their defaults from the
    // fillers their subsystems register, as at start-up.
    RunModuleInitialisations();
    ParImageAllocate();
    std::memset(ParImageBytes(), 0xEE, kParTotalSize);  // defaults must overwrite everything
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }
  test::TempProgramFolder folder_;
};

TEST_F(ParDefaultsTest, RebuiltImageHoldsTheStartValuesOthersRelyOn) {
  EXPECT_EQ(ParGetPathExportMode(), 1);
  EXPECT_EQ(At<std::int16_t>(Section(37), 0), 0);
  auto s3 = Section(3);
  EXPECT_EQ(s3[9], 10);  // arc quality level
  EXPECT_EQ(s3[8], 26);
  EXPECT_EQ(At<std::int16_t>(s3, 60), 32);
  EXPECT_EQ(At<float>(s3, 24), 100.0f);
  EXPECT_EQ(At<float>(s3, 28), 100.0f);
  auto s0 = Section(0);
  EXPECT_EQ(At<std::int32_t>(s0, 95), 16000);
  EXPECT_EQ(s0[102], 2);
  EXPECT_EQ(At<std::int16_t>(s0, 150), 0);
  for (std::int32_t i = 0; i < kParHeaderSize; ++i) ASSERT_EQ(ParImageBytes()[i], 0) << i;
}

TEST_F(ParDefaultsTest, PathSectionsHoldTheCurrentFolderOrNothing) {
  const std::string dir = folder_.dir();
  for (int n : {9, 10, 11, 12, 13, 20, 26}) EXPECT_EQ(Str(Section(n), 0), dir) << n;
  // A zero length byte means an empty string, whatever follows it.
  for (int n : {39, 49, 50, 51, 61, 67}) EXPECT_EQ(Section(n)[0], 0) << n;
  EXPECT_EQ(Str(Section(73), 0), dir + "/HSchild/");
  EXPECT_EQ(Str(Section(77), 0), dir);
  EXPECT_EQ(Str(Section(21), 299), dir + "PROJECT/");
}

// Fields that are easy to get wrong: repeated records, strings, the last
// bytes of a section and values of mixed width.
TEST_F(ParDefaultsTest, SpotChecksOfTheByteLayout) {
  auto s2 = Section(2);
  EXPECT_EQ(Str(s2, 23), "PLT");
  EXPECT_EQ(Str(s2, 54), "Roland EGX-350");
  EXPECT_EQ(At<std::int16_t>(s2, 52), -999);
  // Sixteen records of 39 bytes start at 194 and must all equal the first. The last begins at 194
  // + 15 * 39 = 779, which is the base used in the next check, so its 3000 holds for all sixteen.
  for (std::size_t k = 1; k < 16; ++k)
    EXPECT_EQ(std::memcmp(s2.data() + 194, s2.data() + 194 + 39 * k, 39), 0) << k;
  EXPECT_EQ(At<std::int16_t>(s2, 779 + 21), 3000);

  auto s5 = Section(5);
  EXPECT_EQ(At<float>(s5, 2579 + 13), 0.0f);
  // This float fills bytes 2596 to 2599 and the next one starts at 2601, so a single byte lies
  // between them. A layout with padding would shift these values.
  EXPECT_EQ(At<float>(s5, 2579 + 17), 100.0f);
  EXPECT_EQ(At<float>(s5, 2579 + 22), 100.0f);
  EXPECT_EQ(At<std::int16_t>(s5, 2840), 1);
  EXPECT_EQ(At<float>(s5, 36), 100.0f);  // copy of the work area

  auto s17 = Section(17);
  EXPECT_EQ(At<std::int16_t>(s17, 43), -1);
  EXPECT_EQ(s17[45], 51);
  EXPECT_EQ(s17[48], 'E');

  auto s43 = Section(43);
  EXPECT_EQ(At<std::int16_t>(s43, 20), 1);
  EXPECT_EQ(s43[32], 'L');
  EXPECT_EQ(At<float>(s43, 73), 45.0f);

  auto s65 = Section(65);
  EXPECT_EQ(Str(s65, 423 + 6), "leer");

  auto s70 = Section(70);
  EXPECT_EQ(s70[20], 53);                    // tool record version
  EXPECT_EQ(At<float>(s70, 82), 2.0f);       // shank radius
  EXPECT_EQ(At<float>(s70, 94), 30000.0f);   // spindle speed
  EXPECT_EQ(At<std::int16_t>(s70, 102), 1);  // change station
  EXPECT_EQ(At<std::int16_t>(s70, 104), 8);  // pen of layer 0

  auto s79 = Section(79);
  EXPECT_EQ(At<float>(s79, 132), 1.9f);
  EXPECT_EQ(At<float>(s79, 146), 10.0f);

  auto s75 = Section(75);
  EXPECT_EQ(At<std::int16_t>(s75, 1636), 1);
  EXPECT_EQ(At<std::int32_t>(s75, 1620), 8);
  EXPECT_EQ(At<float>(s75, 1280), 90.4f);
  EXPECT_EQ(Section(19)[50], 1);
  EXPECT_EQ(Section(52)[516], 4);
  EXPECT_EQ(At<float>(Section(44), 436), -10000.0f);
}

TEST_F(ParDefaultsTest, RegisteredFillersGetTheirZeroedSection) {
  ParRegisterDefaults(24, MarkFiller);  // a platform section: its own defaults win
  ParRegisterDefaults(56, MarkFiller);  // a zero section: the filler is used
  fillerCalls = 0;
  ParDefaults();
  // One call, not two: section 24 was rebuilt without its registered filler.
  EXPECT_EQ(fillerCalls, 1);
  EXPECT_EQ(fillerSize, 204u);
  EXPECT_TRUE(fillerSawZeros);
  auto s56 = Section(56);
  EXPECT_EQ(s56[0], 0x5A);
  EXPECT_EQ(s56[203], 0xA5);
  // Registrations outlive the fixture, whose TearDown only frees the image, so both are removed
  // here. The rebuild below also proves that the old marks in section 56 are cleared.
  ParRegisterDefaults(24, nullptr);
  ParRegisterDefaults(56, nullptr);

  // Sections without a filler stay zero.
  ParDefaults();
  for (std::uint8_t b : Section(56)) ASSERT_EQ(b, 0);
}

TEST_F(ParDefaultsTest, ResetsRewriteOneSectionOnly) {
  std::vector<std::uint8_t> junk(4002, 0x33);
  ParPut(37, junk.data(), 4002);
  ParPut(38, junk.data(), 160);
  ParPut(8, junk.data(), 31);
  ParResetIntersectionPoints();
  for (std::uint8_t b : Section(37)) ASSERT_EQ(b, 0);
  // Has to be checked before ParResetTextParams rewrites section 38; the surviving 0x33 shows that
  // the first reset kept to section 37.
  EXPECT_EQ(Section(38)[0], 0x33);
  ParResetTextParams();
  EXPECT_EQ(Str(Section(38), 8), "G1500010.HZE");
  EXPECT_EQ(Section(38)[57], 0);
  ParResetScanSettings();
  EXPECT_EQ(At<std::int32_t>(Section(8), 8), 300);
  EXPECT_EQ(Section(8)[14], 'N');
}

// Pens 1 to 31 repeat every 14 colours, so 1, 15 and 29 match, and 31 takes the colour of pen 3.
// Pen 32 would continue as pen 4 but is expected to give 0, like 0 and -1, which fixes the upper
// limit.
TEST(PenColorToRGB, FourteenColourCycle) {
  // Red goes into the lowest byte and blue into the third, so rgb(0, 0, 128) is 0x800000.
  auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; };
  struct Case {
    int pen;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {0, 0},
      {32, 0},
      {-1, 0},
      {1, rgb(0, 0, 128)},
      {15, rgb(0, 0, 128)},
      {29, rgb(0, 0, 128)},
      {4, rgb(128, 0, 0)},
      {6, rgb(128, 0, 0)},
      {20, rgb(128, 0, 0)},
      {5, rgb(128, 0, 128)},
      {7, rgb(192, 192, 192)},
      {14, rgb(255, 255, 0)},
      {28, rgb(255, 255, 0)},
      {31, rgb(0, 128, 128)},
  };
  for (const Case& c : cases) EXPECT_EQ(PenColorToRGB(c.pen), c.colour) << c.pen;
}

}  // namespace
}  // namespace pelo
