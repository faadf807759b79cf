/*
 * Checks the fixed layout of one byte image divided into numbered sections, and the calls that
 * copy bytes into and out of it. The offset table comes first, because the later tests use its
 * offsets to look at stored bytes directly. The fixture allocates the image before each of its
 * tests and frees it afterwards. The arc resolution limits per quality level are checked
 * separately and need no image.
 */
#include "platform/settings_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pstring.h"

namespace pelo {
namespace {

TEST(ParSectionOffset, HeaderSectionsAndTotal) {
  struct Case {
    std::int16_t section;
    std::int32_t offset;
  };
  // Negative sections give 0, while 80 and 999 both give the total of 63913. Section 0 starts at
  // 151, so the first 151 bytes belong to no numbered section.
  const Case cases[] = {{-1, 0},     {-32768, 0}, {0, 151},    {1, 303},
                        {15, 13629}, {22, 42822}, {25, 46959}, {69, 61105},
                        {79, 63763}, {80, 63913}, {999, 63913}};
  for (const Case& c : cases) EXPECT_EQ(ParSectionOffset(c.section), c.offset) << c.section;
}

TEST(ParSectionOffset, SectionsFollowEachOtherWithoutGaps) {
  // On the last pass n + 1 is the section count, so the offset just past the last section must be
  // defined too. For n = 0 the sum is 151 + 152 = 303.
  for (std::int16_t n = 0; n < kParSectionCount; ++n)
    EXPECT_EQ(ParSectionOffset(n) + ParSectionSize(n), ParSectionOffset(n + 1)) << n;
  EXPECT_EQ(ParSectionSize(-1), 0);
  EXPECT_EQ(ParSectionSize(80), 0);
}

TEST(SetArcResolution, LimitsByQualityLevel) {
  struct Case {
    int level;
    float min, max;
  };
  const Case cases[] = {
      {10, 3.8197186f, 8.8147354f},  {2, 3.8197186f, 80.0f},      {80, 3.8197186f, 81.8511124f},
      {3, 1.2732395f, 5.7295780f},   {7, 2.6043537f, 7.1619725f}, {8, 3.8197186f, 7.1619725f},
      {24, 3.8197186f, 28.6478901f}, {81, 3.8197186f, 80.0f},     {-5, 3.8197186f, 80.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArcResolutionMinimum(c.level), c.min) << c.level;
    EXPECT_EQ(ArcResolutionMaximum(c.level), c.max) << c.level;
  }
}

class ParImageTest : public ::testing::Test {
 protected:
  void SetUp() override { ParImageAllocate(); }
  void TearDown() override { ParImageFree(); }
};

TEST_F(ParImageTest, PutThenGetCopiesTheLeadingBytesOfASection) {
  PString<255> folder;
  folder.set("C:/somewhere/");
  ParPut(13, &folder, sizeof folder);
  PString<255> back;
  ParGet(13, &back, sizeof back);
  EXPECT_EQ(back.str(), "C:/somewhere/");
  // The first byte of the stored string is its length; the text has 13 characters, which equals
  // the section number by coincidence.
  EXPECT_EQ(ParImageBytes()[ParSectionOffset(13)], 13);

  // A leading part of a section only touches that part.
  std::uint8_t two[2] = {7, 9};
  ParPut(0, two, 2);
  std::uint8_t whole[152];
  ParGet(0, whole, sizeof whole);
  EXPECT_EQ(whole[0], 7);
  EXPECT_EQ(whole[1], 9);
  EXPECT_EQ(whole[2], 0);
}

TEST_F(ParImageTest, UnknownSectionsAndAMissingImageStoreNothingAndReadZeros) {
  std::uint8_t byte = 0xAB;
  ParPut(80, &byte, 1);
  ParPut(-1, &byte, 1);
  for (std::int32_t i = 0; i < kParTotalSize; ++i) ASSERT_EQ(ParImageBytes()[i], 0) << i;
  ParGet(80, &byte, 1);
  EXPECT_EQ(byte, 0);
  // TearDown frees once more after this, so freeing an absent image has to be allowed.
  ParImageFree();
  std::uint8_t section[152];
  std::memset(section, 0xAB, sizeof section);
  ParGet(0, section, sizeof section);
  for (std::uint8_t b : section) ASSERT_EQ(b, 0);
  EXPECT_EQ(ParGetPathExportMode(), 0);
}

TEST_F(ParImageTest, PathExportModeLivesInSection69) {
  ParSetPathExportMode(2);
  EXPECT_EQ(ParGetPathExportMode(), 2);
  EXPECT_EQ(ParImageBytes()[61105], 2);
  // Reset stores 1, unlike the 0 that is read when there is no image.
  ParResetPathExportMode();
  EXPECT_EQ(ParGetPathExportMode(), 1);
}

}  // namespace
}  // namespace pelo
