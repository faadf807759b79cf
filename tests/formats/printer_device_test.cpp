/*
 * Checks printing on a headless window, from choosing a queue to the finished PDF, and the raw
 * output of plotter files. The list of queues and the setup form are replaced by stubs that answer
 * from variables at the top, while the default queue is a file: destination, so a printed document
 * can be read back from the test folder. The choice of printer is global state that outlives a
 * single job, and several tests depend on what an earlier step left in it. The PDF test also needs
 * two external tools and is skipped when the first can't be run.
 */
#include "formats/printer_device.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "formats/printer_state.h"
#include "formats/raw_spool.h"
#include "host/printer_state.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

// Runs argv with its standard output into the file out; its exit code.
int RunTo(std::vector<std::string> argv, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which is passed by value and lives until the
  // function returns. The list must end with a null pointer, as the spawn call has no count.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A program that can't be started gives -1, and so does one ended by a signal. A caller can
  // therefore take each non-zero result as a failure.
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<HostPrinterDestination> Queues;
HostPageGeometry Geometry;
std::string FormAnswer;  // empty: the form is cancelled
std::vector<std::string> FormOffered;

std::vector<HostPrinterDestination> StubDestinations() {
  return Queues;
}
bool StubGeometry(const std::string&, HostPageGeometry& page) {
  page = Geometry;
  return true;
}
bool StubForm(const std::vector<HostPrinterDestination>& queues, std::string& chosen) {
  FormOffered.clear();
  // The offer is noted before the answer is looked at, so it is known for a cancelled form too.
  for (const auto& q : queues) FormOffered.push_back(q.name);
  if (FormAnswer.empty()) return false;
  chosen = FormAnswer;
  return true;
}

// Runs the program on a headless window with a stub printing system whose
// default queue writes into the test folder.
class PrinterDeviceTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    test::HpglFolder::SetUp();
    // The backend, the choice and the form are globals. They are saved before the first change,
    // and TearDown puts them back before the base class removes its own setup.
    savedBackend = PrinterBackend;
    savedChoice = PrinterChoice;
    savedForm = PrinterSetupFormSlot;
    PrinterChoice = {};
    defaultQueue = "file:" + folder.dir() + "default.pdf";
    // The default stands second, so a job that simply took the first queue would be noticed.
    Queues = {{"Roland EGX-350", false}, {defaultQueue, true}, {"roland X", false}};
    Geometry = {};
    FormAnswer.clear();
    // Only the list of queues is replaced here. The page size still comes from the real backend,
    // until a test installs StubGeometry.
    PrinterBackend.destinations = StubDestinations;
    PrinterSetupFormSlot = StubForm;
  }
  void TearDown() override {
    PrinterBackend = savedBackend;
    PrinterChoice = savedChoice;
    PrinterSetupFormSlot = savedForm;
    test::HpglFolder::TearDown();
  }

  test::HeadlessScreen screen{320, 240};
  HostPrinterBackend savedBackend;
  KeptPrinterChoice savedChoice;
  PrinterSetupForm savedForm = nullptr;
  std::string defaultQueue;
};

TEST_F(PrinterDeviceTest, TheFirstPrintTakesTheDefaultAndACancelledDialogKeepsTheChoice) {
  EXPECT_EQ(GetPrinterName(), "");
  PrinterJob job;
  DeviceContext* dc = PrinterBeginDoc(job);
  ASSERT_NE(dc, nullptr) << job.error;
  // Beginning a job without a choice does not just use the default queue, it also stores it as the
  // choice.
  EXPECT_EQ(GetPrinterName(), defaultQueue);
  EXPECT_TRUE(PrinterEndDoc(dc));
  EXPECT_TRUE(std::filesystem::exists(folder.dir() + "default.pdf"));
  EXPECT_FALSE(PrinterEndDoc(dc)) << "a closed document is not printed twice";

  FormAnswer = "Roland EGX-350";
  EXPECT_TRUE(PrinterSetupDialogDefault());
  EXPECT_EQ(FormOffered, (std::vector<std::string>{"Roland EGX-350", defaultQueue, "roland X"}));
  EXPECT_EQ(GetPrinterName(), "Roland EGX-350");
  FormAnswer.clear();
  EXPECT_FALSE(PrinterSetupDialogDefault());
  EXPECT_EQ(GetPrinterName(), "Roland EGX-350");

  // No queue at all: error -1.
  PrinterChoice = {};
  Queues.clear();
  EXPECT_EQ(PrinterBeginDoc(job), nullptr);
  EXPECT_EQ(job.error, kPrinterNoPrinter);
}

