/*
 * Builds small metafiles in memory, runs them through ReadWmfFile and checks the path records that
 * land in the target file. The Wmf builder appends little-endian words to a byte string; the
 * fixture's Read writes that string to in.WMF, imports it and returns the records, leaving the
 * result flags in last until the next Read. The tests compare the type string, 11 for a move and
 * 10 for a draw, then coordinates or the damaged flag.
 */
#include "formats/wmf_import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Builds a metafile: an optional placeable header, the standard header and
// records of 16-bit words.
class Wmf {
 public:
  // The standard header takes 9 words, 18 bytes, and the placeable one puts 22 bytes in front of
  // it.
  explicit Wmf(bool placeable, std::uint16_t type = 1) {
    if (placeable) {
      dword(0x9AC6CDD7);
      for (int i = 0; i < 9; ++i) word(0);
    }
    word(type);
    word(9);
    for (int i = 0; i < 7; ++i) word(0);
  }
  // The size counts words and includes the 3 of size and function: a polyline of 3 points has 7
  // parameters and gets size 10.
  Wmf& record(std::uint16_t function, const std::vector<std::int16_t>& params) {
    dword(static_cast<std::uint32_t>(3 + params.size()));
    word(function);
    for (std::int16_t p : params) word(static_cast<std::uint16_t>(p));
    return *this;
  }
  // Writes just the 6 bytes of a record head; words need not match what follows, so a test can
  // state a false size.
  Wmf& raw(std::uint32_t words, std::uint16_t function) {
    dword(words);
    word(function);
    return *this;
  }
  Wmf& end() { return raw(3, 0); }
  std::string bytes;

  void word(std::uint16_t w) {
    bytes.push_back(static_cast<char>(w & 0xFF));
    bytes.push_back(static_cast<char>(w >> 8));
  }
  void dword(std::uint32_t d) {
    word(static_cast<std::uint16_t>(d));
    word(static_cast<std::uint16_t>(d >> 16));
  }
};

class WmfImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }
  std::vector<PathRecord> Read(const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the import opens it.
    std::ofstream("in.WMF", std::ios::binary) << bytes;
    test::WritePathRecords("target.TMP", {});
    last = ReadWmfFile("in.WMF", "target.TMP");
    EXPECT_TRUE(last.ran);
    return test::ReadPathRecords("target.TMP");
  }
  test::TempProgramFolder folder;
  WmfImportResult last;
};

TEST_F(WmfImportTest, PlaceablePolylineBecomesAMoveAndDrawsInMillimetres) {
  // The parameters are the point count, then x and y pairs; 600 units come out as 25.4 mm.
  const std::vector<PathRecord> t =
      Read(Wmf(true).record(0x0325, {3, 0, 0, 600, 0, 600, 600}).end().bytes);
  ASSERT_EQ(test::PathTypes(t), "11 10 10 ");
  EXPECT_EQ(+t[0].x, 0);
  EXPECT_EQ(+t[0].y, 0);
  EXPECT_NEAR(t[1].x, 25.4, 1e-4);
  EXPECT_EQ(+t[1].y, 0);
  EXPECT_NEAR(t[2].x, 25.4, 1e-4);
  EXPECT_NEAR(t[2].y, 25.4, 1e-4);
  EXPECT_EQ(+t[2].z, 0);
  EXPECT_FALSE(last.damaged);
}

TEST_F(WmfImportTest, PolygonsAreNotClosedAndOtherRecordsChangeNothing) {
  Wmf w(false, 2);
  w.record(0x0521, {5, 0x6568, 0x6c6c, 0x006f, 10, 20})  // text output
      .record(0x02FC, {0, 0, 0, 0})                      // a brush
      .record(0x0324, {4, 0, 0, 10, 0, 10, 10, 0, 10})
      .record(0x020B, {0, 0})  // window origin: not applied
      .record(0x0538, {2, 3, 3, 0, 0, 6, 0, 0, 6, -6, -6, -12, -6, -6, -12})
      .record(0x0325, {0})  // no points
      .end();
  const std::vector<PathRecord> t = Read(w.bytes);
  // Four polygon points give one move and three draws, with no draw back to the start. Two rings
  // of three follow, so index 7 is the second ring's first point, (-6, -6).
  ASSERT_EQ(test::PathTypes(t), "11 10 10 10 11 10 10 11 10 10 ");
  EXPECT_NEAR(t[3].y, 10 * 0.042333333, 1e-6);
  EXPECT_NEAR(t[7].x, -6 * 0.042333333, 1e-6);
  // A plain file of type 1 reads the same.
  Wmf one(false, 1);
  // Dropping 18 bytes removes w's own header and leaves its records.
  one.bytes += w.bytes.substr(18);
  EXPECT_EQ(test::PathTypes(Read(one.bytes)), test::PathTypes(t));
}

TEST_F(WmfImportTest, HostileRecordsEndOrAreSkippedCleanly) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* types;
    // True where a size is below 3 words or the file ends inside a record; counts that overrun a
    // correctly sized record leave it false.
    bool damaged;
  } cases[] = {
      {"size 0", Wmf(true).raw(0, 0x0325).record(0x0325, {2, 0, 0, 1, 1}).bytes, "", true},
      {"size 2", Wmf(false).raw(2, 0x0001).bytes, "", true},
      {"count beyond its record",
       Wmf(false).record(0x0325, {40, 0, 0, 1, 1}).record(0x0325, {2, 0, 0, 1, 1}).end().bytes,
       "11 10 ", false},
      {"polygon counts beyond the record",
       Wmf(false).record(0x0538, {2, 3, 30000, 0, 0, 1, 1, 2, 2}).end().bytes, "", false},
      {"polygon count table beyond the record", Wmf(false).record(0x0538, {9, 1}).end().bytes, "",
       false},
      {"size beyond the parameter buffer",
       Wmf(false).raw(40000, 0x0325).bytes + std::string(80000 - 6, '\0') +
           Wmf(false).record(0x0325, {2, 0, 0, 1, 1}).end().bytes.substr(18),
       "11 10 ", false},
      {"truncated record",
       Wmf(false).record(0x0325, {3, 0, 0, 600, 0, 600, 600}).bytes.substr(0, 30), "", true},
      {"truncated skip", Wmf(false).raw(1000, 0x0521).bytes, "", true},
      {"truncated header", std::string("\x01\x00\x09", 3), "", false},
      {"empty", std::string(), "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::PathTypes(Read(c.bytes)), c.types) << c.what;
    EXPECT_EQ(last.damaged, c.damaged) << c.what;
  }
}

}  // namespace
}  // namespace pelo
