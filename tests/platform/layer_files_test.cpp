/*
 * Checks the naming, data tests, record counts and deletion of layer files against files in a
 * temporary folder. PenMaxIndex, CurrentLayer and LayerRecordCount are globals, so the tests set
 * them before the calls that read them. Counts come from file sizes, at 13 bytes to a record.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/disk_helpers.h"
#include "platform/event_log.h"
#include "platform/layer_files.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

TEST(LayerFiles, NamesFoldDrawingLayersOnly) {
  PenMaxIndex = 15;
  // With PenMaxIndex at 15 the numbers wrap by 16, so 31 gives 15 and 17 gives 1; the negative -3
  // becomes 0.
  struct Case {
    int layer;
    const char* name;
  } cases[] = {{-3, "Layer0.TMP"}, {16, "Layer0.TMP"}, {31, "Layer15.TMP"}, {17, "Layer1.TMP"}};
  for (const Case& c : cases) EXPECT_EQ(LayerFileName(c.layer), c.name) << c.layer;
  std::string name;
  // The W name is cut to four characters of the number, the P name keeps all five.
  WLayerFileName(12345, name);
  EXPECT_EQ(name, "WLayer1234.TMP");
  WLayerFileName(-7, name);
  EXPECT_EQ(name, "WLayer-7.TMP");
  PLayerFileName(12345, name);
  EXPECT_EQ(name, "PLayer12345.TMP");
}

TEST(LayerFiles, DataTestsAndCounts) {
  test::TempProgramFolder folder;
  test::MessageBoxCapture boxes;
  PenMaxIndex = 15;
  CurrentLayer = 2;
  EXPECT_FALSE(LayerFilesHaveData(3));
  EXPECT_FALSE(LayerFilesHaveData(0));
  test::writeFileBytes("Layer1.TMP", "");
  EXPECT_FALSE(LayerFilesHaveData(0));
  test::writeFileBytes("layer2.tmp", std::string(130, '\0'));
  EXPECT_TRUE(LayerFilesHaveData(0));
  test::writeFileBytes("WLAYER15.TMP", std::string(13, '\0'));
  EXPECT_TRUE(LayerFilesHaveData(1));
  EXPECT_FALSE(LayerFilesHaveData(2));

  // The stale 99 must go, since layer 5 has no file; 130 / 13 gives layer 2 its 10.
  LayerRecordCount[5] = 99;
  LayerRecordCountsRefresh();
  EXPECT_EQ(LayerRecordCount[2], 10);
  EXPECT_EQ(LayerRecordCount[5], 0);
  EXPECT_EQ(LayerRecordCountTotal(), 10);
  test::writeFileBytes("layer2.tmp", std::string(26, '\0'));
  CurrentLayerCountRefresh();
  EXPECT_EQ(LayerRecordCount[2], 2);
  EXPECT_TRUE(boxes.boxes.empty());
  CurrentLayer = 0;
}

TEST(LayerFiles, DeleteRoTmrFilesMatchesCapitalROOnly) {
  test::TempProgramFolder folder;
  test::writeFileBytes(kEventLogName, "");
  // RELAR0 ends in a zero, not the letter O.
  for (const char* n : {"ROSICH.TMR", "RELAR0.TMR", "rosich.tmr", "XRO.TXT"})
    test::writeFileBytes(n, "x");
  DeleteRoTmrFiles();
  EXPECT_FALSE(std::filesystem::exists("ROSICH.TMR"));
  EXPECT_TRUE(std::filesystem::exists("RELAR0.TMR"));
  EXPECT_TRUE(std::filesystem::exists("rosich.tmr"));
  EXPECT_TRUE(std::filesystem::exists("XRO.TXT"));
}

}  // namespace
}  // namespace pelo
