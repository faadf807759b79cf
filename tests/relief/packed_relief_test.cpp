/*
 * Checks the packed form of a relief, in which a row is stored as a repeat of the row before, as
 * raw heights, or as a start height followed by runs. The PackedReliefRow tests compare the
 * encoder's bytes one by one. The PackedReliefFile tests go through files: a relief is packed and
 * unpacked again, and damaged or untruthful input must neither replace an existing target nor
 * leave a new one behind. Messages to the user go to a recorder, so tests can also check what was
 * reported.
 */
#include "relief/packed_relief.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/cancel.h"
#include "platform/file_io.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Rows16;

// A null previous means there is no row before, so a repeat cannot be chosen. Otherwise both rows
// need the same number of cells, because the encoder is given a single length.
Bytes Encoded(const std::vector<std::int16_t>& row, const std::vector<std::int16_t>* previous) {
  Bytes out;
  EncodeReliefRow(row.data(), previous ? previous->data() : nullptr, static_cast<int>(row.size()),
                  out);
  return out;
}

TEST(PackedReliefRow, RecordsAsTheWriterChoosesThem) {
  const std::vector<std::int16_t> tenFives(10, 5);
  // 0x00 opens a packed row, 05 00 is the first height with its low byte first, and 0x88 repeats
  // it 8 + 1 = 9 times, which makes ten cells.
  EXPECT_EQ(Encoded(tenFives, nullptr), (Bytes{0x00, 0x05, 0x00, 0x88}));
  EXPECT_EQ(Encoded(tenFives, &tenFives), (Bytes{0x0B})) << "a repeat of the row before";

  // 0x42 announces 2 + 1 = 3 differences of one byte each, here 1, 1, 1.
  EXPECT_EQ(Encoded({0, 1, 2, 3}, nullptr), (Bytes{0x00, 0x00, 0x00, 0x42, 0x01, 0x01, 0x01}));
  // 12 packed bytes are more than the 8 of the row itself.
  EXPECT_EQ(Encoded({0, 200, 0, 200}, nullptr),
            (Bytes{0x0A, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0xC8, 0x00}));
  EXPECT_EQ(Encoded({7}, nullptr), (Bytes{0x0A, 0x07, 0x00})) << "one column is always raw";

  const Bytes hundredAndOne = Encoded(std::vector<std::int16_t>(101, 9), nullptr);
  // A run code covers at most 64 cells: 0xBF is 63 + 1 and 0xA3 is 35 + 1, which with the start
  // height makes 101.
  EXPECT_EQ(hundredAndOne, (Bytes{0x00, 0x09, 0x00, 0xBF, 0xA3})) << "runs of 64 and 36";
}

TEST(PackedReliefRow, DifferenceRunsNeverEndWithTwoEqualSteps) {
  Bytes out;
  const std::int16_t v[] = {0, 1, 1, 1};
  // Calls the packer directly, without the choice between kinds of record. Taking all three steps
  // as differences would need four bytes after the start height (42 01 00 00), while the split
  // needs three (40 01 81).
  PackReliefRow(v, 4, out);
  // One difference, then an equal run of the two 1s that follow.
  EXPECT_EQ(out, (Bytes{0x00, 0x00, 0x00, 0x40, 0x01, 0x81}));
}

class PackedReliefFile : public ::testing::Test {
 protected:
  // Changes its pattern every 16 columns: a constant for equal runs, a slope of 3 per cell for
  // one-byte differences, random heights that mostly need two bytes, and -32767. It takes more
  // than 48 columns to meet all four. The fixed seed keeps the cells the same on each run.
  static Rows16 Mixed(int rows, int columns) {
    std::mt19937 random(5);
    Rows16 cells(rows, std::vector<std::int16_t>(columns));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // The first such row is 3, so there is a row before it. The copy fills the whole row at
        // once, hence the break.
        if (r % 7 == 3) {
          cells[r] = cells[r - 1];  // a repeated row
          break;
        }
        const int kind = (c / 16) % 4;
        cells[r][c] = static_cast<std::int16_t>(kind == 0   ? 100
                                                : kind == 1 ? c * 3 - r
                                                : kind == 2 ? static_cast<int>(random() % 30000)
                                                            : -32767);
      }
    return cells;
  }
  // The header as it is stored, not as a reader repairs it.
  ReliefHeader StoredHeader(const char* name) const {
    ReliefHeader h{};
    const std::string bytes = bytesOf(name);
    // A file shorter than a header gives a header of zeros, so the checks on it fail without
    // reading past the data.
    if (bytes.size() >= sizeof h) std::memcpy(&h, bytes.data(), sizeof h);
    return h;
  }
  std::string bytesOf(const char* name) const { return test::readFileBytes(folder.path() / name); }
  void writeBytes(const char* name, const Bytes& b) const {
    test::writeFileBytes(folder.path() / name, std::string(b.begin(), b.end()));
  }
  // A packed file of header items for rows x columns and the given records.
  static Bytes File(int rows, int columns, const Bytes& records, std::int16_t rawMin = 0,
                    std::int16_t rawMax = 1000) {
    // The records are appended unchecked, so a test can pair a sound header with rows that
    // contradict it.
    ReliefHeader h = test::HeaderFor(rows, columns);
    h.rawMin = rawMin;
    h.rawMax = rawMax;
    Bytes out;
    PackReliefHeader(h, out);
    out.insert(out.end(), records.begin(), records.end());
    return out;
  }

  // Declared before the recorder, so the folder is made first and removed last.
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
};

