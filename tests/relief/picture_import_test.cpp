#include "relief/ui/picture_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/error_state.h"
#include "platform/stored_settings.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/ui/relief_info_panel.h"
#include "relief/ui/relief_ui_state.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of width x height whose pixel (x, y) has the grey g(x, y).
template <typename Grey>
Bytes BmpBytes(PixelFormat format, int width, int height, Grey g, std::int32_t ppm = 0) {
  PictureBitmap b;
  EXPECT_TRUE(AllocPictureBitmap(b, format, width, height));
  for (int i = 0; i < 256; ++i)
    b.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                    static_cast<std::uint8_t>(i), 0};
  for (int y = 0; y < height; ++y) {
    std::uint8_t* line = &b.pixels[static_cast<std::size_t>(y) * b.stride];
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = static_cast<std::uint8_t>(g(x, y));
      if (format == PixelFormat::k8Bit) {
        line[x] = v;
      } else {
        line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = v;
      }
    }
  }
  Bytes out;
  EXPECT_TRUE(EncodeBmp(b, out));
  for (int k = 0; k < 4; ++k) {
    out[38 + k] = static_cast<std::uint8_t>(ppm >> (8 * k));
    out[42 + k] = static_cast<std::uint8_t>(ppm >> (8 * k));
  }
  return out;
}

template <typename Grey>
void WriteBmp(const std::string& name, PixelFormat format, int width, int height, Grey g,
              std::int32_t ppm = 0) {
  const Bytes out = BmpBytes(format, width, height, g, ppm);
  test::writeFileBytes(name, std::string(out.begin(), out.end()));
}

ReliefHeader WorkHeader() {
  ReliefHeader h{};
  ReadReliefFileHeader("RELAR0.TMR", h);
  return h;
}

TEST(ImportGreyPicture, GreyScaleByPixelFormatGivesTheZStep) {
  struct Case {
    PixelFormat format;
    int brightest;
    int rawMax;
    float zStep, top;
  };
  const Case cases[] = {
      {PixelFormat::k8Bit, 255, 255, 0.02f, 5.1f},
      {PixelFormat::k24Bit, 255, 25500, 0.0002f, 5.1f},
      // Grey 2 is 200 on the grey-times-100 scale.
      {PixelFormat::k24Bit, 2, 200, 0.02f, 4.0f},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    test::ServiceRecorder rec;
    WriteBmp("P.BMP", c.format, 5, 3,
             [&](int x, int y) { return x == 4 && y == 1 ? c.brightest : 0; });
    ASSERT_EQ(ImportGreyPicture("P.BMP", 0, "RELAR0.TMR"), PictureImportResult::kImported);
    const ReliefHeader h = WorkHeader();
    EXPECT_EQ(h.rows, 3);
    EXPECT_EQ(h.columns, 5);
    EXPECT_EQ(+h.rawMin, 0);
    EXPECT_EQ(+h.rawMax, c.rawMax);
    EXPECT_FLOAT_EQ(+h.zStep, c.zStep);
    EXPECT_NEAR(+h.zMax, c.top, 1e-4);
    EXPECT_FLOAT_EQ(+h.zMin, 0.0f);
    const test::Rows16 rows = test::ReadRows("RELAR0.TMR");
    EXPECT_EQ(rows[1][4], c.rawMax);
    EXPECT_EQ(rows[0][0], 0);
  }
}

