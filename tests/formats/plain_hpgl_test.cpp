/*
 * Checks the plain HP-GL writer by comparing its whole output text with the expected commands. A
 * test hands records to Write, which passes them to the writer and returns what it wrote. The
 * expected coordinates are the record's x and y times 40 plus the plotter offsets, rounded and
 * limited by the number formatting that the first test covers. The last test goes through the
 * export command and its file chooser instead.
 */
#include "formats/plain_hpgl.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "platform/cancel.h"
#include "platform/message_boxes.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

using test::HpglRec;

class PlainHpglTest : public test::HpglFolder {
 protected:
  std::string Write(const std::vector<PathRecord>& records) {
    return WriteWith(WritePlainHpgl, records, "out.plt");
  }
};

TEST(PlainHpglNumbers, ClampedIntegers) {
  // Halves go to the even neighbour: 0.5 gives 0, 2.5 gives 2 and -1.5 gives -2. The one is taken
  // off after rounding and limiting, so -4e6 becomes -1000000 and then -1000001, one below the
  // limit.
  struct Case {
    double x;
    const char* text;
    const char* minusOne;
  } cases[] = {{0.5, "0", "-1"},
               {2.5, "2", "1"},
               {-1.5, "-2", "-3"},
               {999999.6, "1000000", "999999"},
               {4e6, "1000000", "999999"},
               {-4e6, "-1000000", "-1000001"},
               {std::numeric_limits<double>::quiet_NaN(), "0", "-1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatClampedInt(c.x), c.text) << c.x;
    EXPECT_EQ(FormatClampedIntMinusOne(c.x), c.minusOne) << c.x;
  }
}

TEST_F(PlainHpglTest, OneRecordGivesOnlyTheStart) {
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1)}), "IN;\r\nVS38;\r\n");
}

TEST_F(PlainHpglTest, PensTravelsCutsAndTheEnd) {
  // The pen record's 11 becomes SP12, one higher, while the tool record's z of 3 becomes SP3
  // unchanged. The 3D draw loses its height, and the arc mark writes nothing. Of the two PU0 0
  // lines the first is the last move and the second belongs to the end sequence.
  const std::string out =
      Write({HpglRec(kPathMove, 1, 2), HpglRec(kPathDraw, 2.5f, 2), HpglRec(kPathPen, 11, 0),
             HpglRec(kPathDraw3D, 3, 4, -2), HpglRec(kPathTool157, 1000, 0, 3),
             HpglRec(kPathMove, 0, 0), HpglRec(kPathArcMark, 9, 9, 1)});
  EXPECT_EQ(out,
            "IN;\r\nVS38;\r\nSP1;\r\nPU40 80;\r\nPD100 80;\r\nSP12;\r\nPD120 160;\r\n"
            "SP3;\r\nPU0 0;\r\nPU0 0;\r\nSP0;\r\n");
}

TEST_F(PlainHpglTest, ADotGetsAStrokeOneUnitLeftUnlessTheFileEnds) {
  ParPlotter p = Plotter();
  // The separator stands between x and y, and the offsets are added after scaling: 1 * 40 + 5 = 45
  // and 1 * 40 - 5 = 35. The closing PU0,0 is written without them.
  p.Separator = ',';
  p.OffsetX = 5;
  p.OffsetY = -5;
  Store(p);
  const std::string dot = "IN;\r\nVS38;\r\nSP1;\r\nPU45,35;\r\nPD45,35;\r\n";
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1), HpglRec(kPathDraw, 1, 1), HpglRec(kPathMove, 2, 2)}),
            dot + "PD44,35;\r\nPU85,75;\r\nPU0,0;\r\nSP0;\r\n");
  // The dot as the last piece of the file: no stroke.
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1), HpglRec(kPathDraw, 1, 1)}),
            dot + "PU0,0;\r\nSP0;\r\n");
  // Two cuts, or a cut elsewhere, are no dot.
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1), HpglRec(kPathDraw, 1, 1), HpglRec(kPathDraw, 1, 1),
                   HpglRec(kPathMove, 2, 2)}),
            dot + "PD45,35;\r\nPU85,75;\r\nPU0,0;\r\nSP0;\r\n");
}

TEST_F(PlainHpglTest, FarPointsAreLimited) {
  // 30000 * 40 would be 1200000, so both coordinates are held at the limit of one million.
  const std::string out = Write({HpglRec(kPathMove, 30000, -30000), HpglRec(kPathDraw, 1, 1)});
  EXPECT_NE(out.find("PU1000000 -1000000;"), std::string::npos);
}

TEST_F(PlainHpglTest, EscKeepsWhatWasWrittenAndLeavesTheEndOut) {
  // The check reports Esc from the first time it is asked, yet both records are already in the
  // file by then. What is missing is the closing pen-up and SP0.
  ScopedEscAbortCheck esc([] { return true; });
  EXPECT_EQ(Write({HpglRec(kPathMove, 1, 1), HpglRec(kPathDraw, 2, 1)}),
            "IN;\r\nVS38;\r\nSP1;\r\nPU40 40;\r\nPD80 40;\r\n");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{ErrorNoText(8)});
}

TEST_F(PlainHpglTest, ManyBlocksAreWrittenWhole) {
  std::vector<PathRecord> path;
  for (int i = 0; i < 12001; ++i) path.push_back(HpglRec(i % 2 ? kPathDraw : kPathMove, i, 0));
  const std::string out = Write(path);
  // Draws have odd indexes, so the last one is 11999 at 479960, followed by the move of record
  // 12000. Finding both in sequence shows that the tail of a long path is not lost.
  EXPECT_NE(out.find("PD" + std::to_string(11999 * 40) + " 0;\r\nPU"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 14), "PU0 0;\r\nSP0;\r\n");
}

TEST_F(PlainHpglTest, TheExportAsksInTheLastFolderWithTheStoredExtension) {
  test::ScopedExportAnswer chooser("");
  test::WritePathRecords("job.TMP", {HpglRec(kPathMove, 1, 1), HpglRec(kPathDraw, 2, 1)});
  ExportPlainHpgl("job.TMP", 1);
  EXPECT_EQ(chooser.asked, ".PLT");
  chooser.answer = folder.dir() + "plain.plt";
  ExportPlainHpgl("job.TMP", 1);
  EXPECT_EQ(test::readFileBytes("plain.plt").substr(0, 12), "IN;\r\nVS38;\r\n");
}

}  // namespace
}  // namespace pelo
