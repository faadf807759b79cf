#include "formats/ui/path_print.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/choice_list.h"
#include "formats/printer_state.h"
#include "host/printer_state.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "tests/formats/cups_server.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

int RunTo(std::vector<std::string> argv, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

HostPageGeometry Geometry;
bool StubGeometry(const std::string&, HostPageGeometry& page) {
  page = Geometry;
  return true;
}
bool AcceptForm(const std::vector<HostPrinterDestination>&, std::string&) {
  return true;
}
bool CancelForm(const std::vector<HostPrinterDestination>&, std::string&) {
  return false;
}

// The box of the drawn (not white) pixels of a PDF page rasterised at
// 150 dpi; a line of one pixel at a finer resolution comes out grey.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

struct GrayPage {
  int width = 0, height = 0;
  std::string pixels;
  unsigned char at(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
  }
};

class PathPrintTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    test::HpglFolder::SetUp();
    savedBackend = PrinterBackend;
    savedChoice = PrinterChoice;
    savedForm = PrinterSetupFormSlot;
    savedArea = WorkArea;
    pdf = folder.dir() + "page.pdf";
    PrinterChoice = {true, "file:" + pdf};
    PrinterSetupFormSlot = AcceptForm;
    WorkArea = {{0, 0, 0}, {0, 100, 50}};
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.Print.FitToPage = 'N';
    view.Print.Mode = 'N';
    view.Print.WorkFrame = 'J';
    view.Print.Caption = 'N';
    view.Print.PageMargin = 0;
    ParPutRecord(kParViewSection, view);
    test::WritePathRecords("VekAR1.TMP", {{11, 1, 1, 0}, {10, 101, 1, 0}, {10, 101, 51, 0}});
  }
  void TearDown() override {
    PrinterBackend = savedBackend;
    PrinterChoice = savedChoice;
    PrinterSetupFormSlot = savedForm;
    WorkArea = savedArea;
    test::HpglFolder::TearDown();
  }
  // Accepts the print form as it stands.
  void AcceptPrintForm() {
    script.keys({test::kEnter, test::kEnter, test::kEnter, test::kEnter, test::kEnter, test::kEnter,
                 test::kEnter});
  }
  // The PDF's page rasterised in grey by poppler, with pdftoppm's options.
  bool Rasterise(std::vector<std::string> options, GrayPage& page) {
    std::vector<std::string> command = {"pdftoppm", "-gray", "-singlefile"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(pdf);
    command.push_back(folder.dir() + "page");
    if (RunTo(command, "/dev/null") != 0) return false;
    std::istringstream pgm(test::readFileBytes(folder.dir() + "page.pgm"));
    std::string magic;
    int maxValue = 0;
    pgm >> magic >> page.width >> page.height >> maxValue;
    pgm.get();
    page.pixels.assign(std::istreambuf_iterator<char>(pgm), std::istreambuf_iterator<char>());
    return page.pixels.size() == static_cast<std::size_t>(page.width) * page.height;
  }
  bool Ink(InkBox& box) {
    GrayPage page;
    if (!Rasterise({"-r", "150"}, page)) return false;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x)
        if (page.at(x, y) < 250) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return true;
  }

  test::HeadlessScreen screen{320, 240};
  test::InputScript script{screen};
  HostPrinterBackend savedBackend;
  KeptPrinterChoice savedChoice;
  PrinterSetupForm savedForm = nullptr;
  PathBounds2D savedArea{};
  std::string pdf;
};

TEST_F(PathPrintTest, TheFormStoresThePrintBytesOnlyAndItsChoiceStandsForNJB) {
  ParPrint settings = ParGetRecord<ParViewSettings>(kParViewSection).Print;
  InputFormItems items{};
  PrintFormItems(settings, items);
  EXPECT_EQ(items[6].kind, 'B');
  for (const auto& [choice, mode] : {std::pair{1, 'N'}, {2, 'J'}, {3, 'B'}}) {
    items[1].value = static_cast<float>(choice);
    PrintFormStore(items, settings);
    EXPECT_EQ(settings.Mode, mode);
  }
  FreeChoiceList(items[1].choices);  // the form would release it
  auto before = ParGetRecord<ParViewSettings>(kParViewSection);
  before.GridStepX = 7.5f;
  ParPutRecord(kParViewSection, before);
  script.keys({test::kEsc});
  EXPECT_FALSE(PrintFormDialog());
  auto after = ParGetRecord<ParViewSettings>(kParViewSection);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

  script.extended(test::kScanDown);  // fit to page: the other answer
  AcceptPrintForm();
  EXPECT_TRUE(PrintFormDialog());
  after = ParGetRecord<ParViewSettings>(kParViewSection);
  const auto* a = reinterpret_cast<const std::uint8_t*>(&before);
  const auto* b = reinterpret_cast<const std::uint8_t*>(&after);
  EXPECT_EQ(std::memcmp(a, b, 64), 0);
  EXPECT_EQ(std::memcmp(a + 81, b + 81, sizeof before - 81), 0);
}