TEST_F(PackedReliefFile, WhatIsWrittenReadsBackAsItWas) {
  const Rows16 cells = Mixed(40, 150);
  test::WriteRelief("SRC.HRL", cells, 0.25f, 0.002f);
  ReliefHeader written;
  ReadReliefFileHeader("SRC.HRL", written);
  ASSERT_TRUE(WritePackedRelief("SRC.HRL", "OUT.HRP"));
  // The constant bands and repeated rows must save more than the random band costs.
  EXPECT_LT(bytesOf("OUT.HRP").size(), bytesOf("SRC.HRL").size());
  ASSERT_TRUE(ReadPackedRelief("OUT.HRP", "BACK.HRL"));
  EXPECT_EQ(test::ReadRows("BACK.HRL"), cells);
  const ReliefHeader back = StoredHeader("BACK.HRL");
  EXPECT_EQ(back.kind, 2);
  // The plus hands gtest a copy of the field and not a reference into the header, which matters
  // where a field is not aligned.
  EXPECT_EQ(+back.rows, +written.rows);
  EXPECT_EQ(+back.rawMin, +written.rawMin);
  EXPECT_EQ(+back.rawMax, +written.rawMax);
  EXPECT_EQ(+back.xStep, 0.25f);
  EXPECT_EQ(+back.zStep, 0.002f);
  EXPECT_EQ(back.name.str(), "TEST");
  EXPECT_EQ(+back.zMax, 0.0f) << "the z range is not carried";
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(PackedReliefFile, ARangeBelowItsMinimumIsRecountedFromTheRows) {
  // 50 to 10 is no range. The first row is raw with 5, 6, 7 and the second repeats it, so counting
  // again gives 5 to 7.
  writeBytes("IN.HRP", File(2, 3, {0x0A, 5, 0, 6, 0, 7, 0, 0x0B}, 50, 10));
  ReadPackedRelief("IN.HRP", "OUT.HRL");
  EXPECT_EQ(services.messages.size(), 1u);
  const ReliefHeader h = StoredHeader("OUT.HRL");
  EXPECT_EQ(+h.rawMin, 5);
  EXPECT_EQ(+h.rawMax, 7);
  EXPECT_NE(h.rowFormat, kReliefRangeRepaired);
}

TEST_F(PackedReliefFile, HostileRecordsGiveAFileThatAgreesWithItsHeaderOrNone) {
  struct Case {
    const char* name;
    int rows, columns;
    Bytes records;
    Rows16 expected;  // empty: the file is damaged and OUT.HRL keeps what it held
  };
  // In the incomplete packed row, the start height and a run of one fill only two of three cells.
  // In the odd codes, 5 is followed by the height 3, and 0xBF asks for 64 cells where two are
  // left. A first row that repeats has nothing before it and becomes zeros.
  const Case cases[] = {
      {"data ending early", 3, 2, {0x0A, 1, 0, 2, 0}, {}},
      {"an incomplete packed row", 2, 3, {0x00, 4, 0, 0x80, 0x0B}, {}},
      {"a raw row cut short", 1, 3, {0x0A, 1, 0, 2}, {}},
      {"rows beyond the header", 1, 2, {0x0A, 1, 0, 2, 0, 0x0A, 9, 0, 9, 0}, {{1, 2}}},
      // 5 reads like 63, 200 is skipped, a run never fills beyond the row.
      {"odd codes", 1, 4, {0x00, 1, 0, 5, 3, 0, 200, 0xBF}, {{1, 3, 3, 3}}},
      {"a first row that repeats", 1, 2, {0x0B}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.messages.clear();
    // A valid older relief stands at the target, so a refusal can be seen to leave it byte for
    // byte.
    test::WriteRelief("OUT.HRL", {{7, 7}});
    const std::string before = bytesOf("OUT.HRL");
    writeBytes("IN.HRP", File(c.rows, c.columns, c.records));
    const bool damaged = c.expected.empty();
    EXPECT_EQ(ReadPackedRelief("IN.HRP", "OUT.HRL"), !damaged);
    if (damaged) {
      EXPECT_EQ(bytesOf("OUT.HRL"), before);
    } else {
      EXPECT_EQ(bytesOf("OUT.HRL").size(),
                kReliefHeaderBytes + static_cast<std::size_t>(c.rows * c.columns * 2));
      EXPECT_EQ(test::ReadRows("OUT.HRL"), c.expected);
    }
    EXPECT_EQ(services.messages,
              damaged ? std::vector<std::string>{"Fehler!"} : std::vector<std::string>{});
    // The replacement file must be gone after success and failure alike.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ReplacementFileName("OUT.HRL")));
  }
}

TEST_F(PackedReliefFile, PackedReliefBombWritesNothing) {
  // Seven bytes claim 65 535 rows of 65 534 columns and hold none: the
  // reader must not pad 8 GB of empty rows.
  writeBytes("BOMB.HRP", Bytes{0x03, 0xFF, 0xFF, 0x04, 0xFE, 0xFF, 0x3C});
  EXPECT_FALSE(ReadPackedRelief("BOMB.HRP", "O.HRL"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "O.HRL"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ReplacementFileName("O.HRL")));
  EXPECT_EQ(services.messages, std::vector<std::string>{"Fehler!"});
}

TEST_F(PackedReliefFile, LyingHeadersReportedAsSuccessWriteNothing) {
  // The header claims 60 000 rows; the file holds 8.
  ReliefHeader header = test::HeaderFor(8, 10, 0.5f, 0.01f);
  // Claims 60 000 x 10 x 2 = 1 200 000 bytes of rows where 160 follow.
  header.rows = 60000;
  test::writeFileBytes(folder.path() / "LIAR.HRL", test::FileBytesOf(header, Mixed(8, 10)));
  // Failure is tried against a target that exists, which must keep its three bytes, and then
  // against one that must not appear.
  writeBytes("OLD.HRP", Bytes{1, 2, 3});
  EXPECT_FALSE(WritePackedRelief("LIAR.HRL", "OLD.HRP"));
  EXPECT_EQ(bytesOf("OLD.HRP"), std::string("\x01\x02\x03"));
  EXPECT_FALSE(WritePackedRelief("LIAR.HRL", "NEW.HRP"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "NEW.HRP"));
}

TEST_F(PackedReliefFile, AHeaderWithoutRowsOrColumnsIsRefused) {
  for (auto [rows, columns] : {std::pair{0, 5}, std::pair{5, 0}}) {
    writeBytes("IN.HRP", File(rows, columns, {0x0A, 1, 0}));
    EXPECT_FALSE(ReadPackedRelief("IN.HRP", "NONE.HRL"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "NONE.HRL"));
  }
  // Nor is such a relief written: the reader would refuse the file.
  for (auto [rows, columns] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
    ReliefHeader h = test::HeaderFor(rows, columns);
    // With no cells the file is the bare header, so it is written directly.
    test::writeFileBytes(folder.path() / "EMPTY.HRL",
                         std::string(reinterpret_cast<const char*>(&h), sizeof h));
    EXPECT_FALSE(WritePackedRelief("EMPTY.HRL", "NONE.HRP"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "NONE.HRP"));
  }
}

TEST_F(PackedReliefFile, EscWhileWritingLeavesNoPartialFile) {
  test::WriteRelief("SRC.HRL", Mixed(10, 20));
  // Reports Esc at every query while the object lives, so it needs a name to last through the call
  // below.
  ScopedEscAbortCheck esc{[] { return true; }};
  EXPECT_FALSE(WritePackedRelief("SRC.HRL", "OUT.HRP"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "OUT.HRP"));
}

}  // namespace
}  // namespace pelo
