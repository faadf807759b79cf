/*
 * Feeds small files made on the spot to the preview routines and judges the result by the pixels
 * of an off-screen paint box. The fixture's callback() fills the box with grey before it draws, so
 * a pixel of another colour comes from that preview; errorMark() and untouched() sum up what is
 * found. MeshRasterHook and FilePreviewGuard are globals shared with the routines and are put back
 * after each test. Many of the files are damaged, and for these the tests also check that the
 * file, the working relief or the error state is left alone.
 */
#include "relief/ui/file_previews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/device_context.h"
#include "host/framebuffer.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "relief/mesh_import_state.h"
#include "relief/relief_header.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/ui/relief_ui_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/sld_header.h"
#include "vector/text_params.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the function returns.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Copies the bytes of v to any offset, odd ones such as 9 included, where a cast pointer would be
// misaligned. T fixes how many bytes are written, and the buffer must already reach to at + sizeof
// v.
template <class T>
void Put(std::vector<std::uint8_t>& b, std::size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// An RLF relief of equal heights at the top of its range (drawn white).
void WriteRlf(const std::string& name, int rows, int columns, bool withRows = true) {
  std::vector<std::uint8_t> b(128);
  Put<std::uint16_t>(b, 9, static_cast<std::uint16_t>(rows));
  Put<std::uint16_t>(b, 11, static_cast<std::uint16_t>(columns));
  Put<std::int16_t>(b, 29, 0);
  Put<std::int16_t>(b, 31, 1000);
  if (withRows) {
    // Rows are padded to whole groups of 16 bytes: 20 columns are 40 bytes and take (40 + 15) / 16
    // * 16 = 48. Without rows the file ends after its 128-byte header, although the header still
    // announces them.
    const std::size_t rowBytes = (static_cast<std::size_t>(columns) * 2 + 15) / 16 * 16;
    b.resize(128 + rowBytes * rows);
    for (std::size_t i = 128; i + 1 < b.size(); i += 2) Put<std::int16_t>(b, i, 1000);
  }
  WriteBytes(name, b);
}

// A 24-bit BMP of one grey.
void WriteBmp(const std::string& name, int w, int h, std::uint8_t grey) {
  // BMP rows are padded to a multiple of 4 bytes: 41 pixels are 123 bytes and take 124.
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(rowBytes) * h, grey);
  // The vector starts out filled with the grey, so the 54 header bytes are cleared first. Fields
  // not set below stay 0, among them the compression, where 0 means plain pixels.
  std::memset(b.data(), 0, 54);
  b[0] = 'B', b[1] = 'M';
  Put<std::uint32_t>(b, 2, static_cast<std::uint32_t>(b.size()));
  Put<std::uint32_t>(b, 10, 54);
  Put<std::uint32_t>(b, 14, 40);
  Put<std::int32_t>(b, 18, w);
  Put<std::int32_t>(b, 22, h);
  Put<std::uint16_t>(b, 26, 1);
  Put<std::uint16_t>(b, 28, 24);
  WriteBytes(name, b);
}

class FilePreviewsTest : public ::testing::Test {
 protected:
  static constexpr ColorRef kGrey = MakeRgb(128, 128, 128);
  static constexpr ColorRef kWhite = MakeRgb(255, 255, 255);
  static constexpr ColorRef kBlack = MakeRgb(0, 0, 0);

  void TearDown() override {
    // A test that stops halfway could leave its own hook or a raised guard behind, and both would
    // reach the next test.
    MeshRasterHook = keptHook_;
    FilePreviewGuard = 0;
  }
  // Read when the fixture is built, before a test body can replace the hook.
  decltype(MeshRasterHook) keptHook_ = MeshRasterHook;
  // A paint box of 174 x 130 as the file dialog has it, filled grey.
  DeviceContext& box() {
    // The context points to frame_, so the frame is set up first. Each call replaces the context,
    // and a reference from an earlier call is then no longer valid.
    frame_ = Framebuffer(174, 130, 0);
    dc_ = std::make_unique<DeviceContext>(&frame_);
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 174; ++x) dc_->SetPixel(x, y, kGrey);
    return *dc_;
  }
  ColorRef at(int x, int y) const { return dc_->GetPixel(x, y); }
  // Both pens of the error mark show.
  bool errorMark() const {
    // Wants white and black together within one part of the box. A relief drawn all in white
    // covers the same pixels but gives only one of the two.
    bool white = false, black = false;
    for (int y = 36; y < 60; ++y)
      for (int x = 16; x < 110; ++x) {
        white |= at(x, y) == kWhite;
        black |= at(x, y) == kBlack;
      }
    return white && black;
  }
  bool untouched() const {
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 174; ++x)
        if (at(x, y) != kGrey) return false;
    return true;
  }
  void callback(const std::string& name) {
    // The rectangle's edges are inclusive, so 173 and 129 stand for the full 174 x 130.
    FilePreviewCallback(box(), FormRect{0, 0, 173, 129}, name);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  Framebuffer frame_;
  // Declared after frame_, so it is destroyed before the frame it draws on.
  std::unique_ptr<DeviceContext> dc_;
};