TEST_F(PathPrintTest, ACancelledPrinterDialogPrintsNothingAndKeepsTheChoice) {
  PrinterSetupFormSlot = CancelForm;
  AcceptPrintForm();
  PrintPaths();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(PrinterChoice.name, "file:" + pdf);
  script.keys({test::kEsc});
  PrinterSetupFormSlot = AcceptForm;
  PrintPaths();
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PathPrintTest, OneToOneMeasuresTheWorkAreaAtTwoResolutions) {
  PrinterBackend.pageGeometry = StubGeometry;
  const double expected = 100 / 25.4 * 150;  // 100 mm at 150 dpi
  for (int dpi : {150, 300}) {
    Geometry = {210 * dpi * 10 / 254, 297 * dpi * 10 / 254, dpi, dpi, 210, 297};
    std::filesystem::remove(pdf);
    AcceptPrintForm();
    PrintPaths();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << dpi;
    InkBox box;
    if (!Ink(box)) GTEST_SKIP() << "poppler-utils are not installed";
    // The view margin of the world fit, in page pixels at 150 dpi.
    const double slack = 1 + 8.0 * 150 / dpi + 1;
    EXPECT_NEAR(box.right - box.left, expected, slack) << dpi;
    EXPECT_NEAR(box.bottom - box.top, expected / 2, slack) << dpi;
  }
}

TEST_F(PathPrintTest, TheCaptionIsPrintedButForNAndANegativeMarginWidensThePage) {
  struct Case {
    char caption;
    float margin;
    InkBox box;
  };
  Case cases[] = {{'N', 0, {}}, {'J', 0, {}}, {'J', -10, {}}};
  for (Case& c : cases) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.Print.Caption = c.caption;
    view.Print.PageMargin = c.margin;
    ParPutRecord(kParViewSection, view);
    std::filesystem::remove(pdf);
    AcceptPrintForm();
    PrintPaths();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (!Ink(c.box)) GTEST_SKIP() << "poppler-utils are not installed";
  }
  // Without a caption the ink starts at the centred work area; the caption
  // stands 60 pixels from the printable area's left edge.
  EXPECT_GT(cases[0].box.left, 300);
  EXPECT_NEAR(cases[1].box.left, 60, 6);
  // -10 mm: the printable area reaches 10 mm (59 pixels) further out.
  const double mm10 = 10 * 150 / 25.4;
  EXPECT_NEAR(cases[1].box.left - cases[2].box.left, mm10, 2);
  EXPECT_NEAR(cases[2].box.bottom - cases[1].box.bottom, mm10, 2);
}

TEST_F(PathPrintTest, TheCaptionNamesTheDrawingAndTheWorkAreaSize) {
  EXPECT_EQ(PrintCaption("TEIL.ZEI", WorkArea), "[TEIL.ZEI]  {100mm x 50mm}");
}

