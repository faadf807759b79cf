/*
 * Feeds hand-built text and binary STL bytes to ImportStl and checks what comes back: the triangle
 * file, the bounding box, the title and the global OperationState. The fixture's read stores the
 * bytes as part.stl, runs the import and reads the triangle file back, so such a case states
 * little more than its input and the corners it expects. Tests of refused files call ImportStl
 * themselves, because they also need the damage text. The remaining tests exercise the corner
 * parser, the block-wise triangle writer and the scaling of a finished triangle file.
 */
#include "relief/stl_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::TempProgramFolder;
using test::writeFileBytes;

struct Corner {
  float x, y, z;
};
using Triangle = std::vector<Corner>;

// A triangle takes three records of 13 bytes, three floats after a type byte, hence the step of
// 39. An incomplete group at the end of the file is dropped.
std::vector<Triangle> ReadTriangles(const std::string& name) {
  const std::string bytes = readFileBytes(name);
  std::vector<Triangle> result;
  for (std::size_t at = 0; at + 39 <= bytes.size(); at += 39) {
    Triangle t;
    for (int k = 0; k < 3; ++k) {
      PathRecord r;
      // Records of 13 bytes do not fall on float boundaries, so they are copied into a local
      // before their fields are read.
      std::memcpy(&r, bytes.data() + at + 13 * k, 13);
      EXPECT_EQ(r.type, kPathDraw3D);
      t.push_back({r.x, r.y, r.z});
    }
    result.push_back(t);
  }
  return result;
}

// Lays out 80 header bytes, the count and 50 bytes per facet: 12 floats and 2 filler bytes. The
// count is passed separately, so a test can announce more facets than it supplies. A longer header
// is cut at 80 bytes, and a facet with fewer than nine floats is filled up with zeros. Numbers go
// out in host byte order, which fits STL on a little-endian machine.
std::string BinaryStl(const std::string& header, std::uint32_t count,
                      const std::vector<std::vector<float>>& facets) {
  std::string bytes(80, '\0');
  std::memcpy(bytes.data(), header.data(), std::min<std::size_t>(header.size(), 80));
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& f : facets) {
    float v[12] = {};  // the normal stays 0
    for (std::size_t i = 0; i < 9 && i < f.size(); ++i) v[3 + i] = f[i];
    bytes.append(reinterpret_cast<const char*>(v), sizeof v);
    bytes.append(2, '\0');
  }
  return bytes;
}

struct StlReaderTest : ::testing::Test {
  // Declared first, so it is set up before the other members and torn down after them.
  TempProgramFolder folder;
  test::ServiceRecorder services;
  PathBounds box{};
  std::string title;

  std::vector<Triangle> read(const std::string& bytes) {
    writeFileBytes("part.stl", bytes);
    ImportStl("part.stl", "VekAR2.TMP", box, title);
    return ReadTriangles("VekAR2.TMP");
  }
};

TEST_F(StlReaderTest, AsciiNeedsAFacetLineAfterSolid) {
  const auto t = read(
      "solid part\n  facet normal 0 0 1\n   outer loop\n    vertex 0 0 1\n"
      "    vertex 2 0 1\n    vertex 0 3 1\n   endloop\n  endfacet\nendsolid part\n");
  EXPECT_EQ(OperationState, 0);
  EXPECT_EQ(title, "STL - ASCII solid part");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][1].x, 2.0f);
  EXPECT_EQ(t[0][2].y, 3.0f);
  // The unary plus hands the macro a copied value, so it does not bind a reference to a field of
  // the box.
  EXPECT_EQ(+box.min.x, 0.0f);
  EXPECT_EQ(+box.max.y, 3.0f);
  EXPECT_EQ(+box.min.z, 1.0f);
  EXPECT_EQ(+box.max.z, 1.0f);
}

TEST_F(StlReaderTest, BinaryWhoseHeaderSaysSolidIsStillBinary) {
  // The line after the first word is no facet line, so "solid" alone must not turn this into a
  // text file.
  const auto t = read(BinaryStl("solid but binary\n\x01\x02", 1, {{0, 0, 0, 1, 0, 0, 0, 1, 5}}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][2].z, 5.0f);
  EXPECT_EQ(title.rfind("STL - Bin\xE4r 1 Faces solid but binary", 0), 0u);
}

