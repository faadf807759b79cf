// The settings file that a first start writes, byte for byte, against a
// stored copy: every section's defaults together, from whichever subsystem
// owns them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/program_folder.h"
#include "platform/settings_image.h"
#include "shell/module_list.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// The folder every stored path of the fixture starts with, in place of the
// program folder of the run that made it.
constexpr char kFixtureFolder[] = "/PELO/";

// Rewrites every length-prefixed text that begins with the program folder so
// that it begins with the fixture's folder instead; the characters the
// shorter text frees become zero, as they are in a new image.
void NormaliseFolder(std::string& image, const std::string& folder) {
  const std::string marker(kFixtureFolder);
  ASSERT_GT(folder.size(), marker.size());
  for (std::size_t at = 0; at + 1 + folder.size() <= image.size(); ++at) {
    const std::size_t len = static_cast<unsigned char>(image[at]);
    if (len < folder.size() || at + 1 + len > image.size()) continue;
    if (image.compare(at + 1, folder.size(), folder) != 0) continue;
    const std::string text = marker + image.substr(at + 1 + folder.size(), len - folder.size());
    image.replace(at + 1, len, std::string(len, '\0'));
    image[at] = static_cast<char>(text.size());
    image.replace(at + 1, text.size(), text);
    at += len;
  }
}

TEST(FreshSettingsFile, IsTheStoredImageByteForByte) {
  test::TempProgramFolder folder;
  ProgramFolder = folder.dir();
  RunModuleInitialisations();
  ParCheck();
  ASSERT_TRUE(ParSave());
  ParImageFree();

  std::string written = test::readFileBytes(folder.path() / "PELO.PAR");
  ASSERT_EQ(written.size(), static_cast<std::size_t>(kParTotalSize));
  NormaliseFolder(written, folder.dir());
  const std::string expected =
      test::readFileBytes(std::string(PELO_TEST_DATA_DIR) + "settings/PELO.PAR.fresh");
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kParTotalSize));
  for (std::int16_t n = 0; n < kParSectionCount; ++n) {
    const std::size_t from = ParSectionOffset(n), to = ParSectionOffset(n + 1);
    for (std::size_t at = from; at < to; ++at)
      ASSERT_EQ(written[at], expected[at]) << "section " << n << " byte " << at - from;
  }
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace pelo