TEST_F(PrinterDeviceTest, APageDrawnWithThePrimitivesArrivesAsOnePdfPage) {
  DeviceContext* window = DrawDC;
  ASSERT_NE(window, nullptr);
  std::int32_t w = 0, h = 0, dx = 0, dy = 0;
  ASSERT_TRUE(PrinterOpenPage(w, h, dx, dy));
  // An A4 page at 150 dots per inch: 210 / 25.4 * 150 is 1240 and 297 / 25.4 * 150 is 1754.
  EXPECT_EQ(w, 1240);
  EXPECT_EQ(h, 1754);
  EXPECT_EQ(dx, 150);
  EXPECT_EQ(dy, 150);
  // While the page is open the drawing primitives go to the printer, because DrawDC points to its
  // context. Closing the page has to set it back to the window.
  EXPECT_NE(DrawDC, window);
  FillBoxRGB(100, 100, 299, 199, MakeRgb(0, 0, 0));
  PrinterClosePage();
  EXPECT_EQ(DrawDC, MainDrawContext());
  EXPECT_EQ(GraphicsState, kGraphicsOpen);
  const std::string pdf = folder.dir() + "default.pdf";
  ASSERT_EQ(test::readFileBytes(pdf).rfind("%PDF-", 0), 0u);
  if (RunTo({"pdfinfo", pdf}, folder.dir() + "info.txt") != 0)
    GTEST_SKIP() << "poppler-utils are not installed";
  const std::string info = test::readFileBytes(folder.dir() + "info.txt");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  // The raster at the page's own resolution shows the box where it was drawn.
  ASSERT_EQ(RunTo({"pdftoppm", "-r", "150", "-gray", "-singlefile", pdf, folder.dir() + "page"},
                  "/dev/null"),
            0);
  std::istringstream pgm(test::readFileBytes(folder.dir() + "page.pgm"));
  std::string magic;
  int pw = 0, ph = 0, maxValue = 0;
  pgm >> magic >> pw >> ph >> maxValue;
  // Exactly one whitespace character separates the header from the pixels. It is taken off by
  // hand, since skipping whitespace would also swallow pixels that happen to have such a value.
  pgm.get();
  ASSERT_EQ(magic, "P5");
  ASSERT_EQ(pw, 1240);
  ASSERT_EQ(ph, 1754);
  std::string raster((std::istreambuf_iterator<char>(pgm)), std::istreambuf_iterator<char>());
  ASSERT_EQ(raster.size(), std::size_t(pw) * ph);
  // One byte per pixel, row by row. The cast matters where char is signed: white, 255, would
  // otherwise read as -1.
  auto grey = [&](int x, int y) { return static_cast<unsigned char>(raster[y * pw + x]); };
  // Two points inside the box and three outside it. They keep at least two pixels from its edges,
  // and the limits of 40 and 215 leave room for smoothing by the converter.
  EXPECT_LT(grey(200, 150), 40);
  EXPECT_LT(grey(102, 102), 40);
  EXPECT_GT(grey(50, 50), 215);
  EXPECT_GT(grey(320, 150), 215);
  EXPECT_GT(grey(200, 220), 215);
}

TEST_F(PrinterDeviceTest, ADestinationWithoutAPageSizeGivesNoDocument) {
  PrinterBackend.pageGeometry = StubGeometry;
  // One zero in each case: the width in pixels, the height in millimetres, and the horizontal
  // resolution. Each must be refused before a document is started, so DrawDC stays on the window
  // and no file appears.
  for (HostPageGeometry g : {HostPageGeometry{0, 1754, 150, 150, 210, 297},
                             HostPageGeometry{1240, 1754, 150, 150, 210, 0},
                             HostPageGeometry{1240, 1754, 0, 150, 210, 297}}) {
    Geometry = g;
    PrinterJob job;
    EXPECT_EQ(PrinterBeginDoc(job), nullptr);
    EXPECT_EQ(job.error, kPrinterBadDeviceValue);
    DeviceContext* window = DrawDC;
    std::int32_t w, h, dx, dy;
    EXPECT_FALSE(PrinterOpenPage(w, h, dx, dy));
    EXPECT_EQ(DrawDC, window);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "default.pdf"));
}

TEST_F(PrinterDeviceTest, RawJobsAndTheRolandChoice) {
  // The explicit length of 10 keeps the zero byte, at which a C string would end. With it and 0xFF
  // in the job, the comparison below shows that raw output is copied byte for byte.
  test::writeFileBytes("job.plt", std::string("PA0,0;\0\xFF\r\n", 10));
  EXPECT_FALSE(PrinterSpoolRaw("job.plt", ""));
  EXPECT_TRUE(PrinterSpoolRaw("job.plt", "file:" + folder.dir() + "raw.prn"));
  EXPECT_EQ(test::readFileBytes("raw.prn"), test::readFileBytes("job.plt"));
  EXPECT_FALSE(PrinterSpoolRaw("missing.plt", "file:" + folder.dir() + "raw2.prn"));

  ParPlotter p = Plotter();
  p.PrinterName.clear();
  Store(p);
  // The queue is taken from the stored plotter settings, so a cleared name there fails even though
  // the job file exists.
  EXPECT_FALSE(RawSpoolFile("job.plt"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Printer error!"});
  // An empty job goes to no queue and says that nothing was printed.
  boxes.boxes.clear();
  p.PrinterName.set("file:" + folder.dir() + "empty.prn");
  Store(p);
  test::writeFileBytes("empty.plt", "");
  EXPECT_FALSE(RawSpoolFile("empty.plt"));
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "empty.prn"));
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{"Die Druckdatei ist leer, es wurde nichts gedruckt."});
  p.PrinterName.clear();
  Store(p);

  // The name has to begin with this exact word, in this case of letters; nothing needs to follow
  // it.
  EXPECT_TRUE(IsRolandPrinterName("Roland EGX-350"));
  EXPECT_TRUE(IsRolandPrinterName("Roland"));
  EXPECT_FALSE(IsRolandPrinterName("roland X"));
  EXPECT_FALSE(IsRolandPrinterName("Rolan"));

  // Not a Roland device: nothing stored.
  FormAnswer = "roland X";
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), "");
  // 7 + 200 = 207 characters, more than the settings field holds, so the stored name is cut to its
  // first 127. The stub form returns this name although no queue has it.
  const std::string longName = "Roland " + std::string(200, 'x');
  FormAnswer = longName;
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), longName.substr(0, 127));
  // A cancelled dialog tests the kept choice the same way.
  p = Plotter();
  p.PrinterName.clear();
  Store(p);
  FormAnswer.clear();
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), longName.substr(0, 127));
  // Now the kept choice fails the name test while the settings hold a matching name. The stored
  // name must stay and not be cleared.
  PrinterChoice = {true, "roland X"};
  p.PrinterName.set("Roland A");
  Store(p);
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), "Roland A");
}

}  // namespace
}  // namespace pelo
