/*
 * Builds small TIFF files in memory and checks the relief files that the importer makes of them.
 * MakeTiff turns a TiffFixture into bytes, and the test class writes them to in.tif, calls
 * ImportTiff and reads header and rows of out.tmr back. The cases cover resolution, sample width,
 * byte order, strips, refused input and a failing write. Others go through the raster file that an
 * outside converter leaves, with a shell script playing the converter. The mode argument and the
 * presence of that script decide which of the two ways a picture takes.
 */
#include "relief/tiff_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "relief/relief_header.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

// Little- or big-endian TIFF bytes built by hand.
struct TiffWriter {
  bool big = false;
  std::string bytes;

  // Appends the low n bytes of v in the chosen byte order: 42 in two bytes becomes 2A 00 in a
  // little-endian file and 00 2A in a big-endian one.
  void put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = big ? 8 * (n - 1 - i) : 8 * i;
      bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
  }
  // Overwrites bytes that must already be there; it does not lengthen the buffer. It fills in
  // offsets that are not known until later.
  void putAt(std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = big ? 8 * (n - 1 - i) : 8 * i;
      bytes[at + i] = static_cast<char>((v >> shift) & 0xFF);
    }
  }
};

struct Tag {
  std::uint16_t tag, type;
  std::uint32_t count, value;  // SHORT values sit in the first two bytes
};

// The defaults describe a readable picture of 4 by 3 samples with 8 bits, so a test sets just what
// it is about. A resolution of 0 leaves its tag out.
struct TiffFixture {
  int width = 4, height = 3, bits = 8;
  int compression = 1, photometric = 1;
  std::uint32_t xRes = 0, yRes = 0, den = 1;
  int unit = -1;  // -1 no unit tag
  int images = 1;
  int strips = 1;  // rows split into this many strips, stored in reverse order
  bool big = false;
  std::size_t padTo = 0;               // rationals placed at this offset when set
  std::vector<std::uint16_t> samples;  // row by row; default x + 10 y
};

std::string MakeTiff(const TiffFixture& s) {
  TiffWriter w;
  w.big = s.big;
  w.bytes = s.big ? "MM" : "II";
  w.put(42, 2);
  w.put(0, 4);  // first directory, patched below
  const int sampleBytes = s.bits == 16 ? 2 : 1;
  const int rowBytes = s.width * sampleBytes;
  std::vector<std::uint16_t> samples = s.samples;
  if (samples.empty())
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) samples.push_back(static_cast<std::uint16_t>(x + 10 * y));
  // Strips, the last one first in the file so that only the offsets find them.
  const int rowsPerStrip = (s.height + s.strips - 1) / s.strips;
  // Rows per strip are rounded up, so the last strip may be shorter: 7 rows in 3 strips give 3, 3
  // and 1.
  std::vector<std::uint32_t> offsets(static_cast<std::size_t>(s.strips)), counts(offsets.size());
  for (int k = s.strips - 1; k >= 0; --k) {
    offsets[k] = static_cast<std::uint32_t>(w.bytes.size());
    for (int y = k * rowsPerStrip; y < std::min(s.height, (k + 1) * rowsPerStrip); ++y)
      for (int x = 0; x < s.width; ++x) w.put(samples[y * s.width + x], sampleBytes);
    counts[k] = static_cast<std::uint32_t>(w.bytes.size()) - offsets[k];
  }
  (void)rowBytes;
  std::uint32_t offsetTable = 0, countTable = 0;
  if (s.strips > 1) {
    offsetTable = static_cast<std::uint32_t>(w.bytes.size());
    for (auto o : offsets) w.put(o, 4);
    countTable = static_cast<std::uint32_t>(w.bytes.size());
    for (auto c : counts) w.put(c, 4);
  }
  // Padding comes after the pixels and strip tables and before the rationals, so it moves the
  // rationals and the directories to high offsets.
  if (s.padTo > w.bytes.size()) w.bytes.resize(s.padTo, '\0');
  const auto rational = static_cast<std::uint32_t>(w.bytes.size());
  w.put(s.xRes, 4);
  w.put(s.den, 4);
  w.put(s.yRes, 4);
  w.put(s.den, 4);
  // Position of the offset field to patch next. It begins at byte 4 of the file header and then
  // moves to the end of the directory just written, which links the images into a chain. The zero
  // in the last field ends the chain.
  std::size_t nextField = 4;
  for (int image = 0; image < s.images; ++image) {
    // TIFF wants the entries in ascending tag order, so a new one has to go in at its place. With
    // one strip the offset and byte count stand in the entry itself; with several the entry points
    // to a table. The images share the same pixels and differ in the photometric value.
    std::vector<Tag> tags = {
        {256, 3, 1, static_cast<std::uint32_t>(s.width)},
        {257, 4, 1, static_cast<std::uint32_t>(s.height)},
        {258, 3, 1, static_cast<std::uint32_t>(s.bits)},
        {259, 3, 1, static_cast<std::uint32_t>(s.compression)},
        {262, 3, 1, static_cast<std::uint32_t>(s.photometric + image)},
        {273, 4, static_cast<std::uint32_t>(s.strips), s.strips > 1 ? offsetTable : offsets[0]},
        {279, 4, static_cast<std::uint32_t>(s.strips), s.strips > 1 ? countTable : counts[0]},
    };
    if (s.xRes) tags.push_back({282, 5, 1, rational});
    if (s.yRes) tags.push_back({283, 5, 1, rational + 8});
    if (s.unit >= 0) tags.push_back({296, 3, 1, static_cast<std::uint32_t>(s.unit)});
    const auto directory = static_cast<std::uint32_t>(w.bytes.size());
    w.putAt(nextField, directory, 4);
    w.put(static_cast<std::uint32_t>(tags.size()), 2);
    for (const Tag& t : tags) {
      w.put(t.tag, 2);
      w.put(t.type, 2);
      w.put(t.count, 4);
      // A single SHORT fills the first two bytes of the value field in both byte orders. Writing
      // it as four bytes would put it in the wrong half of a big-endian file.
      if (t.type == 3 && t.count == 1) {
        w.put(t.value, 2);
        w.put(0, 2);
      } else {
        w.put(t.value, 4);
      }
    }
    nextField = w.bytes.size();
    w.put(0, 4);
  }
  return w.bytes;
}

class TiffReaderTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    test::writeFileBytes(folder_.path() / name, bytes);
  }
  std::string Read(const std::string& name) { return test::readFileBytes(folder_.path() / name); }
  // A file too short for a header gives a zeroed one, so the comparisons fail instead of reading
  // past the end.
  ReliefHeader Header(const std::string& name) {
    ReliefHeader h{};
    const std::string b = Read(name);
    if (b.size() >= sizeof h) std::memcpy(&h, b.data(), sizeof h);
    return h;
  }
  std::int16_t Import(const TiffFixture& fixture, int mode = 1) {
    Write("in.tif", MakeTiff(fixture));
    // Starts at 99 so that a status the importer never sets cannot pass for a result.
    std::int16_t status = 99;
    ImportTiff("in.tif", "out.tmr", mode, status);
    return status;
  }
  // ErrorState is global and would otherwise carry a failure into the next test.
  void TearDown() override { ErrorState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(TiffReaderTest, EightBitRowsAndTheStepsOfTheResolution) {
  struct Case {
    std::uint32_t res, den;
    int unit;
    float step;
  };
  // Unit 2 is the inch and 3 the centimetre: 25.4 / 254 and 10 / 100 both give 0.1 mm, and 2540 /
  // 10 is 254 again. Without a unit, a resolution or a usable denominator the step falls back to
  // 0.05.
  const Case cases[] = {{254, 1, 2, 0.1f}, {100, 1, 3, 0.1f},  {100, 1, 1, 0.05f},
                        {0, 1, 2, 0.05f},  {254, 0, 2, 0.05f}, {2540, 10, 2, 0.1f}};
  for (const Case& c : cases) {
    TiffFixture s;
    s.xRes = s.yRes = c.res;
    s.den = c.den;
    s.unit = c.unit;
    ASSERT_EQ(Import(s), kTiffDone) << c.res << " " << c.unit;
    const ReliefHeader h = Header("out.tmr");
    EXPECT_FLOAT_EQ(h.xStep, c.step) << c.res << " " << c.unit;
    EXPECT_FLOAT_EQ(h.yStep, c.step) << c.res << " " << c.unit;
  }
  const ReliefHeader h = Header("out.tmr");
  EXPECT_EQ(h.rows, 3);
  EXPECT_EQ(h.columns, 4);
  EXPECT_EQ(h.rawMin, 0);
  EXPECT_EQ(h.rawMax, 23);
  EXPECT_FLOAT_EQ(h.zStep, 0.01f);
  // The top height follows from the 8-bit range, 255 * 0.01, and not from the largest sample,
  // which is 23.
  EXPECT_FLOAT_EQ(h.zMax, 2.55f);
  EXPECT_EQ(h.name.str(), "in");
  const test::Rows16 rows = test::ReadRows("out.tmr");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][3], 23);
}

