#include "dialogs/picture_drawing.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "relief/ui/picture_library.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr ColorRef kBackdrop = MakeRgb(1, 2, 3);

void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Palette entry i of the fixtures: red i, green 255 - i, blue 7.
ColorRef Colour(int i) {
  return MakeRgb(i, 255 - i, 7);
}

struct BmpFixture {
  int width = 30, height = 20;
  int bits = 8, compression = 0, planes = 1;
  // The index at (x, y), y counted from the top.
  std::function<int(int, int)> index = [](int x, int) { return 1 + x % 200; };
  int padIndex = 250;         // the fill bytes of each stored row
  std::int64_t cutBytes = 0;  // bytes taken off the end of the file
};

std::string MakeBmp(const BmpFixture& s) {
  const int stride = (s.width + 3) / 4 * 4;
  std::string b = "BM";
  Put(b, 1078 + stride * std::abs(s.height), 4);
  Put(b, 0, 4);
  Put(b, 1078, 4);
  Put(b, 40, 4);
  Put(b, static_cast<std::uint32_t>(s.width), 4);
  Put(b, static_cast<std::uint32_t>(s.height), 4);
  Put(b, static_cast<std::uint32_t>(s.planes), 2);
  Put(b, static_cast<std::uint32_t>(s.bits), 2);
  Put(b, static_cast<std::uint32_t>(s.compression), 4);
  for (int i = 0; i < 5; ++i) Put(b, 0, 4);
  for (int i = 0; i < 256; ++i) {
    const ColorRef c = Colour(i);
    Put(b, static_cast<std::uint32_t>(BlueOf(c) | (GreenOf(c) << 8) | (RedOf(c) << 16)), 4);
  }
  const int h = std::abs(s.height);
  for (int row = h - 1; row >= 0; --row) {
    for (int x = 0; x < stride; ++x)
      b.push_back(static_cast<char>(x < s.width ? s.index(x, row) : s.padIndex));
  }
  b.resize(b.size() - static_cast<std::size_t>(s.cutBytes));
  return b;
}