TEST(PictureResolution, BmpGifAndJpegSteps) {
  test::TempProgramFolder folder;
  WriteBmp("R.BMP", PixelFormat::k8Bit, 1000, 500, [](int, int) { return 0; });
  float x = 0, y = 0;
  GetBmpResolution("R.BMP", 1000, 500, x, y);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(y, 10.0f);
  WriteBmp(
      "D.BMP", PixelFormat::k8Bit, 4, 4, [](int, int) { return 0; }, 11811);
  GetBmpResolution("D.BMP", 4, 4, x, y);
  EXPECT_NEAR(x, 1000.0f / 11811, 1e-6);

  ASSERT_TRUE(GetGifResolution(101, 51, x, y));
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  EXPECT_FALSE(GetGifResolution(1, 1, x, y));

  auto jpeg = [](std::uint8_t unit, int hd, int vd, bool afterScan) {
    Bytes b = {0xFF, 0xD8};
    const Bytes app0 = {0xFF,
                        0xE0,
                        0,
                        16,
                        'J',
                        'F',
                        'I',
                        'F',
                        0,
                        1,
                        1,
                        unit,
                        static_cast<std::uint8_t>(hd >> 8),
                        static_cast<std::uint8_t>(hd),
                        static_cast<std::uint8_t>(vd >> 8),
                        static_cast<std::uint8_t>(vd),
                        0,
                        0};
    const Bytes sos = {0xFF, 0xDA, 0, 2, 0x12, 0x34};
    if (afterScan) b.insert(b.end(), sos.begin(), sos.end());
    b.insert(b.end(), app0.begin(), app0.end());
    b.insert(b.end(), sos.begin(), sos.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    float x, y;
  };
  const Case cases[] = {
      {"no APP0", {0xFF, 0xD8, 0xFF, 0xDB, 0, 2, 0xFF, 0xDA, 0, 2}, 0.35277778f, 0.35277778f},
      {"dpi 300", jpeg(1, 300, 300, false), 25.4f / 300, 25.4f / 300},
      {"aspect only", jpeg(0, 1, 1, false), 0.35277778f, 0.35277778f},
      {"dots per cm", jpeg(2, 100, 50, false), 0.1f, 0.2f},
      {"densities 0", jpeg(1, 0, 0, false), 0.35277778f, 0.35277778f},
      {"after the scan", jpeg(1, 300, 300, true), 0.35277778f, 0.35277778f},
      {"not a JPEG", {0x00, 0xD8, 0xFF, 0xE0}, 0.35277778f, 0.35277778f},
  };
  for (const Case& c : cases) {
    JpegResolutionOfBytes(c.bytes.data(), c.bytes.size(), x, y);
    EXPECT_NEAR(x, c.x, 1e-6) << c.name;
    EXPECT_NEAR(y, c.y, 1e-6) << c.name;
  }
  EXPECT_NEAR(25.4f / 300, 0.0846667f, 1e-6);
}

// A PCX header and its rows, already coded.
Bytes Pcx(std::uint8_t bits, std::uint8_t planes, int width, int height, int bytesPerLine, int hDpi,
          const Bytes& rows, std::uint8_t encoding = 1) {
  Bytes b(128, 0);
  b[0] = 10;
  b[2] = encoding;
  b[3] = bits;
  auto le = [&](int at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  le(8, width - 1);
  le(10, height - 1);
  le(12, hDpi);
  le(14, 254);
  b[65] = planes;
  le(66, bytesPerLine);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

void WritePcx(const std::string& name, const Bytes& b) {
  test::writeFileBytes(name, std::string(b.begin(), b.end()));
}

TEST(ImportPcxPicture, DepthsGiveValuesAndRawMaximum) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  // 8 bits, 3 columns, a run of 2 and a single byte per row; dpi 0.
  WritePcx("E.PCX", Pcx(8, 1, 3, 2, 4, 0, {0xC2, 7, 9, 0x00, 0xC4, 40}));
  ASSERT_EQ(ImportPcxPicture("E.PCX", "RELAR0.TMR"), PictureImportResult::kImported);
  ReliefHeader h = WorkHeader();
  EXPECT_FLOAT_EQ(+h.xStep, 1.0f);
  EXPECT_FLOAT_EQ(+h.yStep, 0.1f);
  EXPECT_FLOAT_EQ(+h.zStep, 0.01f);
  EXPECT_EQ(+h.rawMax, 40);
  EXPECT_EQ(h.shortText.str(), "E");
  EXPECT_EQ(h.name.str(), "PCX");
  // The run of four reaches past the row's three values: clipped there.
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (test::Rows16{{7, 7, 9}, {40, 40, 40}}));

  // 1 bit, 4 planes, 8 columns: plane p sets bit p of pixel p, pixel 5 has
  // planes 1 and 3, pixel 3 plane 4.
  WritePcx("B.PCX", Pcx(1, 4, 8, 1, 1, 300, {0x84, 0x40, 0x0C, 0x10}));
  ASSERT_EQ(ImportPcxPicture("B.PCX", "RELAR0.TMR"), PictureImportResult::kImported);
  h = WorkHeader();
  EXPECT_EQ(+h.rawMax, 15);
  EXPECT_NEAR(+h.zMax, 0.15f, 1e-6);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (test::Rows16{{1, 2, 0, 8, 4, 5, 0, 0}}));

  // 4 bits: bytes per line 2 gives four nibbles for three columns.
  WritePcx("N.PCX", Pcx(4, 1, 3, 1, 2, 300, {0x3A, 0xC1, 0xFC}));
  ASSERT_EQ(ImportPcxPicture("N.PCX", "RELAR0.TMR"), PictureImportResult::kImported);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (test::Rows16{{3, 10, 15}}));
  EXPECT_EQ(+WorkHeader().rawMax, 15);

  // 24 bits in three 8-bit planes: one row of greys.
  WritePcx("C.PCX", Pcx(8, 3, 2, 1, 2, 300, {255, 0, 0, 255, 0, 0}, 0));
  ASSERT_EQ(ImportPcxPicture("C.PCX", "RELAR0.TMR"), PictureImportResult::kImported);
  EXPECT_EQ(WorkHeader().rows, 1);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"),
            (test::Rows16{{std::int16_t{Grey8(0, 0, 255)}, std::int16_t{Grey8(0, 255, 0)}}}));
}

