/*
 * Checks the ZEI vector font format in both directions. Path records exported to numbered ZEI
 * files are compared byte by byte, and ZEI files, exported or assembled by hand, are loaded and
 * rendered back into path records. The fixture's helpers pass data through files in a temporary
 * program folder, which the tested code reaches by bare name. The loaded font is state outside the
 * fixture, so ZeiLoad must come before a render and the font is freed after each test. Glyph 33
 * carries the drawing, and the table entry of glyph 34 marks its end.
 */
#include "vector/zei_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/font_state.h"

namespace pelo {
namespace {

constexpr float kPi = 3.14159265f;

class ZeiFileTest : public ::testing::Test {
 protected:
  // Runs before the folder member is destroyed, and keeps one test's font from reaching the next.
  void TearDown() override { ZeiFree(); }

  // Exports records as TEST<nn>.ZEI and returns the part number it ends with.
  int Export(const std::vector<PathRecord>& records, std::uint8_t first = 1,
             std::uint8_t* stopOut = nullptr) {
    test::WritePathRecords("SRC.TMP", records);
    // The export changes both by reference: part goes in as the first file number and comes back
    // as the last one used.
    std::uint8_t part = first, stop = 0;
    ZeiExportDrawing("SRC.TMP", "TEST", part, stop, 0);
    if (stopOut != nullptr) *stopOut = stop;
    return part;
  }
  std::string Bytes(const std::string& name) { return test::readFileBytes(folder.path() / name); }

  std::vector<PathRecord> Render(int glyph) {
    std::int16_t slot = 0;
    DatOpen("OUT.TMP", kDatPathCreate, slot);
    ZeiRenderGlyph(slot, glyph, ZeiRenderParams{});
    // The slot is closed before the file is read back by name.
    DatClose(slot);
    return test::ReadPathRecords("OUT.TMP");
  }

  // Writes a ZEI file whose glyph 33 holds the given record bytes.
  void WriteGlyph33(const std::string& name, const std::string& records) {
    ZeiHeaderInit();
    std::string image(reinterpret_cast<const char*>(ZeiImage), kZeiRecordsOffset);
    for (int g = 34; g <= 100; ++g) {
      // The offset sits in bytes 4 and 5 of a 6-byte entry, low byte first, so records may hold at
      // most 65535 bytes.
      image[kZeiTableOffset + 6 * g + 4] = static_cast<char>(records.size() & 0xff);
      image[kZeiTableOffset + 6 * g + 5] = static_cast<char>(records.size() >> 8);
    }
    image += records;
    image += '\0';
    std::FILE* f = std::fopen((folder.path() / name).c_str(), "wb");
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);
    ZeiFree();
  }