TEST_F(StlReaderTest, BinaryTitleNamesTheCountAndTheHeaderUpToItsZeroByte) {
  std::string header = "cube";
  // Appended as a single character, because a literal with a zero inside would end there when
  // converted to a string.
  header += '\0';
  header += "junk";
  read(BinaryStl(header, 12, {}));
  EXPECT_EQ(title, "STL - Bin\xE4r 12 Faces cube");
  // The count is only shown: no whole facet, no triangle, the box untouched.
  EXPECT_EQ(+box.min.x, 100000.0f);
  EXPECT_EQ(+box.max.z, -1000000.0f);
}

// Files that hold no mesh are refused as damaged, with the reason and no
// box; the others keep what they hold.
TEST_F(StlReaderTest, FilesWithoutAMeshAreRefusedAsDamaged) {
  const float huge = 1e38f, nan = std::numeric_limits<float>::quiet_NaN();
  std::string garbage(8192, '\0');
  // The pattern gives bytes 80 to 83 the values 9B C0 E5 0A, read as a count of 182829211 facets,
  // far more than 8192 bytes can hold.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
  // Two whole facets and 49 bytes of a third: 84 + 2 * 50 + 49 = 233 bytes, one short of the 234
  // that three facets need.
  std::string cut = BinaryStl("x", 3, {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 1, 1, 2, 1, 1, 1, 2, 1}});
  cut.append(49, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "zu kurz f\xFCr ein STL"},
      {"garbage", garbage, "Dreiecke angegeben"},
      {"cut", cut, "3 Dreiecke angegeben, 233 Bytes vorhanden"},
      {"count without facets", BinaryStl("cube", 12, {}), "12 Dreiecke angegeben"},
      {"no facet", BinaryStl("x", 0, {}), "keine Facette"},
      {"text without a whole facet",
       "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n",
       "keine vollst\xE4ndige Facette"},
      {"no usable corner", BinaryStl("x", 2, {{nan, 0, 0, 1, 0, 0, 0, 1, 0}, {huge, 0, 0}}),
       "Facette 1: Koordinate ohne Zahlenwert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes("part.stl", c.bytes);
    std::string damage;
    ImportStl("part.stl", "VekAR2.TMP", box, title, &damage);
    EXPECT_EQ(OperationState, kStlDamaged);
    EXPECT_NE(damage.find(c.reason), std::string::npos) << damage;
    // The fixture starts the box at zero, so 100000 is the importer's own starting value, which no
    // corner has lowered.
    EXPECT_EQ(+box.min.x, 100000.0f);
  }
  // The literal is split because a hex escape takes in as many hex digits as follow, and the "d"
  // of "digt" would be one of them.
  EXPECT_EQ(StlDamagedMessage("x"),
            "Die STL-Datei ist besch\xE4"
            "digt (x). Es wurde nichts gelesen.");
}

TEST(StlCornerTest, NumbersAreRunsOfNumberCharacters) {
  struct Case {
    const char* text;
    float x, y, z;
  } cases[] = {
      {" 1.5e1 -2 .25", 15, -2, 0.25f},
      {"+3 4 5", 3, 4, 5},
      {"1,2,3", 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting at 9 tells a value that was written from one left alone.
    float x = 9, y = 9, z = 9;
    EXPECT_TRUE(StlParseCorner(c.text, x, y, z));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(z, c.z);
  }
  // A corner with a number that is none, or too few, is no corner.
  for (const char* text : {"1 x-y 7", "", "nan 0 0", "0 inf 0", "1 2", "1e999 0 0"}) {
    SCOPED_TRACE(text);
    float x = 9, y = 9, z = 9;
    EXPECT_FALSE(StlParseCorner(text, x, y, z));
    // On failure x ends as 0 even where it was readable, as in "1 2". The text "1e999" has the
    // form of a number but overflows a float.
    EXPECT_EQ(x, 0);
  }
}

TEST_F(StlReaderTest, AFacetWithFourVerticesGivesOneTriangleOfTheFirstThree) {
  const auto t = read(
      "SOLID\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVERTEX 0 1 0\n"
      "VERTEX 9 9 9\nENDLOOP\nENDFACET\nENDSOLID\n");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][2].y, 1.0f);
  // The fourth vertex must stay out of the box as well, or the maximum would be 9.
  EXPECT_EQ(+box.max.x, 1.0f);
}