TEST_F(FilePreviewsTest, RlfReliefIsFittedAndCentred) {
  // Twice as wide as high, so the width decides: 174 x 87. The rest is split as (130 - 87) / 2 =
  // 21, which makes rows 21 to 107 white and leaves 20 and 108 grey.
  WriteRlf("wide.rlf", 1000, 2000);
  callback("wide.rlf");
  // 174 wide and 87 high, from 21 pixels below the top.
  EXPECT_EQ(at(0, 21), kWhite);
  EXPECT_EQ(at(173, 107), kWhite);
  EXPECT_EQ(at(86, 20), kGrey);
  EXPECT_EQ(at(86, 108), kGrey);
  EXPECT_FALSE(errorMark());
}

TEST_F(FilePreviewsTest, DamagedLg1AndRlfFilesShowTheErrorMark) {
  // The damage differs from file to file: a single row, 40000 columns without data, missing rows,
  // a header shorter than 128 bytes, a coordinate of 2e9 and no records at all. The last name in
  // the loop does not exist.
  WriteRlf("one.rlf", 1, 100);
  WriteRlf("wide.rlf", 10, 40000, false);
  WriteRlf("short.rlf", 100, 100, false);
  WriteBytes("header.rlf", std::vector<std::uint8_t>(100, 0));
  test::WritePathRecords("far.lg1", {{kPathMove, 0, 0, 0}, {kPathDraw, 2e9f, 5, 0}});
  test::WritePathRecords("empty.lg1", {});
  for (const char* name :
       {"one.rlf", "wide.rlf", "short.rlf", "header.rlf", "far.lg1", "empty.lg1", "missing.lg1"}) {
    callback(name);
    EXPECT_TRUE(errorMark()) << name;
  }
  // A sound file after the damaged ones shows that the mark does not stick. The absence of the
  // mark alone would also hold for an empty box, hence the second check.
  test::WritePathRecords("ok.lg1", {{kPathMove, 0, 0, 0}, {kPathDraw, 20, 10, 0}});
  callback("ok.lg1");
  EXPECT_FALSE(errorMark());
  EXPECT_FALSE(untouched());
}

TEST_F(FilePreviewsTest, SmallPictureIsNotEnlarged) {
  WriteBmp("small.bmp", 40, 30, 255);
  callback("small.bmp");
  // Drawn one to one from the top left corner, so the picture covers columns 0 to 39 and rows 0 to
  // 29.
  EXPECT_EQ(at(0, 0), kWhite);
  EXPECT_EQ(at(39, 29), kWhite);
  EXPECT_EQ(at(20, 30), kGrey);
  EXPECT_EQ(at(45, 10), kGrey);
}

TEST_F(FilePreviewsTest, StlFromTheLimitOnIsTooBigAndNeverTouchesTheWorkingRelief) {
  // Three bytes stand in for the working relief. Their size at the end shows that the preview
  // rasterised into a file of its own.
  WriteBytes("RELAR0.TMR", {1, 2, 3});
  // The hook captures nothing and can therefore reach only static data. The list outlives the
  // test, so it is cleared before use.
  static std::vector<std::string> calls;
  calls.clear();
  MeshRasterHook = [](const std::string& stl, const std::string& relief) {
    calls.push_back(stl + ">" + relief);
    return false;
  };
  std::ofstream("big.stl");
  // Only the size matters here, so the file is stretched without content. The limit itself is
  // already too big, and one byte less is the first size that reaches the hook.
  fs::resize_file("big.stl", kStlPreviewLimit);
  callback("big.stl");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(untouched()) << "*too big* on the background";
  fs::resize_file("big.stl", kStlPreviewLimit - 1);
  callback("big.stl");
  ASSERT_EQ(calls.size(), 1u);
  // The hook receives the name with its extension in capitals.
  EXPECT_EQ(calls[0], std::string("big.STL>") + kStlPreviewRelief);
  EXPECT_EQ(fs::file_size("RELAR0.TMR"), 3u);
}