  test::TempProgramFolder folder;
};

// An absolute point record: its length 10 at both ends, code 2, x, the pen ('A' moves, 'E' draws)
// and y. Whole parts are two bytes, low byte first, followed by the hundredths, which are 100
// higher for a negative number: (1, 125, 'E', 3, 50) draws to (-1.25, 3.5).
std::string AbsPoint(int xw, int xh, char pen, int yw, int yh) {
  return std::string{10,
                     2,
                     static_cast<char>(xw & 0xff),
                     static_cast<char>(xw >> 8),
                     static_cast<char>(xh),
                     pen,
                     static_cast<char>(yw & 0xff),
                     static_cast<char>(yw >> 8),
                     static_cast<char>(yh),
                     10};
}

TEST(ZeiNumberTest, SignSitsInTheHundredthsByte) {
  // Unrounded, 0.999 is cut to 99 hundredths, yet 1.3f, slightly below 1.3, must still give 30.
  // Rounded, 0.999 carries into the whole part, and -0.004 becomes zero but keeps its sign as 100.
  // The whole part is capped at 65535.
  struct Case {
    double value;
    bool rounded;
    int whole, hundredths;
  } cases[] = {{-1.25, false, 1, 125}, {1.3f, false, 1, 30},    {2.0, false, 2, 0},
               {0.999, false, 0, 99},  {0.999, true, 1, 0},     {-0.004, true, 0, 100},
               {-90, false, 90, 100},  {70000, false, 65535, 0}};
  for (const Case& c : cases) {
    const ZeiNumber n = ZeiEncode(c.value, c.rounded);
    EXPECT_EQ(n.whole, c.whole) << c.value;
    EXPECT_EQ(n.hundredths, c.hundredths) << c.value;
  }
  EXPECT_DOUBLE_EQ(ZeiDecode(1, 125), -1.25);
  EXPECT_DOUBLE_EQ(ZeiDecode(3, 7), 3.07);
}

TEST_F(ZeiFileTest, MoveAndDrawBecomeGlyph33OfOneFile) {
  EXPECT_EQ(Export({{kPathMove, 1, 2, 0}, {kPathDraw, -1.25f, 3.5f, 0}}), 1);
  const std::string bytes = Bytes("TEST01.ZEI");
  // Two records of 10 bytes; the 628 already includes the single end mark.
  ASSERT_EQ(bytes.size(), 628u + 20u);
  EXPECT_EQ(bytes.substr(0, 21), std::string("\x14ubu 86            20"));
  EXPECT_EQ(bytes.substr(kZeiRecordsOffset, 20),
            AbsPoint(1, 0, 'A', 2, 0) + AbsPoint(1, 125, 'E', 3, 50));
  EXPECT_EQ(bytes.back(), '\0');
  // Glyphs up to 33 start at 0, the others at the end of the records.
  EXPECT_EQ(bytes[kZeiTableOffset + 6 * 33 + 4], 0);
  EXPECT_EQ(bytes[kZeiTableOffset + 6 * 34 + 4], 20);
  EXPECT_EQ(bytes[kZeiTableOffset + 6 * 100 + 4], 20);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEST02.ZEI"));
}

TEST_F(ZeiFileTest, ArcsToolRecordsAndCurvePointsAreWrittenAsTheirRecords) {
  Export({{kPathMove, 0, 0, 0},
          {kPathArc, 2, -kPi / 2, -kPi},
          {kPathTool156, 12.4f, -1, 5},
          {kPathDraw3D, 0, 0, -2},
          {kPathDrawPoint, 1, 1, 0},
          {kPathDrawPoint, 2, 1, 0},
          {kPathPen, 3, 3, 0}});
  const std::string r = Bytes("TEST01.ZEI").substr(kZeiRecordsOffset + 10);
  // Arc: radius 2, start -90 and sweep -180, both with the sign offset.
  EXPECT_EQ(r.substr(0, 13),
            std::string("\x0d\x03\x02\x00\x00\x64\x5a\x00\xb4\x00\x64\x65\x0d", 13));
  EXPECT_EQ(r.substr(13, 4), std::string("\x04\x18\x0c\x04", 4));  // feed 12
  // The arc ended at (0, 4); z = -2 plus the fly height 5 is 3.
  EXPECT_EQ(r.substr(17, 12), std::string("\x0c\x65\x00\x00\x00\x64\x04\x00\x03\x00\x00\x0c", 12));
  EXPECT_EQ(r.substr(29, 6), std::string("\x06\x1a\x0a\x00\x02\x06", 6));
  EXPECT_EQ(r.substr(35, 10), AbsPoint(1, 0, 'E', 1, 0));
  EXPECT_EQ(r.substr(45, 10), AbsPoint(2, 0, 'E', 1, 0));
  // The pen record closes the curve block and adds no point of its own.
  EXPECT_EQ(r.substr(55, 3), std::string("\x03\x1b\x03", 3));
  EXPECT_EQ(r.size(), 59u);  // and the end mark
}

TEST_F(ZeiFileTest, LargeDrawingsSplitIntoNumberedPartsAndStopAfterPart99) {
  std::vector<PathRecord> records{{kPathMove, 0, 0, 0}};
  // About 100000 bytes at 10 per point, which takes three parts.
  for (int i = 0; i < 10000; ++i) records.push_back({kPathDraw, float(i % 100), float(i / 100), 0});
  EXPECT_EQ(Export(records), 3);
  const std::string second = Bytes("TEST02.ZEI");
  // Every part starts with a move to the point where the last one ended.
  EXPECT_EQ(second[kZeiRecordsOffset + 5], 'A');
  // A part may pass the limit by one point record.
  EXPECT_LE(Bytes("TEST01.ZEI").size(), 628u + kZeiPartLimit + 10);

  std::uint8_t stop = 0;
  // Only 98 and 99 are left for three parts, so the export has to stop early.
  Export(records, 98, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "TEST99.ZEI"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEST100.ZEI"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEST00.ZEI"));
}

