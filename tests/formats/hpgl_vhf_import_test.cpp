#include "formats/hpgl_vhf_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/formats/hpgl_test_support.h"
#include "toolpath/tool_header_records.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;

std::vector<PathRecord> Import(const std::string& text) {
  test::writeFileBytes("in.plt", text);
  ReadHpglVhfFile("in.plt", "B.TMP", "A.TMP");
  return ReadPathRecords("A.TMP");
}

// The tool of the header block that starts at record at.
ToolRecord ToolAt(const std::vector<PathRecord>& records, std::size_t at) {
  ToolRecord tool;
  InitToolRecord(tool, 0);
  for (std::size_t i = at + 4; i < at + 12 && i < records.size(); ++i)
    HeaderRecordToTool(records[i], tool);
  return tool;
}

class HpglVhfImport : public test::HpglFolder {};

TEST_F(HpglVhfImport, MovesKeepEmptyFieldsAndToolCallsWriteHeaders) {
  const auto out = Import(
      "GA100000,200000,5000;GA,,4000;PA300000,400000;T3;"
      "/T03 FrS=0.1 FWi=30 SnR=1.5 FEt=0.2 VXY=1200 VEZ=300 Spd=18000;\r\n"
      "PA1000,2000,-500;T0;T4;/Bla FrS=0.5 Spd=1;PA5,6,7");
  ASSERT_EQ(PathTypes(out),
            "27 27 12 1 5 6 7 150 151 152 153 154 155 156 157 12 9 9 "
            "1 5 6 7 150 151 152 153 154 155 156 157 12 ");
  EXPECT_EQ(+out[0].x, 100.0f);
  EXPECT_EQ(+out[0].y, 200.0f);
  EXPECT_EQ(+out[0].z, 5.0f);
  EXPECT_EQ(+out[1].x, 100.0f);
  EXPECT_EQ(+out[1].z, 4.0f);
  EXPECT_EQ(+out[2].z, 4.0f);  // PA without z keeps the last one
  const ToolRecord t3 = ToolAt(out, 3);
  EXPECT_FLOAT_EQ(t3.TipRadius, 0.1f);
  EXPECT_FLOAT_EQ(t3.FlankAngle, 30.0f);
  EXPECT_FLOAT_EQ(t3.ShankRadius, 1.5f);
  EXPECT_FLOAT_EQ(t3.PlungeDepth, 0.2f);
  EXPECT_FLOAT_EQ(t3.FeedXY, 1.2f);
  EXPECT_FLOAT_EQ(t3.PlungeFeed, 0.3f);
  EXPECT_FLOAT_EQ(t3.SpindleSpeed, 18000.0f);
  EXPECT_EQ(t3.ChangeStation, 3);
  // "/Bla" changes nothing: tool 4 keeps the defaults.
  ToolRecord defaults;
  InitToolRecord(defaults, 12);
  const ToolRecord t4 = ToolAt(out, 18);
  EXPECT_EQ(t4.ChangeStation, 4);
  EXPECT_FLOAT_EQ(t4.TipRadius, defaults.TipRadius);
  EXPECT_FLOAT_EQ(out.back().z, 0.007f);  // the last command has no ';'
  EXPECT_TRUE(ReadPathRecords("B.TMP").empty());
}

// A number no machine is given (400 digits) or one with an exponent is a
// bad command: nothing of it is written, and no part of it becomes another
// coordinate.
TEST_F(HpglVhfImport, NumbersBeyondTheDeviceOrWithAnExponentWriteNothing) {
  const auto out =
      Import("PA1000,2000,3000;PA" + std::string(400, '9') + ",1,2;PA1e400,5,6;GA4000,5000,6000;");
  ASSERT_EQ(PathTypes(out), "12 27 ");
  EXPECT_EQ(+out[0].x, 1.0f);
  EXPECT_EQ(+out[1].x, 4.0f);
  EXPECT_EQ(+out[1].z, 6.0f);
}

TEST_F(HpglVhfImport, TheSwitchCommandsChooseTheOutputFile) {
  Import("GA1000,2000,3000;GA,,,0;PA4000,5000,6000;GA,,,18000;");
  EXPECT_EQ(PathTypes(ReadPathRecords("A.TMP")), "27 27 ");
  EXPECT_EQ(PathTypes(ReadPathRecords("B.TMP")), "27 12 ");
  EXPECT_EQ(+ReadPathRecords("A.TMP")[1].x, 4.0f);
  // A bad field drops its move; a comment before a tool call changes nothing.
  EXPECT_EQ(PathTypes(Import("/T1 FrS=0.1 Spd=1;PAx,y,z;PA1,2,3;")), "12 ");
}

TEST_F(HpglVhfImport, ADevice10ExportReadsBackToTheSameToolsAndPoints) {
  auto plotter = Plotter();
  plotter.Resolution = 0.001f;
  plotter.Separator = ',';
  Store(plotter);
  const std::string hpgl = Run(10, test::HpglSmallPath());
  ASSERT_FALSE(hpgl.empty());
  const auto out = Import(hpgl);
  std::vector<std::size_t> headers;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i].type == kPathBoundsMin) headers.push_back(i);
  ASSERT_EQ(headers.size(), 2u);
  const ToolRecord t1 = ToolAt(out, headers[0]);
  EXPECT_EQ(t1.ChangeStation, 1);
  EXPECT_FLOAT_EQ(t1.ShankRadius, 3.0f);
  EXPECT_FLOAT_EQ(t1.TipRadius, 0.1f);
  EXPECT_FLOAT_EQ(t1.FeedXY, 2.0f);
  EXPECT_FLOAT_EQ(t1.PlungeFeed, 0.5f);
  EXPECT_FLOAT_EQ(t1.SpindleSpeed, 12000.0f);
  const ToolRecord t2 = ToolAt(out, headers[1]);
  EXPECT_EQ(t2.ChangeStation, 2);
  EXPECT_FLOAT_EQ(t2.FeedXY, 3.0f);
  EXPECT_FLOAT_EQ(t2.SpindleSpeed, 18000.0f);
  // The cuts come back with y negated, as the device writes -Y.
  auto has = [&](std::size_t from, std::size_t to, float x, float y, float z) {
    for (std::size_t i = from; i < to; ++i)
      if (out[i].type == kPathDraw3D && std::fabs(out[i].x - x) < 1e-3 &&
          std::fabs(out[i].y + y) < 1e-3 && std::fabs(out[i].z - z) < 1e-3)
        return true;
    return false;
  };
  EXPECT_TRUE(has(headers[0], headers[1], 20, 10, -1));
  EXPECT_TRUE(has(headers[0], headers[1], 30, 15, -2));
  EXPECT_TRUE(has(headers[1], out.size(), 5, 25, -0.5f));
  EXPECT_EQ(out[headers[0] + 12].type, kPathRapid3D);
  EXPECT_NEAR(out[headers[0] + 12].x, 10, 1e-3);
  EXPECT_NEAR(out[headers[0] + 12].y, -10, 1e-3);
}

}  // namespace
}  // namespace pelo
