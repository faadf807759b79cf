/*
 * Feeds short HP-GL texts to ReadHpglFile and checks the path records that come out. Each text
 * goes through in.plt on disk, and the records land either in Target.TMP or in a layer file,
 * depending on the selected pen. Coordinates are compared in millimetres after scaling by the
 * stored plotter resolution. Further tests cover input that is skipped, stops the reading, is very
 * long or is random.
 */
#include "formats/hpgl_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/import_export_state.h"
#include "nc/plotter_output.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;

class HpglImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    auto plotter = ParGetRecord<ParPlotter>(kParPlotterSection);
    // The expected millimetres rest on this value: 100 units x 0.025 = 2.5 mm and 40 units = 1 mm.
    plotter.Resolution = 0.025f;
    ParPutRecord(kParPlotterSection, plotter);
    savedPenMax_ = PenMaxIndex;
    // The pen numbers fold by this limit. With 15 as the highest index, 16 counts like 0 and 17
    // like 1.
    PenMaxIndex = 15;
    test::WritePathRecords("Target.TMP", {});
  }
  void TearDown() override {
    PenMaxIndex = savedPenMax_;
    // A number that cannot be read leaves ErrorState at 1, which would otherwise reach the next
    // test.
    ErrorState = 0;
    CloseMessageTextFile();
    ParImageFree();
  }
  // Reads text; the records that reached the target and layer 0.
  std::vector<PathRecord> Read(const std::string& text, const std::string& file = "Target.TMP") {
    test::writeFileBytes("in.plt", text);
    ReadHpglFile("Target.TMP", "in.plt");
    return ReadPathRecords(file);
  }
  // Only x and y are compared; z and the type are left to the caller.
  static bool Near(const PathRecord& r, double x, double y, double tol = 1e-4) {
    return std::fabs(r.x - x) <= tol && std::fabs(r.y - y) <= tol;
  }
  test::TempProgramFolder folder;
  std::uint8_t savedPenMax_ = 15;
};

TEST_F(HpglImport, MovesAndDrawsInMillimetres) {
  // Pen 1 writes to Layer0.TMP and not to the target. The closing PU has no coordinates and adds
  // no record.
  const auto layer = Read("IN;SP1;PU100,100;PD200,100,200,200;PU;", "Layer0.TMP");
  ASSERT_EQ(PathTypes(layer), "11 10 10 ");
  EXPECT_TRUE(Near(layer[0], 2.5, 2.5));
  EXPECT_TRUE(Near(layer[1], 5, 2.5));
  EXPECT_TRUE(Near(layer[2], 5, 5));
  EXPECT_TRUE(ReadPathRecords("Target.TMP").empty());
  EXPECT_EQ(ErrorState, 0);

  // After PR the pairs count from the current point: from (1, 0) mm, 40,0 leads to (2, 0) and 0,40
  // on to (2, 1). Without an SP the records go to the target.
  const auto rel = Read("PU40,0;PR;PD40,0,0,40;");
  ASSERT_EQ(PathTypes(rel), "11 10 10 ");
  EXPECT_TRUE(Near(rel[1], 2, 0));
  EXPECT_TRUE(Near(rel[2], 2, 1));
}

TEST_F(HpglImport, PenSelectionFoldsIntoTheLayersInUse) {
  struct Case {
    const char* text;
    const char* layer0;
    const char* target;
  } cases[] = {
      {"SP17;PD40,0;", "11 10 ", ""}, {"SP16;PD40,0;", "", "11 10 "}, {"SP0;PD40,0;", "", "11 10 "},
      {"SP-3;PD40,0;", "", "11 10 "}, {"SP;PD40,0;", "", "11 10 "},
  };
  for (const Case& c : cases) {
    // Both files are emptied in each round, so records of one case cannot pass for those of the
    // next.
    test::WritePathRecords("Target.TMP", {});
    test::WritePathRecords("Layer0.TMP", {});
    Read(c.text);
    EXPECT_EQ(PathTypes(ReadPathRecords("Layer0.TMP")), c.layer0) << c.text;
    EXPECT_EQ(PathTypes(ReadPathRecords("Target.TMP")), c.target) << c.text;
  }
}