// One facet with a NaN, infinite or absurd coordinate (binary or text)
// damages the whole file: it is refused, naming the facet, with no box.
TEST_F(StlReaderTest, AFacetWithACoordinateThatIsNoNumberRefusesTheFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NaN", BinaryStl("m", 2, {{0, 0, 0, 4, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, nan, 0, 1, 0}})},
      {"infinity",
       BinaryStl("m", 2, {{0, 0, 0, 4, 0, 0, 0, 1, 0}, {0, 0, 0, -inf, 0, 0, 0, 1, 0}})},
      {"1e30", BinaryStl("m", 2, {{0, 0, 0, 4, 0, 0, 0, 1, 0}, {0, 0, 0, 1e30f, 0, 0, 0, 1, 0}})},
      {"2e7", BinaryStl("m", 2, {{0, 0, 0, 4, 0, 0, 0, 1, 0}, {0, 0, 0, 2e7f, 0, 0, 0, 1, 0}})},
      {"ASCII nan",
       "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 4 0 0\n"
       "   vertex 0 1 0\n  endloop\n endfacet\n facet normal 0 0 1\n  outer loop\n"
       "   vertex nan 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n endfacet\nendsolid\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes("part.stl", c.bytes);
    std::string damage;
    ImportStl("part.stl", "VekAR2.TMP", box, title, &damage);
    EXPECT_EQ(OperationState, kStlDamaged);
    // Searching from the end with position 0 tests for a prefix. Facets are numbered from 1. The
    // first facet is good in these cases and would lower min.x to 0, so the check below shows that
    // nothing of it reached the box.
    EXPECT_EQ(damage.rfind("Facette 2: ", 0), 0u) << damage;
    EXPECT_EQ(+box.min.x, 100000.0f);
  }
}

TEST_F(StlReaderTest, EscStopsTheReadingWithState1) {
  services.escAfterCalls = 0;
  read(BinaryStl("m", 1, {{0, 0, 0, 1, 0, 0, 0, 1, 0}}));
  EXPECT_EQ(OperationState, 1);
}

TEST_F(StlReaderTest, AMissingFileLeavesAnEmptyTriangleFileAndAnIoCode) {
  // Called directly, since read would create the input file first.
  ImportStl("none.stl", "VekAR2.TMP", box, title);
  EXPECT_GE(OperationState, 1001);
  EXPECT_TRUE(title.empty());
  EXPECT_TRUE(readFileBytes("VekAR2.TMP").empty());
}

TEST_F(StlReaderTest, TwentyFiveThousandTrianglesAreWrittenInThreePieces) {
  std::vector<std::vector<float>> facets(25000);
  for (std::size_t i = 0; i < facets.size(); ++i) {
    const float x = static_cast<float>(i);
    facets[i] = {x, 0, 0, x + 1, 0, 0, x, 1, 1};
  }
  const auto t = read(BinaryStl("big", 25000, facets));
  EXPECT_EQ(readFileBytes("VekAR2.TMP").size(), 975000u);
  ASSERT_EQ(t.size(), 25000u);
  EXPECT_EQ(t[24999][1].x, 25000.0f);

  // The file size cannot show how the output was divided, so the writer is driven by itself. The
  // final flush has to come before the close and before pieces is compared, because it writes the
  // last 5000 triangles: 25000 = 2 * 10000 + 5000.
  FileRec out;
  SysAssign(out, "pieces.tmp");
  RewriteQuiet(out, kStlTriangleBytes);
  StlTriangleWriter writer(out);
  const PathRecord corners[3] = {};
  for (int i = 0; i < 25000; ++i) writer.add(corners);
  writer.flush();
  CloseQuiet(out);
  EXPECT_EQ(writer.pieces(), (std::vector<int>{10000, 10000, 5000}));
  EXPECT_EQ(readFileBytes("pieces.tmp").size(), 975000u);
}

TEST_F(StlReaderTest, ScaleElementFileScalesEveryCoordinate) {
  read(BinaryStl("m", 1, {{0, 0, 0, 20000, 0, 0, 0, 10, -4}}));
  ScaleElementFile("VekAR2.TMP", 0.05f);
  const auto t = ReadTriangles("VekAR2.TMP");
  ASSERT_EQ(t.size(), 1u);
  // Exact comparison works here: 20000 * 0.05f differs from 1000 by far less than the spacing of
  // floats there and rounds to it.
  EXPECT_EQ(t[0][1].x, 1000.0f);
  EXPECT_EQ(t[0][2].y, 0.5f);
  EXPECT_EQ(t[0][2].z, -0.2f);
}

}  // namespace
}  // namespace pelo