TEST_F(PathPrintTest, OneToOnePrintsFromTheLowerLeftWithoutADialogWhenPreset) {
  PrinterSetupFormSlot = CancelForm;
  PrintPathsOneToOne("VekAR1.TMP", 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  PrintPathsOneToOne("VekAR1.TMP", 1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  InkBox box;
  if (!Ink(box)) GTEST_SKIP() << "poppler-utils are not installed";
  // 1 mm from the page's lower left corner, 100 x 50 mm.
  const double mm = 150 / 25.4;
  EXPECT_NEAR(box.left, mm, 2);
  EXPECT_NEAR(box.right - box.left, 100 * mm, 2);
  EXPECT_NEAR(box.bottom - box.top, 50 * mm, 2);
  EXPECT_NEAR(box.bottom, 1754 - mm, 2);
}

// A roll page of 170 x 2900 mm at 300 dpi is 34 252 pixels high: beyond
// 16 bits. The 1:1 print places a 100 mm line at y = 0 on the page's last
// row and one at y = 100 mm 100 mm above it; an A4 page stays small.
TEST_F(PathPrintTest, OneToOnePrintsOnAPageTallerThanSixteenBitsAndEveryPageIsSmall) {
  PrinterBackend.pageGeometry = StubGeometry;
  Geometry = {2008, 34252, 300, 300, 170, 2900};
  test::WritePathRecords("VekAR1.TMP",
                         {{11, 0, 0, 0}, {10, 100, 0, 0}, {11, 0, 100, 0}, {10, 100, 100, 0}});
  PrintPathsOneToOne("VekAR1.TMP", 1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The page's picture as the queue gets it: the one Flate stream of the
  // PDF, RGB rows from the top.
  const std::string file = test::readFileBytes(pdf);
  const std::size_t head = file.find("/FlateDecode");
  ASSERT_NE(head, std::string::npos);
  const std::size_t begin = file.find("stream\n", head) + 7;
  const std::size_t end = file.rfind("\nendstream");
  std::vector<unsigned char> rgb(static_cast<std::size_t>(2008) * 34252 * 3);
  uLongf size = static_cast<uLongf>(rgb.size());
  ASSERT_EQ(uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(file.data() + begin),
                       static_cast<uLong>(end - begin)),
            Z_OK);
  ASSERT_EQ(size, rgb.size());
  const auto inkRow = [&](int y, int& left, int& right) {
    left = 1 << 30, right = -1;
    for (int x = 0; x < 2008; ++x)
      if (rgb[(static_cast<std::size_t>(y) * 2008 + x) * 3] < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    return right >= 0;
  };
  const double px = 300 / 25.4;
  int left = 0, right = 0;
  ASSERT_TRUE(inkRow(34251, left, right)) << "the line at y = 0 is on the last row";
  EXPECT_NEAR((right - left) / px, 100.0, 0.2);
  const int upper = 34251 - static_cast<int>(std::lround(100 * px));
  EXPECT_TRUE(inkRow(upper, left, right)) << "the line at y = 100 mm";
  EXPECT_NEAR((right - left) / px, 100.0, 0.2);

  // A page of 20 000 x 20 000 pixels is more than a page is rendered in:
  // refused aloud, nothing printed.
  {
    test::MessageBoxCapture boxes;
    Geometry = {20000, 20000, 300, 300, 1693, 1693};
    std::filesystem::remove(pdf);
    PrintPathsOneToOne("VekAR1.TMP", 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"Die Druckseite ist zu gro\xDF (20000 x 20000 Punkte), es "
                                        "wurde nichts gedruckt."}));
  }

  Geometry = {2480, 3508, 300, 300, 210, 297};
  std::filesystem::remove(pdf);
  PrintPathsOneToOne("VekAR1.TMP", 1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_LT(std::filesystem::file_size(pdf), 2u << 20);
}

// The same prints through the test's own scheduler and the queues of the
// cups-pdf driver. What reaches a queue's device is the driver's
// PostScript; ghostscript turns it into the PDF that poppler measures.
class PathPrintQueueTest : public PathPrintTest {
 protected:
  void SetUp() override {
    PathPrintTest::SetUp();
    if (!std::filesystem::exists(test::kCupsd) || !std::filesystem::exists(test::kPdfPpd))
      GTEST_SKIP() << "cups and printer-driver-cups-pdf are not installed";
    ASSERT_TRUE(server.Start(true)) << server.Log();
  }
  // Runs print with queue chosen and leaves its page as the PDF that Ink
  // reads; the page size in points from pdfinfo.
  bool PrintedOn(const std::string& queue, void (*print)(), std::string& pageSize) {
    PrinterChoice = {true, queue};
    const auto out = server.out() / (queue == "PDF"      ? "page.out"
                                     : queue == "PDF150" ? "page150.out"
                                                         : "pageroll.out");
    std::filesystem::remove(out);
    print();
    const std::string page = test::Arrived(out, "");
    if (page.empty()) return false;
    const std::string ps = folder.dir() + "page.ps";
    test::writeFileBytes(ps, page);
    std::filesystem::remove(pdf);
    queueBytes = page.size();
    if (RunTo({"ps2pdf", ps, pdf}, "/dev/null") != 0) return false;
    const std::string info = folder.dir() + "info.txt";
    if (RunTo({"pdfinfo", pdf}, info) != 0) return false;
    std::istringstream lines(test::readFileBytes(info));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Page size:", 0) == 0) pageSize = line.substr(10);
    return true;
  }
  static void PrintWithForm() { PrintPaths(); }
  test::CupsServer server;
  std::size_t queueBytes = 0;  // of the page that reached the queue's device
};

// A roll page of 170 x 2900 mm at 300 dpi, 34 252 pixels tall: the line at
// y = 0 prints at the page's foot, the one at y = 100 mm 100 mm above it,
// both 100 mm long. An A4 page reaches its queue in under 2 MB.
TEST_F(PathPrintQueueTest, ARollPageNearlyThreeMetresTallPrintsTrueToScale) {
  test::WritePathRecords("VekAR1.TMP",
                         {{11, 0, 0, 0}, {10, 100, 0, 0}, {11, 0, 100, 0}, {10, 100, 100, 0}});
  std::string size;
  ASSERT_TRUE(PrintedOn(
      "PDFRoll", [] { PrintPathsOneToOne("VekAR1.TMP", 1); }, size))
      << server.Log();
  EXPECT_NE(size.find("481.89 x 8220.47"), std::string::npos) << size;
  // The lowest 120 mm of the page at 300 dpi.
  const int dpi = 300, h = 1417;
  GrayPage foot;
  ASSERT_TRUE(Rasterise({"-r", std::to_string(dpi), "-x", "0", "-y", std::to_string(34252 - h),
                         "-W", "2008", "-H", std::to_string(h)},
                        foot));
  // The rows with ink, and the ink's extent along each.
  struct Row {
    int y, left, right;
  };
  std::vector<Row> rows;
  for (int y = 0; y < foot.height; ++y) {
    Row r{y, 1 << 30, -1};
    for (int x = 0; x < foot.width; ++x)
      if (foot.at(x, y) < 128) {
        r.left = std::min(r.left, x);
        r.right = std::max(r.right, x);
      }
    if (r.right >= 0) rows.push_back(r);
  }
  ASSERT_FALSE(rows.empty());
  const double mm = dpi / 25.4;
  const Row lowest = rows.back(), upper = rows.front();
  EXPECT_LT(foot.height - 1 - lowest.y, 1.5 * mm) << "the line at y = 0 lies at the page's foot";
  EXPECT_NEAR((lowest.y - upper.y) / mm, 100, 0.2);
  EXPECT_NEAR((lowest.right - lowest.left + 1) / mm, 100, 0.2);
  EXPECT_NEAR((upper.right - upper.left + 1) / mm, 100, 0.2);

  AcceptPrintForm();
  ASSERT_TRUE(PrintedOn("PDF", PrintWithForm, size)) << server.Log();
  EXPECT_LT(queueBytes, 2u << 20);
}

TEST_F(PathPrintQueueTest, OneToOneMeasuresTheWorkAreaOnBothQueues) {
  const double mm = 150 / 25.4;  // pixels of the PDF rasterised at 150 dpi
  for (const char* queue : {"PDF", "PDF150"}) {
    AcceptPrintForm();
    std::string size;
    ASSERT_TRUE(PrintedOn(queue, PrintWithForm, size)) << queue << server.Log();
    EXPECT_NE(size.find("595 x 842"), std::string::npos) << queue << size;
    InkBox box;
    ASSERT_TRUE(Ink(box));
    const double slack = 1 + 8.0 * 150 / (queue == std::string("PDF") ? 300 : 150) + 1;
    EXPECT_NEAR(box.right - box.left, 100 * mm, slack) << queue;
    EXPECT_NEAR(box.bottom - box.top, 50 * mm, slack) << queue;
  }
}

// On the 150 dpi queue, where the caption's offset of 60 device pixels
// still lies on the page when the margin widens the area by 10 mm.
TEST_F(PathPrintQueueTest, CaptionMarginAndThePresetOneToOnePrint) {
  InkBox plain, captioned, wide;
  std::string size;
  for (auto [caption, margin, box] :
       {std::tuple{'N', 0.0f, &plain}, {'J', 0.0f, &captioned}, {'J', -10.0f, &wide}}) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.Print.Caption = caption;
    view.Print.PageMargin = margin;
    ParPutRecord(kParViewSection, view);
    AcceptPrintForm();
    ASSERT_TRUE(PrintedOn("PDF150", PrintWithForm, size)) << server.Log();
    ASSERT_TRUE(Ink(*box));
  }
  const double mm = 150 / 25.4;
  EXPECT_GT(plain.left, 300);
  EXPECT_NEAR(captioned.left, 60, 6);
  EXPECT_NEAR(captioned.left - wide.left, 10 * mm, 2);
  EXPECT_NEAR(wide.bottom - captioned.bottom, 10 * mm, 2);

  // Preset 1 asks nothing, not even for the printer, and draws from the
  // page's lower left.
  PrinterSetupFormSlot = CancelForm;
  InkBox one;
  ASSERT_TRUE(PrintedOn(
      "PDF", [] { PrintPathsOneToOne("VekAR1.TMP", 1); }, size))
      << server.Log();
  ASSERT_TRUE(Ink(one));
  EXPECT_NEAR(one.left, mm, 2);
  EXPECT_NEAR(one.right - one.left, 100 * mm, 2);
  EXPECT_NEAR(one.bottom - one.top, 50 * mm, 2);
  EXPECT_NEAR(one.bottom, 1754 - mm, 2);
}

}  // namespace
}  // namespace pelo