TEST_F(TiffReaderTest, AFullDiskIsAWriteFailureNotAnUnreadablePicture) {
  TiffFixture s;
  s.width = 200;
  s.height = 100;
  s.samples.assign(200 * 100, 7);
  Write("in.tif", MakeTiff(s));
  // The input, a little over 20000 bytes, is already written when the limit applies, so it is the
  // relief file that runs into the 30000 bytes. The outcome is passed out as the return value of
  // the lambda.
  const int status = test::RunWithFileSizeLimit(30000, [] {
    std::int16_t result = 99;
    ImportTiff("in.tif", "out.tmr", 1, result);
    return result == kTiffWriteFailed ? 1 : 0;
  });
  EXPECT_EQ(status, 1);
}

TEST_F(TiffReaderTest, SixteenBitSamplesBigEndianFilesStripsAndRationalsFarIn) {
  TiffFixture s;
  s.width = 4;
  s.height = 1;
  s.bits = 16;
  s.samples = {0, 1, 65534, 65535};
  for (bool big : {false, true}) {
    s.big = big;
    ASSERT_EQ(Import(s), kTiffDone) << big;
    const test::Rows16 rows = test::ReadRows("out.tmr");
    ASSERT_EQ(rows.size(), 1u);
    // Samples are halved and shifted down by 16384: 65534 / 2 - 16384 = 16383. The odd 1 rounds up
    // to -16383, while 65535 is held at 16383.
    EXPECT_EQ(rows[0], (std::vector<std::int16_t>{-16384, -16383, 16383, 16383})) << big;
    EXPECT_EQ(Header("out.tmr").rawMin, -16384);
  }
  TiffFixture strips;
  strips.height = 7;
  strips.strips = 3;
  strips.xRes = strips.yRes = 254;
  strips.unit = 2;
  strips.padTo = 70000;  // the rationals lie past 64 KB
  ASSERT_EQ(Import(strips), kTiffDone);
  const test::Rows16 rows = test::ReadRows("out.tmr");
  ASSERT_EQ(rows.size(), 7u);
  // Column 1 of row y holds 1 + 10 y, so a strip taken in file order instead of by its offset
  // would show up as wrong rows.
  for (int y = 0; y < 7; ++y) EXPECT_EQ(rows[y][1], 1 + 10 * y) << y;
  EXPECT_FLOAT_EQ(Header("out.tmr").xStep, 0.1f);
}

TEST_F(TiffReaderTest, RefusedFilesLeaveAnEmptyTarget) {
  struct Case {
    const char* what;
    TiffFixture fixture;
    std::int16_t status;
  };
  TiffFixture lzw, colour, wide, fourBit, threeImages;
  lzw.compression = 5;
  colour.photometric = 2;
  wide.width = 65535;
  wide.height = 1;
  fourBit.bits = 4;
  const Case cases[] = {{"LZW", lzw, kTiffCompressed},
                        {"colour", colour, kTiffNotRead},
                        {"wider than 65534", wide, kTiffNotRead},
                        {"4-bit samples", fourBit, kTiffNotRead}};
  for (const Case& c : cases) {
    // Old content makes the difference between a target that was emptied and one that was never
    // touched.
    Write("out.tmr", "old");
    EXPECT_EQ(Import(c.fixture), c.status) << c.what;
    EXPECT_EQ(Read("out.tmr"), "") << c.what;
  }
  threeImages.images = 3;  // the later images would be colour ones
  EXPECT_EQ(Import(threeImages), kTiffDone);

  // Cut and broken files.
  const std::string good = MakeTiff(TiffFixture{});
  // The cut at 20 falls right after the header and the 12 samples. The directory starts at 36, so
  // the cut at 40 leaves its entry count and the first tag number. The last entry has a directory
  // offset of 0x7FFFFFFF, far beyond the end; its explicit length of 8 keeps the zero byte in the
  // literal.
  const std::vector<std::string> broken = {
      "", "II*", good.substr(0, 20), good.substr(0, 40),
      std::string("II*\0\xFF\xFF\xFF\x7F", 8) + good.substr(8)};
  for (std::size_t i = 0; i < broken.size(); ++i) {
    Write("in.tif", broken[i]);
    std::int16_t status = 0;
    ReadTiffOwn("in.tif", "out.tmr", status);
    EXPECT_EQ(status, kTiffNotRead) << i;
    EXPECT_EQ(Read("out.tmr"), "") << i;
  }
}