TEST_F(FilePreviewsTest, APaintDuringAPreviewStartsNoSecondOne) {
  static int calls = 0;
  calls = 0;
  static DeviceContext* paintBox = nullptr;
  std::ofstream("mesh.stl") << "solid";
  // The hook calls the preview again from inside the first one. Without the guard each call would
  // start the next and the recursion would not end; with it the count stays at 1.
  MeshRasterHook = [](const std::string&, const std::string&) {
    ++calls;
    // The paint box is painted again meanwhile.
    FilePreviewCallback(*paintBox, FormRect{0, 0, 173, 129}, "mesh.stl");
    return false;
  };
  DeviceContext& dc = box();
  // This pointer stays valid because box() is not called again in this test.
  paintBox = &dc;
  FilePreviewCallback(dc, FormRect{0, 0, 173, 129}, "mesh.stl");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FilePreviewGuard, 0);
}

// A drawing of 100 x 50 with one text object and no vectors; the text's font
// is given by name.
void WriteTextDrawing(const std::string& name, const char* font) {
  SldHeaderRecord h{};
  h.WorkArea = {{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 100, 50}};
  h.TextCount = 1;
  h.TextGr = h.TextKl = h.TextVe = 100;
  h.TextWa = 1;
  // Both offsets lie behind the single text object, at the end of the file, so there are neither
  // vectors nor guide lines to draw.
  h.VectorsOffset = h.GuideLinesOffset = kSldHeaderSize + kTextObjectSize;
  h.Version = 9;
  TextObjectRecord t{};
  // The defaults come first, as they would overwrite the fields set below.
  TextParamsDefaults(t);
  t.FontFile.set(font);
  t.Text.set("HALLO");
  t.Alignment = 'L';
  t.X = 10, t.Y = 15;
  t.LetterHeight = 20;
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(&t), sizeof t);
}

TEST_F(FilePreviewsTest, DrawingPreviewShowsItsTextsWhenTheirFontIsThere) {
  ASSERT_TRUE(folder_.copyFromProgramDir("G1500010.HZE"));
  WriteTextDrawing("text.sld", "G1500010.HZE");
  WriteTextDrawing("nofont.sld", "KEINER.HZE");
  callback("nofont.sld");
  // Taken from the drawing without its font, row by row, so pixel x, y is found again at y * 174 +
  // x.
  std::vector<ColorRef> without;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 174; ++x) without.push_back(at(x, y));
  callback("text.sld");
  // The frame and the strokes of five letters 20 units high; the drawing
  // without its font shows only the background and the axes.
  int changed = 0;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 174; ++x) changed += at(x, y) != without[y * 174 + x];
  EXPECT_GT(changed, 100);
  // Looking for a font that is not there must not create an empty file of its name.
  EXPECT_FALSE(fs::exists("KEINER.HZE"));
}

TEST_F(FilePreviewsTest, FilesThatCannotBeShownDrawNothing) {
  // A project note of another version, a drawing of no extent in y.
  std::vector<std::uint8_t> pro(300, 'a');
  Put<std::int16_t>(pro, 0, 3);
  WriteBytes("note.pro", pro);
  test::WritePathRecords("flat.h2r", {});
  {
    // Each record is 9 bytes here: the type, then x and y as floats. Both points have y 5, so the
    // drawing has a width of 30 and no height.
    std::vector<std::uint8_t> b;
    for (float x : {0.0f, 30.0f}) {
      const std::uint8_t type = x == 0 ? kPathMove : kPathDraw;
      b.push_back(type);
      for (float v : {x, 5.0f}) {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        b.insert(b.end(), raw, raw + 4);
      }
    }
    WriteBytes("flat.h2r", b);
  }
  for (const char* name : {"note.pro", "flat.h2r", "missing.sld", "nothing.xyz"}) {
    callback(name);
    EXPECT_TRUE(untouched()) << name;
  }
  // The same bytes with 2 in place of 3 are shown, so it was the version number alone that kept
  // the note from being drawn.
  Put<std::int16_t>(pro, 0, 2);
  WriteBytes("note.pro", pro);
  callback("note.pro");
  EXPECT_FALSE(untouched());
}