TEST(ImportPictureAsRelief, EveryFailureKeepsOrRestoresThePreviousRelief) {
  struct Case {
    const char* name;
    std::string file;
    Bytes bytes;
    int message;  // expected error box, 0 none
    int escAfter = -1;
  };
  const Bytes goodPcx = Pcx(8, 1, 3, 2, 3, 0, {1, 2, 3, 4, 5, 6});
  PictureBitmap one;
  ASSERT_TRUE(AllocPictureBitmap(one, PixelFormat::k8Bit, 1, 1));
  Bytes gifOfOnePixel;
  ASSERT_TRUE(EncodeGif(one, gifOfOnePixel));
  PictureBitmap grey;
  ASSERT_TRUE(AllocPictureBitmap(grey, PixelFormat::k8Bit, 64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) grey.ScanLine(y)[x] = static_cast<std::uint8_t>(x * 3 + y);
  Bytes cutJpeg;
  ASSERT_TRUE(EncodeJpeg(grey, 90, cutJpeg));
  cutJpeg.resize(cutJpeg.size() * 6 / 10);
  const Case cases[] = {
      {"other extension", "A.TXT", {'x'}, 0},
      // Silent refusals: a picture that cannot be decoded says so.
      {"BMP that fails to load", "A.BMP", {'B', 'M', 0, 0}, 28},
      {"GIF that fails to load", "A.GIF", {'G', 'I', 'F', '8', '9', 'a', 0}, 28},
      {"truncated JPEG", "A.JPG", cutJpeg, 28},
      {"PCX shorter than its header", "A.PCX", Bytes(100, 0), 0},
      {"PCX xmax below xmin", "A.PCX", Pcx(8, 1, 0, 2, 3, 0, {}), 28},
      {"PCX bytes per line short", "A.PCX", Pcx(8, 1, 3, 2, 2, 0, {1, 2, 3, 4}), 28},
      {"PCX 16 planes", "A.PCX", Pcx(1, 16, 8, 1, 1, 0, Bytes(16, 0)), 28},
      {"PCX row missing", "A.PCX", Pcx(8, 1, 3, 2, 3, 0, {1, 2, 3, 4}), 28},
      {"Esc during the PCX rows", "A.PCX", goodPcx, 0, 0},
      {"Esc during the BMP rows", "A.BMP",
       BmpBytes(PixelFormat::k8Bit, 4, 3, [](int x, int) { return x; }), 0, 1},
      {"GIF of one pixel", "A.GIF", Bytes(gifOfOnePixel.begin(), gifOfOnePixel.end()), 28},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    test::ServiceRecorder rec;
    test::ServiceRecorder::escAfterCalls = c.escAfter;
    test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
    const std::string before = test::readFileBytes("RELAR0.TMR");
    test::writeFileBytes(c.file, std::string(c.bytes.begin(), c.bytes.end()));
    test::HeadlessScreen screen;
    test::InputScript script(screen);
    EXPECT_FALSE(ImportPictureAsRelief(c.file, 1)) << c.name;
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before) << c.name;
    if (c.message != 0) {
      EXPECT_EQ(rec.errorNumbers, std::vector<int>{c.message}) << c.name;
    } else {
      EXPECT_TRUE(rec.errorNumbers.empty()) << c.name;
    }
  }
}

