/*
 * Builds small DXF drawings as lists of code and value pairs, turns them into text and checks what
 * the reader makes of them. Most tests run a drawing through Parse, which writes it to a file,
 * calls ParseDxf and loads the path and text records back from the output files; Geometry and
 * Types then reduce the records to a short string that is easy to compare. One test feeds groups
 * straight into a DxfReader, and others call the version check and the number parser directly.
 * Message boxes, the Esc check and the host clock are replaced inside the tests that need them,
 * before the reading starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formats/dxf_reader.h"
#include "host/clock.h"
#include "platform/cancel.h"
#include "platform/message_texts.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using Groups = std::vector<std::pair<std::string, std::string>>;

// Code and value each take a line of their own, so {"0", "LINE"} becomes "0", line end, "LINE",
// line end. The codes are not padded with blanks, and the last value has its line end too.
std::string DxfText(const Groups& groups, const std::string& eol = "\r\n") {
  std::string s;
  for (const auto& [code, value] : groups) s += code + eol + value + eol;
  return s;
}

// The result ends with EOF, so whatever a drawing needs earlier, such as a BLOCKS or TABLES
// section, has to be put in front of it and not appended.
Groups Entities(const Groups& body) {
  Groups g = {{"0", "SECTION"}, {"2", "ENTITIES"}};
  g.insert(g.end(), body.begin(), body.end());
  g.push_back({"0", "ENDSEC"});
  g.push_back({"0", "EOF"});
  return g;
}

// Holds copies of what one run left behind, so a test can keep several results side by side
// although every run uses the same file names.
struct Parsed {
  std::uint8_t flags = 0, result = 0;
  std::vector<PathRecord> records;
  std::vector<DxfTextRecord> texts;
  std::vector<DxfSkippedKind> skipped;
  bool pathFileExists = false;
};

// Reads the output files back at once, because the next call names the same ones. The status stays
// in result for the test to judge; nothing is asserted here, so failed and stopped readings come
// back the same way as good ones.
Parsed Parse(const std::string& dxf) {
  test::writeFileBytes("in.dxf", dxf);
  Parsed p;
  ParseDxf("in.dxf", "VekAR3.TMP", "VekAR2.TMP", "Linetype.TMP", p.flags, p.result, &p.skipped);
  std::string bytes = test::readFileBytes("VekAR3.TMP");
  // Asked separately because an empty list of records does not tell a missing file from an empty
  // one.
  p.pathFileExists = std::filesystem::exists("VekAR3.TMP");
  // The division drops an incomplete record at the end of the file.
  p.records.resize(bytes.size() / sizeof(PathRecord));
  // The vector is sized by sizeof(PathRecord) and the copy by 13, so both hold together only while
  // a record is packed to 13 bytes. The same goes for the 160 bytes of a text record below.
  if (!bytes.empty()) std::memcpy(p.records.data(), bytes.data(), p.records.size() * 13);
  std::string texts = test::readFileBytes("VekAR2.TMP");
  p.texts.resize(texts.size() / sizeof(DxfTextRecord));
  if (!texts.empty()) std::memcpy(p.texts.data(), texts.data(), p.texts.size() * 160);
  return p;
}

// The geometry records only: no pen, layer name or line type records.
std::vector<PathRecord> Geometry(const Parsed& p) {
  // The order of the records is kept, so an index into the result counts geometry alone: for a
  // single line, 0 is the move and 1 the draw, however many layer records came before.
  std::vector<PathRecord> out;
  for (const PathRecord& r : p.records)
    if (r.type != kPathPen && r.type != kPathToolName1 && r.type != kPathToolName2 &&
        r.type != kPathLineType)
      out.push_back(r);
  return out;
}

// Each number is followed by a blank, the last one too, which is why the expected strings read "11
// 10 " for a move and a draw.
std::string Types(const std::vector<PathRecord>& records) {
  std::string s;
  for (const PathRecord& r : records) s += std::to_string(r.type) + " ";
  return s;
}

class DxfReaderTest : public ::testing::Test {
 protected:
  test::TempProgramFolder folder;
};

// A line from (1, 2) to (3, 4.5) on layer "0". The coordinates are exact in a float, so they can
// be compared without a tolerance.
const Groups kLine = {{"0", "LINE"}, {"8", "0"},  {"10", "1"},
                      {"20", "2"},   {"11", "3"}, {"21", "4.5"}};

TEST_F(DxfReaderTest, LineEndsOfEveryKindReadTheSame) {
  Parsed crlf = Parse(DxfText(Entities(kLine), "\r\n"));
  Parsed lf = Parse(DxfText(Entities(kLine), "\n"));
  Parsed cr = Parse(DxfText(Entities(kLine), "\r"));
  ASSERT_EQ(crlf.result, kDxfOk);
  ASSERT_EQ(Types(Geometry(crlf)), "11 10 ");
  EXPECT_EQ(float(Geometry(crlf)[1].y), 4.5f);
  EXPECT_EQ(0, std::memcmp(crlf.records.data(), lf.records.data(), crlf.records.size() * 13));
  ASSERT_EQ(cr.records.size(), crlf.records.size());
  EXPECT_EQ(0, std::memcmp(crlf.records.data(), cr.records.data(), crlf.records.size() * 13));
}

TEST_F(DxfReaderTest, LayerRecordsPrecedeTheFirstEntityOfALayer) {
  Parsed p = Parse(DxfText(Entities(kLine)));
  // Four layer records and at least one geometry record have to be there before they are indexed
  // below.
  ASSERT_GE(p.records.size(), 5u);
  EXPECT_EQ(p.records[0].type, kPathPen);
  EXPECT_EQ(p.records[1].type, kPathToolName1);
  // A name record carries characters where others carry coordinates, so it is looked at byte by
  // byte. Byte 0 is the type, byte 1 holds 11, the name starts at byte 2 with blanks behind it,
  // and byte 12 is the last of the 13.
  auto* name = reinterpret_cast<const std::uint8_t*>(&p.records[1]);
  EXPECT_EQ(name[1], 11);
  EXPECT_EQ(name[2], '0');
  EXPECT_EQ(name[3], ' ');
  EXPECT_EQ(name[12], 0);
  EXPECT_EQ(p.records[2].type, kPathToolName2);
  EXPECT_EQ(p.records[3].type, kPathLineType);
  EXPECT_TRUE(p.flags & kDxfUnknownLayer);     // layer "0" has no table entry
  EXPECT_TRUE(p.flags & kDxfUnknownLineType);  // no line type anywhere
}

TEST_F(DxfReaderTest, BulgeOfOneIsAHalfCircle) {
  Parsed p = Parse(DxfText(Entities({{"0", "POLYLINE"},
                                     {"66", "1"},
                                     {"0", "VERTEX"},
                                     {"10", "0"},
                                     {"20", "0"},
                                     {"42", "1"},
                                     {"0", "VERTEX"},
                                     {"10", "10"},
                                     {"20", "0"},
                                     {"0", "SEQEND"}})));
  std::vector<PathRecord> g = Geometry(p);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 4 * atan(1) = pi. The chord
  // from (0, 0) to (10, 0) is then the diameter: the centre is (5, 0), the radius 5, and the start
  // point lies at angle pi as seen from the centre. The arc's end gets no record of its own.
  ASSERT_EQ(Types(g), "11 13 ");
  EXPECT_NEAR(float(g[0].x), 0.0, 1e-5);
  EXPECT_NEAR(float(g[0].y), 0.0, 1e-5);
  EXPECT_NEAR(float(g[1].x), 5.0, 1e-5);               // radius
  EXPECT_NEAR(float(g[1].y), std::numbers::pi, 1e-5);  // start angle
  EXPECT_NEAR(float(g[1].z), std::numbers::pi, 1e-5);  // sweep
}

TEST_F(DxfReaderTest, PolylinesCloseAndShiftAsTheirHeaderSays) {
  // The same three vertices are read each time; only the flags in group 70 and the header's x
  // offset change.
  auto polyline = [](const std::string& flags70, const std::string& offset) {
    return Entities({{"0", "POLYLINE"},
                     {"10", offset},
                     {"70", flags70},
                     {"0", "VERTEX"},
                     {"10", "0"},
                     {"20", "0"},
                     {"0", "VERTEX"},
                     {"10", "10"},
                     {"20", "0"},
                     {"0", "VERTEX"},
                     {"10", "10"},
                     {"20", "10"},
                     {"0", "SEQEND"}});
  };
  std::vector<PathRecord> closed = Geometry(Parse(DxfText(polyline("1", "0"))));
  // Each segment has its own move and draw. Three vertices give two segments, and flag 1 adds a
  // third one from (10, 10) back to the first vertex.
  EXPECT_EQ(Types(closed), "11 10 11 10 11 10 ");
  EXPECT_EQ(float(closed.back().x), 0.0f);
  EXPECT_EQ(float(closed.back().y), 0.0f);
  std::vector<PathRecord> open = Geometry(Parse(DxfText(polyline("0", "5"))));
  ASSERT_EQ(Types(open), "11 10 11 10 ");
  EXPECT_EQ(float(open[0].x), 5.0f);  // shifted by the header's offset
  EXPECT_EQ(float(open[3].x), 15.0f);
  // Flag 8 marks a 3D polyline. Its header offset of 5 is not added, so the first vertex stays at
  // 0.
  std::vector<PathRecord> unshifted = Geometry(Parse(DxfText(polyline("8", "5"))));
  EXPECT_EQ(float(unshifted[0].x), 0.0f);
}

TEST_F(DxfReaderTest, ArcAcrossZeroSweepsForward) {
  std::vector<PathRecord> g = Geometry(Parse(DxfText(Entities(
      {{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "2"}, {"50", "350"}, {"51", "10"}}))));
  // The end angle is smaller than the start angle: 10 - 350 = -340 degrees, and a full turn added
  // gives the sweep of 20 degrees, about 0.349 in radians.
  ASSERT_EQ(Types(g), "11 13 ");
  EXPECT_NEAR(float(g[1].z), 20 * std::numbers::pi / 180, 1e-5);
}

// Block B has its base point at the origin and holds a circle of radius 5 and a point at (10, 0).
// It stops at ENDSEC without EOF, so that an ENTITIES section can follow.
Groups BlockWithCircle() {
  return {{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "B"},      {"10", "0"},
          {"20", "0"},      {"0", "CIRCLE"}, {"10", "0"},    {"20", "0"},     {"40", "5"},
          {"0", "POINT"},   {"10", "10"},    {"20", "0"},    {"0", "ENDBLK"}, {"0", "ENDSEC"}};
}

// Places block B at (100, 0) with the x scale in group 41, the y scale in 42 and the rotation in
// degrees in 50. The block comes first because an INSERT of a name not yet known yields only a
// flag.
Groups WithInsert(const std::string& sx, const std::string& sy, const std::string& rotation) {
  Groups g = BlockWithCircle();
  Groups body = Entities({{"0", "INSERT"},
                          {"2", "B"},
                          {"10", "100"},
                          {"20", "0"},
                          {"41", sx},
                          {"42", sy},
                          {"50", rotation}});
  g.insert(g.end(), body.begin(), body.end());
  return g;
}

TEST_F(DxfReaderTest, InsertScalesCirclesIntoEllipses) {
  // Equal scales keep the circle an arc: its radius becomes 5 * 2 = 10.
  std::vector<PathRecord> even = Geometry(Parse(DxfText(WithInsert("2", "2", "0"))));
  ASSERT_GE(even.size(), 2u);
  EXPECT_EQ(even[1].type, kPathArc);
  EXPECT_EQ(float(even[1].x), 10.0f);
  // Unequal scales need two records, first the radii, 5 * 2 = 10 and 5 * 3 = 15, and then the arc,
  // which starts at 0 and sweeps a full turn in the negative direction.
  std::vector<PathRecord> uneven = Geometry(Parse(DxfText(WithInsert("2", "3", "0"))));
  ASSERT_GE(uneven.size(), 3u);
  EXPECT_EQ(uneven[1].type, kPathEllipseRadii);
  EXPECT_EQ(float(uneven[1].x), 10.0f);
  EXPECT_EQ(float(uneven[1].y), 15.0f);
  EXPECT_EQ(uneven[2].type, kPathEllipseArc);
  EXPECT_EQ(float(uneven[2].x), 0.0f);
  EXPECT_EQ(float(uneven[2].y), -6.2831855f);
}

TEST_F(DxfReaderTest, InsertRotatesAboutTheInsertionPoint) {
  std::vector<PathRecord> g = Geometry(Parse(DxfText(WithInsert("1", "1", "90"))));
  // The block's point (10, 0) ends at (100, 10).
  ASSERT_EQ(g.size(), 4u);
  // Records 0 and 1 are the circle, 2 and 3 the point. A turn of 90 degrees takes (10, 0) to (0,
  // 10), and the insertion point (100, 0) is added after that. The tolerance absorbs the cosine of
  // 90 degrees, which is not exactly 0 in floating point.
  EXPECT_NEAR(float(g[3].x), 100.0, 1e-4);
  EXPECT_NEAR(float(g[3].y), 10.0, 1e-4);
}

TEST_F(DxfReaderTest, InsertBeforeItsBlockAndDroppedEntitiesGiveNothing) {
  // No block called LATER is defined in this drawing, and group 67 = 1 puts the line in paper
  // space. Neither is an error: the result stays kDxfOk, and only the unknown block sets a flag.
  Groups g = Entities({{"0", "INSERT"},
                       {"2", "LATER"},
                       {"10", "1"},
                       {"20", "1"},
                       {"0", "LINE"},
                       {"67", "1"},
                       {"10", "0"},
                       {"20", "0"},
                       {"11", "1"},
                       {"21", "1"}});
  Parsed p = Parse(DxfText(g));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_TRUE(p.flags & kDxfUnknownBlock);
  EXPECT_TRUE(Geometry(p).empty());
}

TEST_F(DxfReaderTest, SelfInsertAndCopyExplosionAreRefused) {
  // Block A inserts itself; block B doubles A's content many times over.
  Groups g = {{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "A"},     {"0", "LINE"},
              {"10", "0"},      {"20", "0"},     {"11", "1"},    {"21", "0"},    {"0", "INSERT"},
              {"2", "A"},       {"10", "5"},     {"20", "5"},    {"0", "ENDBLK"}};
  std::string prev = "A";
  // Each level inserts the one before it twice, so L29 stands for 2^30 copies of A. The ENTITIES
  // section inserts only A, so the chain is defined but never placed; a reader that unfolded
  // blocks at their definition would have about a billion copies to make.
  for (int level = 0; level < 30; ++level) {
    std::string name = "L" + std::to_string(level);
    g.insert(g.end(), {{"0", "BLOCK"},
                       {"2", name},
                       {"0", "INSERT"},
                       {"2", prev},
                       {"10", "0"},
                       {"20", "0"},
                       {"0", "INSERT"},
                       {"2", prev},
                       {"10", "1"},
                       {"20", "0"},
                       {"0", "ENDBLK"}});
    prev = name;
  }
  g.push_back({"0", "ENDSEC"});
  g.insert(g.end(), {{"0", "SECTION"},
                     {"2", "ENTITIES"},
                     {"0", "INSERT"},
                     {"2", "A"},
                     {"10", "0"},
                     {"20", "0"},
                     {"0", "ENDSEC"},
                     {"0", "EOF"}});
  Parsed p = Parse(DxfText(g));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_TRUE(p.flags & kDxfInsertRefused);
  // Only A's own line remains. The insert of A inside A is refused with the flag, while the
  // content around it is still read.
  EXPECT_EQ(Types(Geometry(p)), "11 10 ");
}

// Block B0 holds four lines; blocks B1 to B<levels> each insert the one
// below twice; the ENTITIES section inserts the top block `inserts` times.
Groups NestedInserts(int levels, int inserts) {
  Groups g = {{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "B0"}};
  for (int i = 0; i < 4; ++i)
    g.insert(g.end(), {{"0", "LINE"},
                       {"10", std::to_string(i)},
                       {"20", "0"},
                       {"11", std::to_string(i)},
                       {"21", "1"}});
  g.push_back({"0", "ENDBLK"});
  for (int level = 1; level <= levels; ++level) {
    const std::string below = "B" + std::to_string(level - 1);
    // The second copy is moved up by 2^level, which clears the first one. B0 covers y from 0 to 1,
    // B1 adds a copy at 2 and so reaches 3, and B2 adds its copy at 4. One insert of the top block
    // stands for 4 * 2^levels lines.
    g.insert(g.end(), {{"0", "BLOCK"},
                       {"2", "B" + std::to_string(level)},
                       {"0", "INSERT"},
                       {"2", below},
                       {"10", "0"},
                       {"20", "0"},
                       {"0", "INSERT"},
                       {"2", below},
                       {"10", "0"},
                       {"20", std::to_string(1 << level)},
                       {"0", "ENDBLK"}});
  }
  g.push_back({"0", "ENDSEC"});
  Groups body;
  for (int i = 0; i < inserts; ++i)
    body.insert(body.end(), {{"0", "INSERT"},
                             {"2", "B" + std::to_string(levels)},
                             {"10", std::to_string(100 * i)},
                             {"20", "0"}});
  Groups entities = Entities(body);
  g.insert(g.end(), entities.begin(), entities.end());
  return g;
}

TEST_F(DxfReaderTest, InsertAmplificationStopsAtTheRecordLimitWithTheFlagAndAMessage) {
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  // An empty message would be found in any box text, and the last check of this test would then
  // prove nothing.
  ASSERT_FALSE(GetMessageText(4243, -39).empty());
  test::MessageBoxCapture boxes;
  // One insert of B16 stands for 4 * 65536 = 262144 lines, or 524288 records with a move and a
  // draw each. 300 inserts would make more than 157 million.
  Parsed p = Parse(DxfText(NestedInserts(16, 300)));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_TRUE(p.flags & kDxfInsertRefused);
  // The lower bound shows that the expansion ran on towards the limit and did not stop at the
  // first insert. The upper one leaves 1000 records of room for what is written before the stop
  // takes hold.
  EXPECT_GT(p.records.size(), kDxfInsertRecordLimit / 2);
  EXPECT_LE(p.records.size(), kDxfInsertRecordLimit + 1000);
  // One box for the whole drawing, although it holds 300 inserts.
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_NE(boxes.texts()[0].find(GetMessageText(4243, -39)), std::string::npos);
}

TEST_F(DxfReaderTest, NestedInsertsBelowTheLimitReadInFull) {
  test::MessageBoxCapture boxes;
  Parsed p = Parse(DxfText(NestedInserts(3, 2)));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_FALSE(p.flags & kDxfInsertRefused);
  // 4 lines doubled on three levels, inserted twice: a move and a draw each.
  EXPECT_EQ(Geometry(p).size(), 4u * 8 * 2 * 2);
  EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(DxfReaderTest, EscEndsALongInsertExpansion) {
  // Counts the records and drops them, so no output file is involved. Both functions report
  // success, which leaves Esc as the reason for the reading to stop.
  struct Counter final : DxfOutput {
    std::size_t records = 0;
    bool writePathRecords(const PathRecord*, std::size_t count) override {
      records += count;
      return true;
    }
    bool writeTextRecord(const DxfTextRecord&) override { return true; }
  } out;
  // Answers yes the first time it is asked, so the reading should end at its first poll.
  // Unstopped, the five inserts would give 5 * 4 * 4096 * 2 = 163840 records.
  ScopedEscAbortCheck esc{[] { return true; }};
  DxfReader reader(out);
  // Fed group by group, so that only the expansion itself asks.
  for (const auto& [code, value] : NestedInserts(12, 5)) {
    // The result of DxfParseReal is ignored, since values such as SECTION or a block name are not
    // numbers; the text is handed to the reader along with the number in every case.
    float number = 0;
    bool outOfRange = false;
    DxfParseReal(value, number, outOfRange);
    reader.group(static_cast<std::int16_t>(std::stoi(code)), value, number);
    if (reader.ended()) break;
  }
  reader.finish();
  EXPECT_EQ(reader.result, kDxfStopped);
  EXPECT_LE(out.records, kDxfEscPollRecords + 1000);
}

TEST_F(DxfReaderTest, DrawingOfOnlySkippedKindsSaysWhichAndHowMany) {
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  ASSERT_FALSE(GetMessageText(4243, -39).empty());
  const Groups lwpolyline = {{"0", "LWPOLYLINE"}, {"90", "2"}, {"10", "0"},
                             {"20", "0"},         {"10", "5"}, {"20", "5"}};
  Groups body;
  for (int i = 0; i < 3; ++i) body.insert(body.end(), lwpolyline.begin(), lwpolyline.end());
  body.insert(body.end(), {{"0", "SPLINE"}, {"70", "8"}});
  {
    test::MessageBoxCapture boxes;
    Parsed only = Parse(DxfText(Entities(body)));
    // Nothing in the drawing could be read, so the result differs from kDxfOk, and the kinds are
    // listed with how often each occurred.
    EXPECT_EQ(only.result, kDxfOnlySkipped);
    EXPECT_TRUE(only.flags & kDxfSkippedKinds);
    ASSERT_EQ(only.skipped.size(), 2u);
    EXPECT_EQ(only.skipped[0].name, "LWPOLYLINE");
    EXPECT_EQ(only.skipped[0].count, 3u);
    EXPECT_EQ(only.skipped[1].name, "SPLINE");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find(GetMessageText(4241, -39) + "\r\nLWPOLYLINE: 3\r\nSPLINE: 1"),
              std::string::npos)
        << boxes.texts()[0];
  }
  {
    // Beside readable entities the skipped ones are counted, and the
    // drawing imported without them says which kinds and how many.
    test::MessageBoxCapture boxes;
    // The line is added behind the same skipped entities. One readable entity is enough to bring
    // the result back to kDxfOk, while the flag and the box remain.
    body.insert(body.end(), kLine.begin(), kLine.end());
    Parsed mixed = Parse(DxfText(Entities(body)));
    EXPECT_EQ(mixed.result, kDxfOk);
    EXPECT_TRUE(mixed.flags & kDxfSkippedKinds);
    EXPECT_EQ(Types(Geometry(mixed)), "11 10 ");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("LWPOLYLINE: 3\r\nSPLINE: 1"), std::string::npos)
        << boxes.texts()[0];
  }
}

TEST_F(DxfReaderTest, TablesAndObjectsAroundTheEntitiesAreNoSkippedKinds) {
  // VPORT and DICTIONARY begin with group 0 just as entities do. Only the section they stand in
  // tells them apart, so kinds must not be counted outside of the entities.
  Groups g = {{"0", "SECTION"}, {"2", "TABLES"},  {"0", "TABLE"},  {"2", "VPORT"},
              {"0", "VPORT"},   {"2", "*ACTIVE"}, {"0", "ENDTAB"}, {"0", "ENDSEC"},
              {"0", "SECTION"}, {"2", "ENTITIES"}};
  g.insert(g.end(), kLine.begin(), kLine.end());
  g.insert(g.end(), {{"0", "ENDSEC"},
                     {"0", "SECTION"},
                     {"2", "OBJECTS"},
                     {"0", "DICTIONARY"},
                     {"0", "ENDSEC"},
                     {"0", "EOF"}});
  Parsed p = Parse(DxfText(g));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_FALSE(p.flags & kDxfSkippedKinds);
  EXPECT_TRUE(p.skipped.empty());

  // Kinds beyond the named ones are counted together.
  Groups many;
  // Each kind occurs once, so the entry "..." has to count the 12 kinds less the ones listed by
  // name.
  for (int i = 0; i < 12; ++i) many.push_back({"0", "KIND" + std::to_string(i)});
  Parsed q = Parse(DxfText(Entities(many)));
  ASSERT_EQ(q.skipped.size(), kDxfSkippedKindNames + 1);
  EXPECT_EQ(q.skipped.back().name, "...");
  EXPECT_EQ(q.skipped.back().count, 12u - kDxfSkippedKindNames);
}

TEST_F(DxfReaderTest, CodeValuesBeyondTheIntRangeAreReadWithoutOverflow) {
  // 3e38 still fits a float but lies far outside the range of an int, and C++ leaves such a
  // conversion undefined. Both signs are tried, in flags as well as in text alignment codes, and
  // the drawing must still be read with its text. A value beyond the float range, such as 1e40, is
  // a bad group instead.
  Groups g = {{"0", "SECTION"}, {"2", "TABLES"}, {"0", "LTYPE"}, {"2", "DASH"},
              {"73", "3e38"},   {"0", "ENDTAB"}, {"0", "ENDSEC"}};
  Groups body = Entities({{"0", "POLYLINE"},
                          {"70", "-3e38"},
                          {"0", "VERTEX"},
                          {"10", "0"},
                          {"20", "0"},
                          {"0", "VERTEX"},
                          {"10", "1"},
                          {"20", "0"},
                          {"0", "SEQEND"},
                          {"0", "TEXT"},
                          {"1", "a"},
                          {"72", "3e38"},
                          {"73", "-3e38"}});
  g.insert(g.end(), body.begin(), body.end());
  Parsed p = Parse(DxfText(g));
  EXPECT_EQ(p.result, kDxfOk);
  EXPECT_EQ(p.texts.size(), 1u);
}

TEST_F(DxfReaderTest, BadGroupsEndTheReadingWithAStatus) {
  // The three cases are a group code that is no integer, a number too large for a float, and a
  // binary DXF. The length 22 is given for the binary header because it ends in a zero byte, which
  // a plain C string would lose.
  struct Case {
    std::string text;
    std::uint8_t result;
  } cases[] = {
      {DxfText(Entities({{"0", "LINE"}, {"ten", "1"}})), kDxfBadGroup},
      {DxfText(Entities({{"0", "LINE"}, {"10", "1e40"}})), kDxfBadGroup},
      {std::string("AutoCAD Binary DXF\r\n\x1a\x00", 22) + std::string(40, '\x07'), kDxfBadGroup},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text).result, c.result);

  std::vector<PathRecord> g = Geometry(Parse(
      DxfText(Entities({{"0", "POINT"}, {"10", "1.5E+01"}, {"20", "-2.5e-1"}, {"30", "nan"}}))));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(float(g[1].x), 15.0f);
  EXPECT_EQ(float(g[1].y), -0.25f);
  EXPECT_EQ(float(g[1].z), 0.0f);  // not a number: read as 0
}

TEST_F(DxfReaderTest, MissingFileCannotBeRead) {
  // Neither variable has a value yet, so ParseDxf must set result even when it cannot open the
  // input. The list of skipped kinds is optional and left out here.
  std::uint8_t flags, result;
  ParseDxf("none.dxf", "VekAR3.TMP", "VekAR2.TMP", "Linetype.TMP", flags, result);
  EXPECT_EQ(result, kDxfCannotRead);
}

TEST_F(DxfReaderTest, EscRemovesThePathAndTextOutputs) {
  Parsed p;
  {
    // The Esc check lives only in this inner block, so it covers the reading and not the checks
    // behind it.
    ScopedEscAbortCheck esc{[] { return true; }};
    p = Parse(DxfText(Entities(kLine)));
  }
  EXPECT_EQ(p.result, kDxfStopped);
  EXPECT_FALSE(p.pathFileExists);
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
  EXPECT_TRUE(std::filesystem::exists("Linetype.TMP"));
}

// A clock that moves on 10 ms each time it is read.
class TickingClock final : public HostClock {
 public:
  // The time is moved before it is returned, so the first reading gives 10, and an interval of 50
  // ms takes five readings.
  std::uint64_t NowMs() override { return now_ += 10; }
  // A negative time counts as 0; cast to the unsigned type it would become a huge jump.
  void SleepMs(int ms) override { now_ += static_cast<std::uint64_t>(std::max(ms, 0)); }

 private:
  std::uint64_t now_ = 0;
};

// Asking for Esc pumps the window's messages: the reading asks at the first
// group and then at most every 50 ms, not at every group, and a yes still
// stops it.
TEST_F(DxfReaderTest, EscIsAskedOnTheClockAndStopsTheReading) {
  Groups lines;
  for (int i = 0; i < 2000; ++i) lines.insert(lines.end(), kLine.begin(), kLine.end());
  const Groups all = Entities(lines);
  const std::string text = DxfText(all);
  TickingClock clock;
  HostSetClock(&clock);
  // Static, so that the lambdas can count in it without a capture. It is set back to 0 before each
  // of the two runs.
  static int Asked;
  Asked = 0;
  Parsed quiet;
  {
    ScopedEscAbortCheck esc{[] { return ++Asked > 1000000; }};
    quiet = Parse(text);
  }
  EXPECT_EQ(quiet.result, kDxfOk);
  EXPECT_GT(Asked, 1);
  // 2000 lines of 6 groups and the 4 of the frame make 12004 groups, so fewer than 300 questions
  // are allowed. If the clock were read at every group, 50 ms would pass every 5 groups and give
  // about 2400 questions, so the bound also limits how often the clock itself is read.
  EXPECT_LT(Asked, static_cast<int>(all.size()) / 40);
  Asked = 0;
  Parsed stopped;
  {
    // Says yes at the fourth question only. That the count is still 4 afterwards shows that
    // nothing asks again once the answer was yes.
    ScopedEscAbortCheck esc{[] { return ++Asked == 4; }};
    stopped = Parse(text);
  }
  // The clock is a local variable and must be taken out before it goes out of scope. The checks
  // since it was set are EXPECTs, which do not leave the function, so this line is reached even
  // when one fails.
  HostSetClock(nullptr);
  EXPECT_EQ(Asked, 4);
  EXPECT_EQ(stopped.result, kDxfStopped);
}

// The code page stands in the header and the style in a table, both ahead of the TEXT entity that
// depends on them. Group 7 of the text refers to the style by its name.
Groups TextDrawing(const std::string& style, const std::string& text, const std::string& page) {
  return {
      {"0", "SECTION"},  {"2", "HEADER"}, {"9", "$DWGCODEPAGE"}, {"3", page},     {"0", "ENDSEC"},
      {"0", "SECTION"},  {"2", "TABLES"}, {"0", "TABLE"},        {"2", "STYLE"},  {"0", "STYLE"},
      {"2", style},      {"3", "txt"},    {"0", "ENDTAB"},       {"0", "ENDSEC"}, {"0", "SECTION"},
      {"2", "ENTITIES"}, {"0", "TEXT"},   {"10", "3"},           {"20", "4"},     {"40", "2.5"},
      {"1", text},       {"7", style},    {"72", "4"},           {"0", "ENDSEC"}, {"0", "EOF"}};
}

TEST_F(DxfReaderTest, TextRecordsCarryPositionFontAndConvertedText) {
  Parsed p = Parse(DxfText(TextDrawing("ROMANS", "a\xE4", "ANSI_1252")));
  ASSERT_EQ(p.texts.size(), 1u);
  const DxfTextRecord& t = p.texts[0];
  EXPECT_EQ(float(t.x), 3.0f);
  EXPECT_EQ(float(t.y), 4.0f);
  // The font is the name of the style, not the "txt" from the style's group 3.
  EXPECT_EQ(t.font.str(), "ROMANS");
  EXPECT_EQ(float(t.height), 2.5f);
  EXPECT_EQ(float(t.widthFactor), 1.0f);
  EXPECT_EQ(t.alignment, 26 + 64);  // 72 = 4 is taken as centred
  // The text is taken by its stored length. The letter a with two dots is E4 in code page 1252 and
  // 84 in 850: a drawing marked ANSI_1252 turns E4 into 84, and the one marked dos850 below turns
  // 84 into E4.
  EXPECT_EQ(std::string(t.text, t.textLen), "a\x84");

  Parsed dos = Parse(DxfText(TextDrawing("ROMANS", "\x84", "dos850")));
  ASSERT_EQ(dos.texts.size(), 1u);
  EXPECT_EQ(static_cast<std::uint8_t>(dos.texts[0].text[0]), 0xE4);

  // A style name that is a path is not used as a font file name.
  Parsed path = Parse(DxfText(TextDrawing("../../etc/x", "a", "ANSI_1252")));
  ASSERT_EQ(path.texts.size(), 1u);
  EXPECT_EQ(path.texts[0].font.str(), "");

  Parsed empty = Parse(DxfText(TextDrawing("ROMANS", "", "ANSI_1252")));
  EXPECT_TRUE(empty.texts.empty());
}

TEST_F(DxfReaderTest, VersionOfTheFileIsReported) {
  struct Case {
    std::string version;
    bool box;
    std::string text;
  } cases[] = {{"AC1009", false, "AC1009"},
               {"AC1015", true, "AC1015"},
               {"AC1012", true, "AC1012 Ver. 13 (R13 DXF)"}};
  for (const Case& c : cases) {
    test::writeFileBytes("v.dxf", DxfText({{"0", "SECTION"},
                                           {"2", "HEADER"},
                                           {"9", "$ACADVER"},
                                           {"1", c.version},
                                           {"0", "ENDSEC"},
                                           {"0", "EOF"}}));
    // The kind of line end is found first and passed in. A drawing with nothing but a header is
    // enough for the version to be found.
    DxfVersionInfo info = DxfCheckVersion("v.dxf", DetectLineEndings("v.dxf"));
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.showBox, c.box) << c.version;
    EXPECT_EQ(info.text, c.text);
  }
}

// The number of a plain decimal as the reader defines it: the digits
// summed in doubles, divided by the power of ten of the fraction (beyond
// 1e22, which is no exact double, multiplied by its inverse).
float SummedInDoubles(const std::string& text) {
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++i;
  double m = 0;
  int fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    // Beyond 2^53 this step rounds, and the reader has to round alike: 9007199254740993 comes out
    // as 9007199254740992.
    m = m * 10 + (text[i] - '0');
    if (point) ++fraction;
  }
  const double v = fraction > 22 ? m * std::pow(10.0, -fraction) : m / std::pow(10.0, fraction);
  // The sign is applied last, so "-0" gives a negative zero and not a plain one.
  return static_cast<float>(negative ? -v : v);
}

// Summed as an integer while that is exact, eight digits at a time, with or
// without an exponent of 0: always the bits of the sum in doubles, also for
// the 16 and 17 digit values that drawing programs write.
TEST(DxfNumbersTest, PlainDecimalsAreTheirDigitsSummedInDoubles) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+12",
                                    "391.7519460407877",
                                    "-176.167235",
                                    "0.69819186615389770",
                                    "9007199254740993",
                                    "900719925474099.3",
                                    "9007199254740993.123",
                                    "1.",
                                    ".5",
                                    "-.0000000000000000000125",
                                    "12345678901234567890",
                                    "00000000000000000000000001.5"};
  // The seed is fixed and the standard defines the generator's sequence, so every run tests the
  // same texts.
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    std::string t = std::to_string(random() % 1000000000000000000ull);
    if (random() % 3 == 0) t += std::to_string(random() % 100000);
    // The point may land anywhere, also before the first digit or behind the last. The minus goes
    // in afterwards, so it always stands in front.
    t.insert(random() % (t.size() + 1), ".");
    if (random() % 2) t.insert(0, "-");
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const float want = SummedInDoubles(t);
    // The start values differ from the expected ones: range begins as true and has to be cleared
    // by the parser.
    float a = 1, b = 1;
    bool range = true;
    ASSERT_TRUE(DxfParseReal(t, a, range)) << t;
    EXPECT_FALSE(range);
    ASSERT_TRUE(DxfParseReal(t + "e0", b, range)) << t;
    // Bits are compared because == would take 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&a, &want, sizeof a), 0) << t;
    EXPECT_EQ(std::memcmp(&b, &want, sizeof b), 0) << t;
  }
}

}  // namespace
}  // namespace pelo