TEST_F(FilePreviewsTest, DamagedRastersAreDrawnSafely) {
  // Headers whose rows do not fit the row buffer or the file.
  std::vector<std::uint8_t> h(300, 0);
  // Announces 60000 rows of 65535 columns in a file of 300 bytes.
  Put<std::uint16_t>(h, 2, 60000);
  Put<std::uint16_t>(h, 4, 65535);
  WriteBytes("huge.hrl", h);
  WriteBytes("huge.hrs", h);
  Put<std::uint16_t>(h, 2, 3);
  Put<std::uint16_t>(h, 4, 40000);
  WriteBytes("wide.hrs", h);
  std::vector<std::uint8_t> pcx(200, 0xC1);
  pcx[0] = 10, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1;
  Put<std::uint16_t>(pcx, 8, 65535);
  Put<std::uint16_t>(pcx, 10, 9);
  WriteBytes("wide.pcx", pcx);
  // Nothing is drawn of them, no error is left for the command, and the
  // files stay as they were.
  for (const char* name : {"huge.hrl", "huge.hrs", "wide.hrs", "wide.pcx"}) {
    SCOPED_TRACE(name);
    const std::string before = test::readFileBytes(name);
    // Cleared for every file, so an error left by one is not charged to the next.
    ErrorState = 0;
    callback(name);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(ErrorState, 0);
    EXPECT_EQ(test::readFileBytes(name), before);
  }
}

TEST_F(FilePreviewsTest, FloatCellsFarAboveTheRangeAreDrawnAtTheTopLevel) {
  // 144 bytes: a header with z from 0 to 1 and four cells of 1e8, whose
  // grey level (2.1e10) lies far beyond any integer.
  ReliefHeader h{};
  // Four floats behind the header, two rows of two. With z from 0 to 1, the value 1e8 lies far
  // above the range.
  h.rows = 2;
  h.columns = 2;
  h.zMin = 0;
  h.zMax = 1;
  std::vector<std::uint8_t> b(sizeof h + 4 * sizeof(float));
  std::memcpy(b.data(), &h, sizeof h);
  for (int i = 0; i < 4; ++i) Put<float>(b, sizeof h + 4 * i, 1e8f);
  WriteBytes("big.hrs", b);
  callback("big.hrs");
  // The cells are drawn with the lightest grey, not with whatever an
  // overflowing conversion gives.
  int white = 0, other = 0;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 174; ++x) {
      if (at(x, y) == kWhite)
        ++white;
      else if (at(x, y) != kGrey)
        ++other;
    }
  EXPECT_GT(white, 0) << other;
  EXPECT_EQ(other, 0);
}

TEST_F(FilePreviewsTest, EveryCutOrBentFileIsDrawnSafely) {
  // Valid files of each kind, then every cut of them and bytes turned over.
  WriteRlf("f.rlf", 6, 20);
  test::WritePathRecords("f.lg1", {{kPathMove, 0, 0, 0}, {kPathDraw, 10, 5, 0}, {151, 0, 0, 0}});
  // The rows and columns at offsets 2 and 4 match the data behind the 128 bytes. All other header
  // bytes keep the filler 7.
  std::vector<std::uint8_t> hrl(128 + 2 * 6 * 20, 7);
  Put<std::uint16_t>(hrl, 2, 6);
  Put<std::uint16_t>(hrl, 4, 20);
  WriteBytes("f.hrl", hrl);
  WriteBytes("f.hrs", hrl);
  std::vector<std::uint8_t> pcx(128 + 64, 0xC3);
  pcx[0] = 10, pcx[3] = 8, pcx[65] = 1;
  Put<std::uint16_t>(pcx, 8, 15);
  Put<std::uint16_t>(pcx, 10, 5);
  WriteBytes("f.pcx", pcx);
  for (const char* name : {"f.rlf", "f.lg1", "f.hrl", "f.hrs", "f.pcx"}) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Starts with an empty file and grows by 7 bytes, so the cuts fall at changing places within
    // the fields and records.
    for (std::size_t cut = 0; cut <= whole.size(); cut += 7) {
      std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
      // Inverts the byte in the middle of what is left. At a cut of 28 that is byte 14 in the
      // header; in f.rlf a cut of 413 reaches byte 206 among the rows.
      if (cut > 20) bytes[cut / 2] ^= 0xFF;
      const std::string bent = std::string("g") + name;
      WriteBytes(bent, bytes);
      callback(bent);
      DeviceContext* saved = DrawDC;
      // DrawFramedPreview takes no context and draws through the global DrawDC, so this is pointed
      // at the box for the one call and put back at once.
      DrawDC = dc_.get();
      DrawFramedPreview(bent, PreviewBox{0, 0, 173, 129});
      DrawDC = saved;
      // A preview only reads the file.
      EXPECT_EQ(test::readFileBytes(bent), std::string(bytes.begin(), bytes.end()))
          << bent << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace pelo