TEST_F(HpglImport, CirclesArcsAndRectangles) {
  const auto circle = Read("PU400,400;CI40;");
  ASSERT_GE(circle.size(), 10u);
  EXPECT_EQ(circle[0].type, kPathMove);
  EXPECT_TRUE(Near(circle[0], 10, 10));  // the current point, then the start
  EXPECT_TRUE(Near(circle[1], 11, 10));
  // Records 0 and 1 are the centre and the start of the circle, so the points drawn at a radius of
  // 40 x 0.025 = 1 mm begin at 2.
  for (std::size_t i = 2; i < circle.size(); ++i) {
    EXPECT_EQ(circle[i].type, kPathDraw);
    EXPECT_NEAR(std::hypot(circle[i].x - 10, circle[i].y - 10), 1.0, 1e-4);
  }
  EXPECT_TRUE(Near(circle.back(), 11, 10, 1e-3));

  test::WritePathRecords("Target.TMP", {});
  // A quarter turn about the origin from (1, 0) mm ends at (0, 1).
  const auto arc = Read("PU40,0;PD;AA0,0,90;");
  ASSERT_GE(arc.size(), 3u);
  EXPECT_TRUE(Near(arc.back(), 0, 1, 0.01));

  // A sweep of many turns is held to one.
  test::WritePathRecords("Target.TMP", {});
  // 36000000 degrees are 100000 turns. Drawn in full they would give far more than the 200 records
  // allowed here.
  const auto turns = Read("PU40,0;PD;AA0,0,36000000;");
  EXPECT_LT(turns.size(), 200u);

  test::WritePathRecords("Target.TMP", {});
  // The arc runs from the origin through (1, 1) mm and ends at (2, 0).
  const auto three = Read("PU0,0;PD;AT40,40,80,0;");
  ASSERT_GE(three.size(), 3u);
  EXPECT_TRUE(Near(three.back(), 2, 0, 0.01));

  // Three points on one line have no circle through them, EA with the pen up draws no rectangle,
  // and IP alone makes no record. The first two still leave the move of their PU.
  for (const char* nothing :
       {"PU0,0;PD;AT40,40,80,80;", "PU0,0;EA100,100;", "IP0,0,10000,10000;"}) {
    test::WritePathRecords("Target.TMP", {});
    EXPECT_EQ(PathTypes(Read(nothing)), nothing[0] == 'I' ? "" : "11 ") << nothing;
  }
  test::WritePathRecords("Target.TMP", {});
  // With the pen down the same instruction gives one move and the four sides.
  EXPECT_EQ(PathTypes(Read("PU0,0;PD;EA100,40;")), "11 10 10 10 10 ");
}

TEST_F(HpglImport, SkippedMnemonicsAreListedAndBadNumbersStop) {
  Read("XY1,2;PD40,0;");
  // An unknown mnemonic is noted with its semicolon and reading goes on, so the PD after it still
  // draws.
  EXPECT_EQ(HpglImportSkipped, "XY;");
  EXPECT_EQ(PathTypes(ReadPathRecords("Target.TMP")), "11 10 ");

  test::WritePathRecords("Target.TMP", {});
  test::MessageBoxCapture boxes;
  // The two draws before the bad number are kept, and the PD120,0 after it is no longer read.
  const auto kept = Read("PD40,0;PD80,0;PA+-,1;PD120,0;");
  EXPECT_EQ(PathTypes(kept), "11 10 10 ");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(58));
  EXPECT_EQ(ErrorState, 1);
}

TEST_F(HpglImport, LongFilesCrossTheWindowsWhole) {
  std::string text = "IN;PU0,0;PD";
  for (int i = 1; i <= 20000; ++i) text += std::to_string(i) + "," + std::to_string(i % 7) + ",";
  text += "0,0;";
  const auto out = Read(text);
  // One move to the origin, 20000 numbered points and the closing 0,0 make 20002 records.
  ASSERT_EQ(out.size(), 20002u);
  // Arc points pass the same block buffer: fine circles over many blocks.
  test::WritePathRecords("Target.TMP", {});
  std::string circles = "PU400,400;";
  for (int i = 0; i < 20; ++i) circles += "CI40,0.01;";
  const auto arcs = Read(circles);
  EXPECT_GT(arcs.size(), 10000u);
  // Record 0 is the centre that the PU moved to; the records after it lie on the circle.
  for (std::size_t i = 1; i < arcs.size(); ++i)
    ASSERT_NEAR(std::hypot(arcs[i].x - 10, arcs[i].y - 10), 1.0, 1e-4) << i;
  // The move is record 0, so record i is point i. For 12345 that is x = 308.625 and, as 12345 % 7
  // = 4, y = 0.1.
  EXPECT_TRUE(Near(out[12345], 12345 * 0.025, (12345 % 7) * 0.025, 1e-3));
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(HpglImport, ArbitraryBytesEndWithoutHarm) {
  // The fixed seed makes the same texts in each run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<char>(seed >> 24);
  };
  // Even runs draw from these characters, which form mnemonics and numbers often enough to get
  // past the instruction lookup. Odd runs use raw bytes.
  const std::string alphabet = "PAPRPDPUSPAAARATRTCIEAERIPTAIN0123456789+-.,; \r\n\x1b%";
  for (int run = 0; run < 20; ++run) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
      text.push_back(run % 2 ? next()
                             : alphabet[static_cast<unsigned char>(next()) % alphabet.size()]);
    // Random text can contain a bad number, and the capture takes the message box that this
    // raises.
    test::MessageBoxCapture boxes;
    test::WritePathRecords("Target.TMP", {});
    const auto out = Read(text);
    for (const PathRecord& r : out) ASSERT_TRUE(r.type == kPathMove || r.type == kPathDraw);
  }
}

}  // namespace
}  // namespace pelo