class PictureDrawingTest : public ::testing::Test {
 public:
  PictureDrawingTest() : script_(screen_) {
    InstallPictureServices();
    Backdrop();
  }
  void Backdrop() { FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop); }
  ColorRef px(int x, int y) { return screen_.pixel(x, y); }
  int Drawn() {
    int n = 0;
    for (int y = 0; y <= ScreenMaxY; ++y)
      for (int x = 0; x <= ScreenMaxX; ++x) n += px(x, y) != kBackdrop;
    return n;
  }
  void Write(const std::string& name, const std::string& bytes) {
    test::writeFileBytes(folder_.path() / name, bytes);
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

TEST_F(PictureDrawingTest, RowsAreDrawnWithoutTheirFillBytesAndFromTheTop) {
  BmpFixture s;
  s.width = 30;
  s.height = 100;
  s.index = [](int, int y) { return 1 + y; };
  Write("a.hpx", MakeBmp(s));
  DrawBmp8("a.hpx", -1, 10, 1, 20, 40, 60);
  EXPECT_EQ(px(10, 20), Colour(1)) << "the top row first";
  EXPECT_EQ(px(39, 79), Colour(60));
  EXPECT_EQ(px(40, 20), kBackdrop) << "no fill bytes beyond the 30 pixels";
  EXPECT_EQ(px(10, 80), kBackdrop) << "60 rows only";
  EXPECT_EQ(Drawn(), 30 * 60);

  Backdrop();
  DrawBmp8("a.hpx", -1, 10, 1, 20, 40, 200);
  EXPECT_EQ(Drawn(), 30 * 100);
  EXPECT_EQ(px(10, 119), Colour(100));
}

TEST_F(PictureDrawingTest, PicturesOutsideTheAcceptedFormDrawNothing) {
  BmpFixture wide;
  wide.width = 8192;
  wide.height = 1;
  BmpFixture truecolour;
  truecolour.bits = 24;
  BmpFixture fourBit;
  fourBit.bits = 4;
  BmpFixture rle;
  rle.compression = 1;
  BmpFixture planes;
  planes.planes = 2;
  BmpFixture topDown;
  topDown.height = -20;
  BmpFixture truncated;
  truncated.cutBytes = 1;
  const std::string cases[][2] = {
      {"wide.hpx", MakeBmp(wide)},
      {"tc.hpx", MakeBmp(truecolour)},
      {"four.hpx", MakeBmp(fourBit)},
      {"rle.hpx", MakeBmp(rle)},
      {"planes.hpx", MakeBmp(planes)},
      {"topdown.hpx", MakeBmp(topDown)},
      {"cut.hpx", MakeBmp(truncated)},
      {"short.hpx", MakeBmp(BmpFixture{}).substr(0, 1077)},
      {"empty.hpx", ""},
  };
  for (const auto& c : cases) {
    Write(c[0], c[1]);
    DrawBmp8(c[0], 256, 0, 1, 0, 9000, 9000);
    EXPECT_EQ(Drawn(), 0) << c[0];
  }
  // A header whose offset points past the file.
  std::string far = MakeBmp(BmpFixture{});
  far[10] = static_cast<char>(0xFF);
  far[11] = static_cast<char>(0xFF);
  Write("far.hpx", far);
  DrawBmp8("far.hpx", -1, 0, 1, 0, 100, 100);
  EXPECT_EQ(Drawn(), 0);
  DrawBmp8("missing.hpx", -1, 0, 1, 0, 100, 100);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(PictureDrawingTest, TheTopLeftIndexIsTransparentOnlyWhenAsked) {
  BmpFixture s;
  s.width = 8;
  s.height = 2;
  s.index = [](int x, int) { return x == 0 || x == 4 ? 0 : 5; };
  Write("t.hpx", MakeBmp(s));
  DrawBmp8("t.hpx", 256, 0, 1, 0, 8, 2);
  EXPECT_EQ(px(0, 0), kBackdrop);
  EXPECT_EQ(px(4, 1), kBackdrop) << "transparent inside the row too";
  EXPECT_EQ(px(3, 0), Colour(5));
  EXPECT_EQ(px(5, 0), Colour(5));
  EXPECT_EQ(Drawn(), 12);

  Backdrop();
  DrawBmp8("t.hpx", 5, 0, 1, 0, 8, 2);
  EXPECT_EQ(Drawn(), 16) << "any other index draws every pixel";
  EXPECT_EQ(px(3, 0), Colour(5));
}

TEST_F(PictureDrawingTest, FadeMovesColoursTowardsWhite) {
  BmpFixture s;
  s.width = 2;
  s.height = 1;
  s.index = [](int x, int) { return x == 0 ? 9 : 0; };  // 0 is red 0, green 255, blue 7
  Write("f.hpx", MakeBmp(s));
  DrawBmp8("f.hpx", 256, 0, 1.4, 0, 2, 1);
  // 255 - 256 / 1.4 = 72.14; 255 / 1.4 + 72.14 = 254.3; 7 / 1.4 + 72.14 = 77.1
  EXPECT_EQ(px(1, 0), MakeRgb(72, 254, 77));
  EXPECT_EQ(px(0, 0), kBackdrop);
}

// A library of the given pictures in the layout the reader expects.
std::string MakeLibrary(const std::vector<std::pair<std::string, std::string>>& pictures) {
  std::string b = "PLB";
  Put(b, static_cast<std::uint32_t>(pictures.size()), 4);
  Put(b, 0, 4);
  // Offsets count from the start of the closing entry, so the first
  // picture begins 44 bytes on, right after that entry.
  std::uint32_t offset = 44;
  std::string data;
  auto entry = [&](const std::string& name, std::uint32_t at) {
    std::string e(44, '\0');
    e[0] = static_cast<char>(name.size());
    e.replace(1, name.size(), name);
    for (int i = 0; i < 4; ++i) e[40 + i] = static_cast<char>((at >> (8 * i)) & 0xFF);
    b += e;
  };
  for (const auto& [name, bytes] : pictures) {
    entry(name, offset);
    data += bytes;
    offset += static_cast<std::uint32_t>(bytes.size());
  }
  entry("", offset);
  return b + data;
}

std::string MakeGif(int width, int height) {
  const std::string path = "fixture.gif";
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  for (int i = 0; i < 256; ++i) {
    const ColorRef c = Colour(i);
    map->Colors[i] = {static_cast<GifByteType>(RedOf(c)), static_cast<GifByteType>(GreenOf(c)),
                      static_cast<GifByteType>(BlueOf(c))};
  }
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) line[x] = static_cast<GifPixelType>(x == 0 ? 0 : 3);
    EGifPutLine(gif, line.data(), width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  std::string bytes = test::readFileBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

TEST_F(PictureDrawingTest, LibraryPicturesAreFoundByTheirUpperCaseName) {
  const std::string big(65535, 'x');
  Write("lib.dat", MakeLibrary({{"EINS.BMP", "abc"}, {"GROSS.BIN", big}, {"ZWEI.GIF", "de"}}));
  struct Case {
    const char* name;
    bool found;
    std::string bytes;
  } cases[] = {{"eins.bmp", true, "abc"},
               {"ZWEI.GIF", true, "de"},
               {"GROSS.BIN", true, big},
               {"DREI.BMP", false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractLibraryPicture("lib.dat", c.name, "out.tmp"), c.found) << c.name;
    EXPECT_TRUE(test::readFileBytes(folder_.path() / "out.tmp") == c.bytes) << c.name;
  }
  // A directory that claims more entries than the file holds.
  std::string lying = MakeLibrary({{"A.BMP", "1"}});
  lying[3] = static_cast<char>(0xFF);
  lying[6] = 0x7F;
  Write("lying.dat", lying);
  EXPECT_FALSE(ExtractLibraryPicture("lying.dat", "B.BMP", "out.tmp"));
}

TEST_F(PictureDrawingTest, LibraryPicturesAreDrawnAndLeaveNoTemporaryFile) {
  BmpFixture s;
  s.width = 97;
  s.height = 60;
  s.index = [](int x, int) { return x == 0 ? 0 : 3; };
  Write(kProgramPictureLibrary,
        MakeLibrary({{"_TARVEXG.GIF", MakeGif(97, 60)}, {"_TARVEXG.BMP", MakeBmp(s)}}));
  const auto before = Files();

  DrawMakerLogo(0, 0, 127, 200, 1);
  EXPECT_EQ(Drawn(), 0) << "a box 127 wide is too small";
  DrawMakerLogo(0, 0, 128, 123, 1);
  EXPECT_EQ(px(128 - 112 + 1, 123 - 75), Colour(3));
  EXPECT_EQ(px(128 - 112, 123 - 75), kBackdrop) << "its top left colour is transparent";
  EXPECT_EQ(Drawn(), 96 * 60);
  EXPECT_EQ(Files(), before);

  Backdrop();
  DrawLibraryPictureInBox(0, 0, 300, 300, "_TarvexG.BMP", 1, 97, 60, -1);
  EXPECT_EQ(px(300 - 97 - 5 + 1, 300 - 60 - 5), Colour(3));
  EXPECT_EQ(Drawn(), 96 * 60);
  EXPECT_EQ(Files(), before);

  Backdrop();
  DrawLibraryPicture(kProgramPictureLibrary, "FEHLT.GIF", 0, 0, 50, 50, 1);
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(Files(), before) << "a failed extraction leaves no empty file";
}

TEST_F(PictureDrawingTest, NamedPicturesChooseTheirSourceByTheExactSuffix) {
  BmpFixture s;
  s.width = 4;
  s.height = 4;
  s.index = [](int, int) { return 9; };
  Write("bild.hpx", MakeBmp(s));
  Write("bild.HPX", MakeBmp(s));
  DrawNamedPicture("bild.HPX", 0, 0, 4, 4, -1);
  EXPECT_EQ(Drawn(), 0) << "upper case looks for a bitmap resource";
  DrawNamedPicture("bild.hpx", 0, 0, 4, 4, -1);
  EXPECT_EQ(Drawn(), 16);

  Backdrop();
  BmpFixture form;
  form.width = 100;
  form.height = 50;
  form.index = [](int x, int) { return x < 99 ? 1 : 200; };
  Write(kFormPictureLibrary, MakeLibrary({{"_TASTER1_B.BMP", MakeBmp(form)}}));
  DrawNamedPicture("_Taster1_B.bmp", 0, 0, 210, 210, -1);
  EXPECT_EQ(Drawn(), 0) << "only .BMP in upper case selects the library";
  // 100 by 50 into 210 by 210 scales by 2.1: the last column shows 99.
  DrawNamedPicture("_Taster1_B.BMP", 0, 0, 210, 210, -1);
  EXPECT_EQ(px(209, 50), Colour(200));
  EXPECT_EQ(px(100, 50), Colour(1));
  EXPECT_EQ(px(100, 0), kBackdrop) << "output row 0 is not drawn";
  EXPECT_EQ(Files().size(), 3u) << "the temporary file is gone";
}

TEST_F(PictureDrawingTest, ScaledDrawingKeepsTheProportionsInsideTheMargin) {
  BmpFixture s;
  s.width = 100;
  s.height = 50;
  s.index = [](int x, int) { return x == 99 ? 200 : 1; };
  Write("p.bmp", MakeBmp(s));
  DrawPictureFileScaled("p.bmp", ClickArea{1, 10, 10, 220, 220}, 5);
  // Scale 2.0 by the width: output column 200 shows source column 99.
  EXPECT_EQ(px(15 + 200, 15 + 50), Colour(200));
  EXPECT_EQ(px(15 + 197, 15 + 50), Colour(1));
  // Source row i fills the output rows from the next one up to below 2 i,
  // so the last source row ends at output row 97.
  EXPECT_EQ(px(15 + 50, 15 + 97), Colour(1));
  EXPECT_EQ(px(15 + 50, 15 + 98), kBackdrop);
  EXPECT_EQ(px(15 + 50, 15), kBackdrop) << "output row 0 is not drawn";
}

}  // namespace
}  // namespace pelo