TEST_F(ZeiFileTest, ExportedDrawingReadsBackAsPathRecords) {
  Export({{kPathMove, 1, 2, 0},
          {kPathDraw, 5, 2, 0},
          {kPathDraw, 5, 2, 0},
          {kPathArc, 2, 0, kPi / 2},
          {kPathMove, -3.5f, 0.25f, 0},
          {kPathDraw, -3.5f, 4, 0}});
  ZeiLoad("TEST01.ZEI");
  EXPECT_TRUE(ZeiGlyphPresent(33));
  EXPECT_FALSE(ZeiGlyphPresent(34));
  EXPECT_FALSE(ZeiGlyphPresent(100));
  const std::vector<PathRecord> out = Render(33);
  ASSERT_GE(out.size(), 5u);
  // The first move to the origin gives way to the glyph's own move.
  EXPECT_EQ(out[0].type, kPathMove);
  EXPECT_FLOAT_EQ(out[0].x, 1);
  EXPECT_FLOAT_EQ(out[1].x, 5);
  EXPECT_EQ(out[2].type, kPathDraw);  // the repeated point is dropped: arc points follow
  // The last two records are the closing move and draw, so the arc's end is third from the back.
  // From (5, 2) with radius 2 and start angle 0 the centre is (3, 2), and a quarter turn ends at
  // (3, 4).
  const PathRecord arcEnd = out[out.size() - 3];
  EXPECT_NEAR(arcEnd.x, 3, 1e-4);
  EXPECT_NEAR(arcEnd.y, 4, 1e-4);
  EXPECT_EQ(test::PathTypes({out.end() - 2, out.end()}), "11 10 ");
  EXPECT_FLOAT_EQ(out.back().x, -3.5f);
  EXPECT_FLOAT_EQ(out.back().y, 4);
}

TEST_F(ZeiFileTest, MissingGlyphsAndFilesRenderOnlyTheFirstMove) {
  ZeiLoad("NONE.ZEI");
  EXPECT_FALSE(ZeiGlyphPresent(33));
  EXPECT_EQ(test::PathTypes(Render(33)), "11 ");
  // Unlike glyph 33, glyph 100 does not even get the opening move.
  EXPECT_TRUE(Render(100).empty());
}

TEST_F(ZeiFileTest, ShortCurveBlockDrawsNothingAndEndsAtItsLastPoint) {
  const std::string open("\x06\x1a\x0a\x00\x02\x06", 6), close("\x03\x1b\x03", 3);
  // The move and two curve points make three, too few for a curve. The last record has code 1, a
  // point relative to the current position.
  WriteGlyph33("C.ZEI", AbsPoint(0, 0, 'A', 0, 0) + open + AbsPoint(1, 0, 'E', 0, 0) +
                            AbsPoint(2, 0, 'E', 1, 0) + close +
                            std::string{10, 1, 1, 0, 0, 'E', 0, 0, 0, 10});
  ZeiLoad("C.ZEI");
  std::vector<PathRecord> out = Render(33);
  ASSERT_EQ(test::PathTypes(out), "11 10 ");
  EXPECT_FLOAT_EQ(out[1].x, 3);  // relative to the curve's last point (2, 1)
  EXPECT_FLOAT_EQ(out[1].y, 1);

  // With four points the block becomes a curve through them.
  WriteGlyph33("C.ZEI", AbsPoint(0, 0, 'A', 0, 0) + open + AbsPoint(1, 0, 'E', 1, 0) +
                            AbsPoint(2, 0, 'E', 0, 0) + AbsPoint(3, 0, 'E', 1, 0) + close);
  ZeiLoad("C.ZEI");
  out = Render(33);
  ASSERT_GT(out.size(), 4u);
  EXPECT_NEAR(out.back().x, 3, 1e-4);
  EXPECT_NEAR(out.back().y, 1, 1e-4);
}

TEST_F(ZeiFileTest, DamagedFilesStayWithinTheirData) {
  struct Case {
    const char* what;
    std::string records;
    std::size_t cut;  // bytes taken off the file's end
  } cases[] = {
      {"zero length", std::string("\x00\x02\x00\x00", 4), 0},
      {"record longer than glyph", std::string("\xff\x02\x01\x00\x00\x45", 6), 0},
      {"file cut inside glyph", AbsPoint(1, 0, 'E', 1, 0) + AbsPoint(2, 0, 'E', 2, 0), 12},
      {"unknown code", std::string("\x05\x63\x00\x00\x05", 5) + AbsPoint(1, 0, 'E', 1, 0), 0},
  };
  for (const Case& c : cases) {
    WriteGlyph33("D.ZEI", c.records);
    if (c.cut > 0)
      std::filesystem::resize_file(folder.path() / "D.ZEI",
                                   std::filesystem::file_size(folder.path() / "D.ZEI") - c.cut);
    ZeiLoad("D.ZEI");
    // At most the opening move and one draw may come out.
    EXPECT_LE(Render(33).size(), 2u) << c.what;
  }
  // A table pointing far beyond the file.
  std::string table(kZeiRecordsOffset, '\0');
  // Glyph 33 now claims 65535 bytes, but the file ends where the records would begin.
  table[kZeiTableOffset + 6 * 34 + 4] = '\xff';
  table[kZeiTableOffset + 6 * 34 + 5] = '\xff';
  std::FILE* f = std::fopen((folder.path() / "E.ZEI").c_str(), "wb");
  std::fwrite(table.data(), 1, table.size(), f);
  std::fclose(f);
  ZeiLoad("E.ZEI");
  EXPECT_EQ(test::PathTypes(Render(33)), "11 ");
}

}  // namespace
}  // namespace pelo