TEST(ImportPictureAsRelief, UnsupportedPixelFormatIsReportedOnce) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  static std::vector<int> reported;
  reported.clear();
  PictureImportReportError = [] { reported.push_back(ErrorState); };
  PictureBitmap b;
  ASSERT_TRUE(AllocPictureBitmap(b, PixelFormat::k32Bit, 2, 2));
  Bytes out;
  ASSERT_TRUE(EncodeBmp(b, out));
  test::writeFileBytes("F.BMP", std::string(out.begin(), out.end()));
  test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
  const std::string before = test::readFileBytes("RELAR0.TMR");
  EXPECT_FALSE(ImportPictureAsRelief("F.BMP", 1));
  PictureImportReportError = nullptr;
  EXPECT_EQ(reported, std::vector<int>{200});
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);

  // A compressed BMP is a kind of picture that is not read: it is reported
  // as unsupported, not as damaged.
  out[30] = 1;  // compression: 8-bit run lengths
  test::writeFileBytes("R.BMP", std::string(out.begin(), out.end()));
  reported.clear();
  PictureImportReportError = [] { reported.push_back(ErrorState); };
  EXPECT_FALSE(ImportPictureAsRelief("R.BMP", 1));
  PictureImportReportError = nullptr;
  EXPECT_EQ(reported, std::vector<int>{200});
  EXPECT_TRUE(rec.errorNumbers.empty());
}

TEST(ImportPictureAsRelief, ScaleDialogBesideTheInfoPanelSizesTheReliefAndTheWorkArea) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  ReliefServices.messageText = nullptr;
  const PathBounds2D area = WorkArea;
  WriteBmp(
      "S.BMP", PixelFormat::k8Bit, 11, 6, [](int x, int) { return x * 20; }, 1000);
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  // Mode 'M' with the lock on: x 10 becomes 50, y (5) and z (4) follow.
  bool panelOpen = false;
  script.then([&] { panelOpen = OpenReliefInfo != nullptr; })
      .keys({test::kTab})
      .text("50")
      .keys({test::kEnter})
      .click(440 - 48 + 11, 160 + 15);
  ASSERT_TRUE(ImportPictureAsRelief("S.BMP", 0));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(panelOpen);
  EXPECT_EQ(OpenReliefInfo, nullptr);
  const ReliefHeader h = WorkHeader();
  EXPECT_FLOAT_EQ(+h.xStep, 5.0f);
  EXPECT_FLOAT_EQ(+h.yStep, 5.0f);
  EXPECT_NEAR(h.zStep * (h.rawMax - h.rawMin), 20.0f, 1e-3);
  EXPECT_FLOAT_EQ(WorkArea.min.x, 0.0f);
  EXPECT_FLOAT_EQ(WorkArea.max.x, 50.0f);
  EXPECT_FLOAT_EQ(WorkArea.max.y, 25.0f);
  WorkArea = area;
}

}  // namespace
}  // namespace pelo
