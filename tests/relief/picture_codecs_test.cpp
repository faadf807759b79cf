/*
 * Checks how pictures are read, converted and drawn: BMP, JPEG and GIF data, pictures packed
 * together in a library file, and scaled drawing on a screen without a window. Most input is built
 * byte by byte in the test, so a single header field can be made wrong while the rest stays valid.
 * Decoders report failure by their result and a reason, while the loaders that take a file name
 * use the shared ErrorState, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"
#include "relief/ui/picture_library.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Appends the low byte first, as BMP and the library file store their numbers. More than four
// bytes would shift a 32-bit value too far, which is undefined.
void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BMP of one kind of pixel; rows are given top row first, unpadded.
struct BmpFixture {
  int width = 2, height = 1, bits = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // red, green, blue after the 40-byte header
  std::vector<std::string> rows;
  bool topDown = false;
};

std::string MakeBmp(const BmpFixture& s) {
  // BMP rows are padded to a multiple of four bytes: three pixels of 24 bits are 72 bits, (72 +
  // 31) / 32 = 3 words, so 12 bytes.
  const int stride = (s.width * s.bits + 31) / 32 * 4;
  const std::uint32_t offset =
      static_cast<std::uint32_t>(54 + 4 * s.masks.size() + 4 * s.palette.size());
  // The 14-byte file header comes first and the 40-byte information header second, together the 54
  // bytes counted above. This places the pixel offset at byte 10, width at 18, height at 22, bit
  // depth at 28, compression at 30 and the palette size at 46, positions the tests below use to
  // change or read a file.
  std::string b = "BM";
  Put(b, offset + stride * s.height, 4);
  Put(b, 0, 4);
  Put(b, offset, 4);
  Put(b, 40, 4);
  Put(b, static_cast<std::uint32_t>(s.width), 4);
  // A negative height marks rows stored from the top down.
  Put(b, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height), 4);
  Put(b, 1, 2);
  Put(b, static_cast<std::uint32_t>(s.bits), 2);
  Put(b, s.compression, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  Put(b, static_cast<std::uint32_t>(s.palette.size()), 4);
  Put(b, 0, 4);
  for (std::uint32_t m : s.masks) Put(b, m, 4);
  for (std::uint32_t c : s.palette) Put(b, c, 4);
  for (int i = 0; i < s.height; ++i) {
    // Without topDown the last row given is stored first. The fixture needs one entry in rows for
    // each line of its height.
    std::string row = s.rows[s.topDown ? i : s.height - 1 - i];
    row.resize(static_cast<std::size_t>(stride), '\0');
    b += row;
  }
  return b;
}

// Owns the rows a loader returns. They are freed with the same width and height, so a test must
// not change these, and a copy would free the rows twice. The -1 tells a loader that set the size
// to 0 from one that never touched it.
struct Grey {
  std::int32_t width = -1, height = -1;
  GreyRows rows = nullptr;
  ~Grey() { FreeGreyRows(width, height, rows); }
};

class PictureCodecsTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    test::writeFileBytes(folder_.path() / name, bytes);
  }
  // Runs after a failed ASSERT too, so one test's error cannot reach the next.
  void TearDown() override { ErrorState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(PictureCodecsTest, PixelFormatsGiveTheirGreyValues) {
  struct Case {
    const char* what;
    BmpFixture fixture;
    int mode;
    std::vector<int> expected;
  };
  // Mode 1 gives hundredths of a grey for 16 and 24 bits, so grey 100 becomes 10000, while the
  // palette depths stay at 0 to 255. With weights of 0.30, 0.59 and 0.11, 5-6-5 white is 248, 252,
  // 248 and gives 250.36, stored as 25036. Pure blue gives 28 and pure red 76. Strings with zero
  // bytes need their length given; in the 8-bit case the row padding supplies the second pixel.
  const std::vector<Case> cases = {
      {"24-bit white, black, grey 100",
       {3, 1, 24, 0, {}, {}, {std::string("\xFF\xFF\xFF\0\0\0ddd", 9)}},
       1,
       {25500, 0, 10000}},
      {"24-bit white and black in mode 0",
       {2, 1, 24, 0, {}, {}, {std::string("\xFF\xFF\xFF\0\0\0", 6)}},
       0,
       {255, 0}},
      {"16-bit 5-6-5 all bits set",
       {1, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {"\xFF\xFF"}},
       1,
       {25036}},
      {"16-bit without bit fields is 5-5-5", {1, 1, 16, 0, {}, {}, {"\xFF\x7F"}}, 1, {24800}},
      {"1-bit set bits are 255 whatever the palette",
       {3, 1, 1, 0, {0xFFFFFF, 0x000000}, {}, {"\xA0"}},
       1,
       {255, 0, 255}},
      {"4-bit nibbles through the palette",
       {2, 1, 4, 0, {0, 0x646464, 0xFFFFFF}, {}, {"\x21"}},
       1,
       {255, 100}},
      {"8-bit through the palette",
       {2, 1, 8, 0, {0xFF0000, 0x0000FF}, {}, {"\x01\x00"}},
       1,
       {28, 76}},
  };
  for (const Case& c : cases) {
    Write("p.bmp", MakeBmp(c.fixture));
    // Declared inside the loop, so the rows of each case are freed before the next picture is
    // loaded.
    Grey g;
    LoadBmpAsGrey("p.bmp", c.mode, g.width, g.height, g.rows);
    ASSERT_EQ(g.width, static_cast<int>(c.expected.size())) << c.what;
    ASSERT_EQ(g.height, 1) << c.what;
    for (std::size_t x = 0; x < c.expected.size(); ++x)
      EXPECT_EQ(g.rows[0][x], c.expected[x]) << c.what << " pixel " << x;
  }
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(PictureCodecsTest, ThirtyTwoBitPicturesAreRefusedAsGreyButGiveIndexGreys) {
  BmpFixture s{2, 1, 32, 0, {}, {}, {std::string("\xFF\xFF\xFF\0\0\0\0\0", 8)}};
  Write("p.bmp", MakeBmp(s));
  Grey g;
  LoadBmpAsGrey("p.bmp", 1, g.width, g.height, g.rows);
  EXPECT_EQ(ErrorState, kErrPictureFormat);
  EXPECT_EQ(g.width, 0);
  EXPECT_EQ(g.rows, nullptr);
  // Cleared so that the refusal above does not carry over into the second load.
  ErrorState = 0;
  PictureColourTable palette{};
  Grey i;
  LoadBmpAsIndexRows("p.bmp", i.width, i.height, palette, i.rows);
  ASSERT_EQ(i.width, 2);
  EXPECT_EQ(i.rows[0][0], 255);
  EXPECT_EQ(i.rows[0][1], 0);
}

TEST_F(PictureCodecsTest, BottomUpAndTopDownRowsBothStartAtTheTop) {
  for (bool topDown : {false, true}) {
    // White is the top row and black the bottom one. The fixture stores them in either order, and
    // the loader must return the same rows for both.
    BmpFixture s{1, 2, 8, 0, {0, 0xFFFFFF}, {}, {"\x01", "\x00"}, topDown};
    Write("p.bmp", MakeBmp(s));
    Grey g;
    LoadBmpAsGrey("p.bmp", 0, g.width, g.height, g.rows);
    ASSERT_EQ(g.height, 2);
    EXPECT_EQ(g.rows[0][0], 255) << topDown;
    EXPECT_EQ(g.rows[1][0], 0) << topDown;
  }
}

TEST_F(PictureCodecsTest, HostileBmpHeadersEndInAnErrorNotACrash) {
  // 54 bytes of headers, two palette entries and four rows of four bytes make 78 bytes, with the
  // pixels starting at 62.
  const std::string good =
      MakeBmp({4, 4, 8, 0, {0, 0xFFFFFF}, {}, {"abcd", "abcd", "abcd", "abcd"}});
  // Returns a copy with one field overwritten, low byte first, so each such case differs from the
  // good file in a single field.
  auto with = [&](std::size_t at, std::uint32_t v, int bytes) {
    std::string b = good;
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"rows cut off", good.substr(0, good.size() - 1)},
      {"header only", good.substr(0, 30)},
      {"pixel offset past the end", with(10, 0xFFFFFFF0u, 4)},
      {"pixel offset inside the palette", with(10, 20, 4)},
      {"width beyond the limit", with(18, 65535, 4)},
      {"negative width", with(18, 0xFFFFFFFFu, 4)},
      {"huge height", with(22, 0x7FFFFFFF, 4)},
      {"most negative height", with(22, 0x80000000u, 4)},
      {"zero height", with(22, 0, 4)},
      {"bit depth 7", with(28, 7, 2)},
      {"run-length compression", with(30, 1, 4)},
      {"palette larger than 256", with(46, 257, 4)},
      {"palette past the end", with(46, 200, 4)},
      {"information header larger than the file", with(14, 0x7FFFFFFF, 4)},
  };
  std::vector<std::uint8_t> bytes;
  // A refusal must also give a reason and leave no pixels. The palette of 200 entries would need
  // 800 bytes in a file of 78, and the most negative height has no positive counterpart in 32
  // bits.
  for (const auto& [what, b] : cases) {
    PictureBitmap bitmap;
    PictureError error;
    bytes.assign(b.begin(), b.end());
    EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), bitmap, error)) << what;
    EXPECT_FALSE(error.reason.empty()) << what;
    EXPECT_TRUE(bitmap.pixels.empty()) << what;
  }
  bytes.assign(good.begin(), good.end());
  PictureBitmap bitmap;
  PictureError error;
  // The unchanged file decodes, so the refusals above come from the changes made to it.
  EXPECT_TRUE(DecodeBmp(bytes.data(), bytes.size(), bitmap, error)) << error.reason;

  // A picture file that is missing is not loaded, and quietly.
  Grey g;
  // Unlike the 32-bit picture, a missing file leaves ErrorState at 0. The caller can tell only
  // from the width of 0 and the null rows.
  LoadBmpAsGrey("missing.bmp", 0, g.width, g.height, g.rows);
  EXPECT_EQ(g.width, 0);
  EXPECT_EQ(g.rows, nullptr);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(PictureCodecsTest, JpegAndGifRoundTripsKeepTheirForm) {
  PictureBitmap colour;
  ASSERT_TRUE(AllocPictureBitmap(colour, PixelFormat::k24Bit, 16, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = colour.ScanLine(y) + 3 * x;
      p[0] = 200, p[1] = 200, p[2] = 200;  // blue, green, red
    }
  std::vector<std::uint8_t> jpeg, gif;
  ASSERT_TRUE(EncodeJpeg(colour, 95, jpeg));
  ASSERT_TRUE(EncodeGif(colour, gif));
  PictureBitmap back;
  PictureError error;
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), back, error)) << error.reason;
  EXPECT_EQ(back.format, PixelFormat::k24Bit);
  // JPEG is lossy, so the value may be off by up to 3. The index is the blue byte of pixel 5.
  EXPECT_NEAR(back.ScanLine(3)[5 * 3], 200, 3);
  ASSERT_TRUE(DecodeGif(gif.data(), gif.size(), back, error)) << error.reason;
  EXPECT_EQ(back.format, PixelFormat::k8Bit);
  // GIF stores palette indices, so a 24-bit picture comes back with 8 bits and the colour has to
  // be looked up. Byte 2 of an entry is red.
  EXPECT_EQ(back.palette[back.ScanLine(7)[15]][2], 200);

  // Broken data of either kind ends in an error.
  jpeg.resize(jpeg.size() / 3);
  gif.resize(gif.size() / 2);
  EXPECT_FALSE(DecodeGif(gif.data(), gif.size(), back, error));
  // back still held the picture decoded above, so the failed call must have emptied it.
  EXPECT_TRUE(back.pixels.empty());
  std::vector<std::uint8_t> junk(64, 0xFF);
  EXPECT_FALSE(DecodeJpeg(junk.data(), junk.size(), back, error));
  EXPECT_FALSE(DecodeGif(junk.data(), junk.size(), back, error));
}

// A grey JPEG of 64 by 64 pixels with some detail in every block.
std::vector<std::uint8_t> GreyJpeg() {
  PictureBitmap grey;
  EXPECT_TRUE(AllocPictureBitmap(grey, PixelFormat::k8Bit, 64, 64));
  // Entry i is the grey i, so an index is also its brightness.
  for (int i = 0; i < 256; ++i)
    grey.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                       static_cast<std::uint8_t>(i), 0};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      grey.ScanLine(y)[x] = static_cast<std::uint8_t>((x * 7 + y * y) % 256);
  std::vector<std::uint8_t> jpeg;
  EXPECT_TRUE(EncodeJpeg(grey, 90, jpeg));
  return jpeg;
}

TEST_F(PictureCodecsTest, TruncatedJpegsAreBrokenNotGrey) {
  std::vector<std::uint8_t> jpeg = GreyJpeg();
  PictureBitmap back;
  PictureError error;
  // The whole file has to decode first, otherwise the refusal of the cut one would prove nothing.
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), back, error)) << error.reason;

  // Cut at 60 %: libjpeg would fill the missing rows with grey 128.
  std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + jpeg.size() * 6 / 10);
  EXPECT_FALSE(DecodeJpeg(cut.data(), cut.size(), back, error));
  EXPECT_EQ(error.reason, "broken JPEG data");
  EXPECT_TRUE(back.pixels.empty());

  // The same bytes claiming 8000 by 8000 pixels: refused before anything is
  // allocated for them.
  std::size_t sof = 2;
  while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
  // The search began behind the two-byte start marker and stops at FF C0, the header of a baseline
  // frame. Height lies 5 bytes after it and width 7, so both must still be inside the data.
  ASSERT_LT(sof + 9, jpeg.size());
  for (const std::size_t at : {sof + 5, sof + 7}) {
    // JPEG stores the high byte first: 8000 is 31 x 256 + 64.
    jpeg[at] = 8000 >> 8;
    jpeg[at + 1] = 8000 & 0xFF;
  }
  EXPECT_FALSE(DecodeJpeg(jpeg.data(), jpeg.size(), back, error));
  EXPECT_EQ(error.reason, "picture size beyond its data");
}

TEST_F(PictureCodecsTest, GifBecomesAnEightBitBmpWithItsPalette) {
  PictureBitmap pic;
  ASSERT_TRUE(AllocPictureBitmap(pic, PixelFormat::k8Bit, 3, 2));
  pic.palette[5] = {10, 20, 30, 0};
  pic.ScanLine(0)[1] = 5;
  std::vector<std::uint8_t> gif;
  ASSERT_TRUE(EncodeGif(pic, gif));
  WritePictureFile("a.gif", gif);
  GifFileToBmpFile("a.gif", "a.bmp");
  const std::string bmp = test::readFileBytes(folder_.path() / "a.bmp");
  // 54 bytes of headers and 256 palette entries of 4 bytes make 1078. Each of the two rows has 3
  // pixels padded to 4 bytes.
  ASSERT_EQ(bmp.size(), 1078u + 4 * 2);
  EXPECT_EQ(bmp[28], 8);
  EXPECT_EQ(bmp[30], 0) << "uncompressed";
  EXPECT_EQ(static_cast<std::uint8_t>(bmp[54 + 4 * 5 + 2]), 30) << "red of entry 5";
  // 1078 + 4 skips the bottom row, and + 1 reaches column 1, where the 5 was set.
  EXPECT_EQ(bmp[1078 + 4 + 1], 5) << "the top row is stored last";
}

TEST_F(PictureCodecsTest, ScaledColumnsFollowTheScaleAndStayInsideThePicture) {
  const std::vector<int> map = PictureColumnMap(100, 2.0f);
  // 100 columns at scale 2 give 200 plus one closing column. That last one would be 200 / 2 = 100
  // and is held at 99, the last column of the picture.
  ASSERT_EQ(map.size(), 201u);
  EXPECT_EQ(map[200], 99);
  EXPECT_EQ(map[1], 0) << "0.5 rounds to the even neighbour";
  EXPECT_EQ(map[3], 2);
  // A scale of zero or below gives an empty map and no division by it.
  EXPECT_TRUE(PictureColumnMap(100, 0.0f).empty());
  EXPECT_TRUE(PictureColumnMap(100, -1.0f).empty());
}

// An entry has 44 bytes: the length of the name, the name filled with zeros up to byte 40, and the
// offset. Names must not exceed 39 characters, or the resize would cut them.
std::string Entry(const std::string& name, std::uint32_t offset) {
  std::string e(1, static_cast<char>(name.size()));
  e += name;
  e.resize(40, '\0');
  Put(e, offset, 4);
  return e;
}

std::string Library(const std::vector<std::pair<std::string, std::string>>& pictures,
                    std::uint32_t countField = 0xFFFFFFFF) {
  // Builds 11 bytes of header, one entry per picture, a closing entry without a name, then the
  // data. No length is stored: a picture ends where the next entry's offset begins, and the
  // closing entry ends the last one. The default countField writes the true count, while another
  // value lets a test claim a false one.
  std::string b = "LIB";
  Put(b, countField == 0xFFFFFFFF ? static_cast<std::uint32_t>(pictures.size()) : countField, 4);
  Put(b, 0, 4);
  // Offsets count from the start of the closing entry.
  std::uint32_t offset = 44;
  std::string data;
  for (const auto& [name, bytes] : pictures) {
    b += Entry(name, offset);
    offset += static_cast<std::uint32_t>(bytes.size());
    data += bytes;
  }
  b += Entry("", offset);
  return b + data;
}

TEST_F(PictureCodecsTest, LibraryPicturesAreFoundUpperCasedAndCopiedWhole) {
  const std::string big(65535, 'x');
  Write("lib.dat", Library({{"A.BMP", "first"}, {"BIG.GIF", big}, {"C.JPG", "last"}}));
  EXPECT_TRUE(ExtractLibraryPicture("lib.dat", "big.gif", "out.gif"));
  // Compared inside EXPECT_TRUE so that a failure does not print 65 535 characters.
  EXPECT_TRUE(test::readFileBytes(folder_.path() / "out.gif") == big);
  EXPECT_TRUE(ExtractLibraryPicture("lib.dat", "C.JPG", "out.jpg"));
  EXPECT_EQ(test::readFileBytes(folder_.path() / "out.jpg"), "last");
  EXPECT_FALSE(ExtractLibraryPicture("lib.dat", "D.BMP", "none.bmp"));
  // The output file is created even when the name is not found, so its existence says nothing
  // about success.
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "none.bmp"));
  EXPECT_FALSE(ExtractLibraryPicture("missing.dat", "A.BMP", "x.bmp"));
}

TEST_F(PictureCodecsTest, HostileLibrariesCopyNothingOutsideTheFile) {
  // A count far beyond the file: the search ends at the end of the file.
  Write("huge.dat", Library({{"A.BMP", "abc"}}, 0x7FFFFFFF));
  EXPECT_FALSE(ExtractLibraryPicture("huge.dat", "Z.BMP", "z.bmp"));
  // Offsets that run backwards or past the end copy nothing.
  std::string b = "LIB";
  Put(b, 2, 4);
  Put(b, 0, 4);
  // The closing entry starts at 11 + 2 x 44 = 99 and the file ends at 203. BACK.BMP would run from
  // 94 back to 54 and gets nothing. FAR.BMP starts at 99 + 54 = 153 and claims far more than there
  // is, so it gets the 50 bytes left. Both calls return true because the names are found.
  b += Entry("BACK.BMP", 94) + Entry("FAR.BMP", 54) + Entry("", 0x7FFFFFF0);
  b += std::string(60, 'd');
  Write("bad.dat", b);
  EXPECT_TRUE(ExtractLibraryPicture("bad.dat", "BACK.BMP", "back.bmp"));
  EXPECT_EQ(test::readFileBytes(folder_.path() / "back.bmp"), "");
  EXPECT_TRUE(ExtractLibraryPicture("bad.dat", "FAR.BMP", "far.bmp"));
  EXPECT_TRUE(test::readFileBytes(folder_.path() / "far.bmp") == std::string(50, 'd'));
}

TEST_F(PictureCodecsTest, ThirtyTwoBitBmpIsDrawnGreyAndATooSmallAreaDrawsNothing) {
  // Has to exist before the first drawing call, because the pixels are read back from it.
  test::HeadlessScreen screen;
  const ColorRef backdrop = MakeRgb(1, 2, 3);
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, backdrop);
  std::string row;
  // Four bytes per pixel give 40 per row, already a multiple of four. The length is given because
  // the last byte is zero.
  for (int x = 0; x < 10; ++x) row += std::string("\x20\x40\x80\x00", 4);  // blue, green, red
  BmpFixture s{10, 10, 32, 0, {}, {}, std::vector<std::string>(10, row)};
  Write("p.bmp", MakeBmp(s));
  DrawPictureFileScaled("p.bmp", ClickArea{1, 0, 0, 5, 5}, 3);  // scale below 0
  // The pixel lies inside the small area, so finding the backdrop there shows that nothing was
  // drawn.
  EXPECT_EQ(screen.pixel(1, 1), backdrop);
  DrawPictureFileScaled("p.bmp", ClickArea{1, 100, 100, 140, 140}, 0);
  const int grey = Grey8(0x20, 0x40, 0x80);
  EXPECT_EQ(screen.pixel(110, 110), MakeRgb(grey, grey, grey));
  // LoadBmpAsGrey refuses 32 bits with an error, but drawing such a picture must not leave one.
  EXPECT_EQ(ErrorState, 0);
}

}  // namespace
}  // namespace pelo