// Replaces the whole string with a raster header, so the samples have to be appended afterwards.
void PutRaw(std::string& b, std::int32_t width, std::int32_t height, std::int32_t bytes,
            double xRes, double yRes) {
  TiffRawHeader h{0, width, height, bytes, xRes, yRes};
  b.assign(reinterpret_cast<const char*>(&h), sizeof h);
}

TEST_F(TiffReaderTest, RasterFilesTakeTheirResolutionAndRefuseOddSizes) {
  std::string raw;
  // With a horizontal resolution of 0 and a vertical one of 300 the last argument of RawToRelief
  // shows its effect: false gives the fallback of 0.05 on both axes, true gives 25.4 / 300 on
  // both.
  PutRaw(raw, 3, 2, 1, 0, 300);
  raw += std::string("\x01\x02\x03\x04\x05\x06", 6);
  Write("a.raw", raw);
  ASSERT_TRUE(RawToRelief("a.raw", "single.tmr", "A", false));
  EXPECT_FLOAT_EQ(Header("single.tmr").xStep, 0.05f);
  EXPECT_FLOAT_EQ(Header("single.tmr").yStep, 0.05f);
  EXPECT_EQ(Header("single.tmr").rawMax, 6);
  ASSERT_TRUE(RawToRelief("a.raw", "multi.tmr", "A", true));
  EXPECT_FLOAT_EQ(Header("multi.tmr").xStep, static_cast<float>(25.4 / 300));
  EXPECT_FLOAT_EQ(Header("multi.tmr").yStep, static_cast<float>(25.4 / 300));

  // One width and one height beyond the limit, then a single column and a single row.
  for (auto [w, h] : {std::pair{65535, 2}, std::pair{2, 65536}, std::pair{1, 5}, std::pair{5, 1}}) {
    PutRaw(raw, w, h, 1, 300, 300);
    Write("b.raw", raw + std::string(300, '\0'));
    EXPECT_FALSE(RawToRelief("b.raw", "b.tmr", "B", false)) << w << "x" << h;
    EXPECT_EQ(Read("b.tmr"), "") << w << "x" << h;
  }
}

// An outside converter of the right size that copies a prepared raster
// beside its input and notes its arguments.
void WriteConverter(const std::filesystem::path& folder, const std::string& rasterSource) {
  std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n";
  if (!rasterSource.empty()) script += "cp " + rasterSource + " LKorrTiff.RAW\n";
  // The filler stands in a comment after the exit, so it adds to the file size without being run.
  script += "exit 0\n#" + std::string(100001, 'x') + "\n";
  test::writeFileBytes(folder / kTiffConverterName, script);
  chmod((folder / kTiffConverterName).c_str(), 0755);
}

TEST_F(TiffReaderTest, TheConverterRunsOnAFirstImageCopyAndLeavesNoFilesBehind) {
  EXPECT_FALSE(TiffConverterAvailable());
  TiffFixture three;
  three.images = 3;
  Write("out.tmr", "old");
  EXPECT_EQ(Import(three, 2), kTiffDone) << "mode 2 without the converter does nothing";
  EXPECT_EQ(Read("out.tmr"), "old");

  std::string raw;
  PutRaw(raw, 300, 2, 1, 0, 300);
  raw += std::string(600, '\x07');
  Write("prepared.raw", raw);
  WriteConverter(folder_.path(), "prepared.raw");
  ASSERT_TRUE(TiffConverterAvailable());
  // The prepared raster is 300 columns wide and the picture 4, so the column count in the header
  // tells which way was taken.
  EXPECT_EQ(Import(three, 0), kTiffDone);
  EXPECT_EQ(Read("args.txt"), "-i:LKorrTiff.TIF\n");
  const ReliefHeader h = Header("out.tmr");
  EXPECT_EQ(h.columns, 300);
  EXPECT_FLOAT_EQ(h.xStep, static_cast<float>(25.4 / 300)) << "a multi-image source";
  // The name comes from the original input, although the converter was given a copy under another
  // name.
  EXPECT_EQ(h.name.str(), "in");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / kTiffConverterCopy));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / kTiffConverterRaster));

  // Mode 1 keeps to the own reader even with the converter present.
  EXPECT_EQ(Import(three, 1), kTiffDone);
  EXPECT_EQ(Header("out.tmr").columns, 4);

  // A converter run that leaves no raster is a failure, the target untouched.
  WriteConverter(folder_.path(), "");
  Write("out.tmr", "old");
  EXPECT_EQ(Import(three, 0), kTiffNotRead);
  EXPECT_EQ(Read("out.tmr"), "old");
}

}  // namespace
}  // namespace pelo
