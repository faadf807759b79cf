#include "formats/isel_adi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

using test::HpglRec;

class IselAdiTest : public test::HpglFolder {
 protected:
  std::string Write(const std::vector<PathRecord>& records) {
    return WriteWith(WriteIselAdi, records, "out.OUT");
  }
};

TEST(IselAdiNumbers, HundredthsLimited) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {{-2500, "-200000"},  {2000, "200000"},
               {2000.01, "200000"}, {12.5, "1250"},
               {0.005, "0"},        {0.015, "2"},
               {-1.234, "-123"},    {std::numeric_limits<double>::quiet_NaN(), "0"}};
  for (const Case& c : cases) EXPECT_EQ(FormatAdiCoordinate(c.x), c.text) << c.x;
}

TEST_F(IselAdiTest, AnEmptyPathGivesTheFirstAndTheLastLine) {
  EXPECT_EQ(Write({}), "3072,0,0\r\n2,0,0\r\n");
}

TEST_F(IselAdiTest, MovesAndTools) {
  // A path that starts with a cut selects tool 1 first; z is never written.
  EXPECT_EQ(Write({HpglRec(kPathDraw, 1, 2, -3), HpglRec(kPathMove, -2500, 0.5f),
                   HpglRec(kPathDraw3D, 3, 4, -1), HpglRec(kPathRapid3D, 7, 7, 7)}),
            "3072,0,0\r\n5,1,0\r\n4,100,200\r\n3,-200000,50\r\n4,300,400\r\n2,0,0\r\n");
  // A pen record for layer 0 and a tool record of change station 1: one
  // tool line; another station a second.
  EXPECT_EQ(
      Write({HpglRec(kPathPen, 0, 0), HpglRec(kPathTool157, 9000, 0, 1), HpglRec(kPathMove, 1, 1),
             HpglRec(kPathTool157, 9000, 0, 4), HpglRec(kPathDraw, 2, 2)}),
      "3072,0,0\r\n5,1,0\r\n3,100,100\r\n5,4,0\r\n4,200,200\r\n2,0,0\r\n");
}

TEST_F(IselAdiTest, EscShowsMessage8AndLeavesTheLastLineOut) {
  ScopedEscAbortCheck esc([] { return true; });
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1)}), "3072,0,0\r\n5,1,0\r\n3,100,100\r\n");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{ErrorNoText(8)});
}

// A device that takes no byte: the walk ends after the block in which the
// write failed, and the error stays for the dispatcher's report.
TEST_F(IselAdiTest, AShortWriteStopsAfterItsBlock) {
  std::vector<PathRecord> path;
  for (int i = 0; i < 15000; ++i) path.push_back(HpglRec(i % 2 ? kPathDraw : kPathMove, i, i));
  test::WritePathRecords("job.TMP", path);
  static int blocks;
  blocks = 0;
  ScopedEscAbortCheck esc([] {
    ++blocks;
    return false;
  });
  WriteIselAdi("job.TMP", "/dev/full");
  EXPECT_EQ(blocks, 1);
  EXPECT_NE(ErrorState, 0);
  EXPECT_TRUE(boxes.boxes.empty());

  // The same path to a file that takes it: every block.
  blocks = 0;
  ErrorState = 0;
  WriteIselAdi("job.TMP", "out.OUT");
  EXPECT_EQ(blocks, 4);
  EXPECT_EQ(ErrorState, 0);
  const std::string out = test::readFileBytes("out.OUT");
  const std::string end = "\r\n4,200000,200000\r\n2,0,0\r\n";
  EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

TEST_F(IselAdiTest, TheExportAsksForAnOutFile) {
  test::ScopedExportAnswer chooser("");
  test::WritePathRecords("job.TMP", {HpglRec(kPathMove, 1, 1)});
  ExportIselAdi("job.TMP");
  EXPECT_EQ(chooser.asked, ".OUT");
  EXPECT_FALSE(std::filesystem::exists("adi.OUT"));
  chooser.answer = folder.dir() + "adi.OUT";
  ExportIselAdi("job.TMP");
  EXPECT_EQ(test::readFileBytes("adi.OUT"), "3072,0,0\r\n5,1,0\r\n3,100,100\r\n2,0,0\r\n");
}

}  // namespace
}  // namespace pelo
