// Printing through a real scheduler: the test starts its own cupsd with its
// configuration, spool and queues under a temporary folder, a raw queue
// whose device writes a file, and a queue of the cups-pdf driver (its
// device writes a file too, so that no job leaves the folder).
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "formats/printer_device.h"
#include "formats/printer_state.h"
#include "formats/raw_spool.h"
#include "host/printer.h"
#include "host/process.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The device of the raw queue: writes the job to the path of its URI,
// testfile:/PATH, whole or not at all.
constexpr const char* kFileBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct testfile "Unknown" "Test file"'; exit 0; }
out="${DEVICE_URI#testfile:}"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi && mv "$out.part" "$out"
)";

class CupsServer {
 public:
  bool Start() {
    char name[] = "/tmp/pelo-cups-XXXXXX";
    if (!mkdtemp(name)) return false;
    root_ = name;
    chmod(name, 0755);  // the scheduler's user reads its configuration here
    for (const char* d : {"spool", "cache", "log", "state", "ppd", "out", "bin/backend"})
      fs::create_directories(root_ / d);
    chmod((root_ / "out").c_str(), 0777);
    for (const auto& e : fs::directory_iterator("/usr/lib/cups")) {
      if (e.path().filename() == "backend") continue;
      fs::create_symlink(e.path(), root_ / "bin" / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator("/usr/lib/cups/backend"))
      fs::create_symlink(e.path(), root_ / "bin/backend" / e.path().filename());
    WriteText(root_ / "bin/backend/testfile", kFileBackend);
    chmod((root_ / "bin/backend/testfile").c_str(), 0755);
    socket_ = (root_ / "cups.sock").string();
    WriteText(root_ / "cupsd.conf",
              "Listen " + socket_ +
                  "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultPaperSize A4\n"
                  "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                  "Allow all\n</Location>\n");
    const std::string r = root_.string();
    std::string files = "FileDevice No\nServerRoot " + r + "\nServerBin " + r +
                        "/bin\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " +
                        r + "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                        "/log/access_log\nPageLog " + r + "/log/page_log\n";
    if (geteuid() == 0) files += "User lp\nGroup lp\n";
    WriteText(root_ / "cups-files.conf", files);
    fs::copy_file(kPdfPpd, root_ / "ppd/PDF.ppd");
    WriteText(root_ / "printers.conf",
              "<DefaultPrinter PDF>\nInfo PDF\nDeviceURI testfile:" + r +
                  "/out/page.out\nState Idle\nAccepting "
                  "Yes\nOption media A4\n"
                  "</DefaultPrinter>\n<Printer Roland-EGX>\nInfo Raw\nDeviceURI testfile:" +
                  r + "/out/raw.prn\nState Idle\nAccepting Yes\n</Printer>\n");
    previousServer_ = std::getenv("CUPS_SERVER") ? std::getenv("CUPS_SERVER") : "";
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
    pid_ = HostStartProcess({kCupsd, "-f", "-c", (root_ / "cupsd.conf").string(), "-s",
                             (root_ / "cups-files.conf").string()});
    if (pid_ <= 0) return false;
    for (int i = 0; i < 100; ++i) {
      if (!HostPrinterDestinations().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  ~CupsServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int code = 0;
      HostWaitProcess(pid_, code);
    }
    if (previousServer_.empty())
      unsetenv("CUPS_SERVER");
    else
      setenv("CUPS_SERVER", previousServer_.c_str(), 1);
    cupsSetServer(nullptr);
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string Log() const { return test::readFileBytes(root_ / "log/error_log"); }
  fs::path out() const { return root_ / "out"; }

 private:
  fs::path root_;
  std::string socket_;
  std::string previousServer_;
  int pid_ = -1;
};

// Waits until the queue's device has written a file other than before.
std::string Arrived(const fs::path& file, const std::string& before) {
  for (int i = 0; i < 150; ++i) {
    if (fs::exists(file)) {
      std::string now = test::readFileBytes(file);
      if (now != before) return now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return before;
}

class CupsQueueTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    if (!fs::exists(kCupsd) || !fs::exists(kPdfPpd))
      GTEST_SKIP() << "cups and printer-driver-cups-pdf are not installed";
    test::HpglFolder::SetUp();
    ASSERT_TRUE(server.Start()) << server.Log();
    savedChoice = PrinterChoice;
    PrinterChoice = {};
  }
  void TearDown() override {
    PrinterChoice = savedChoice;
    test::HpglFolder::TearDown();
  }
  CupsServer server;
  KeptPrinterChoice savedChoice;
};

TEST_F(CupsQueueTest, TheQueuesAndTheDefaultPageOfTheDriver) {
  const auto queues = HostPrinterDestinations();
  ASSERT_EQ(queues.size(), 2u);
  EXPECT_EQ(HostDefaultPrinter(), "PDF");
  // Printing before any dialog takes the default queue: cups-pdf's A4 at
  // 300 pixels per inch.
  PrinterJob job;
  DeviceContext* dc = PrinterBeginDoc(job);
  ASSERT_NE(dc, nullptr) << job.error;
  EXPECT_EQ(GetPrinterName(), "PDF");
  // The driver's A4 is 595 by 842 points.
  EXPECT_EQ(job.widthPx, 2479);
  EXPECT_EQ(job.heightPx, 3508);
  EXPECT_EQ(job.dpiX, 300);
  EXPECT_EQ(job.dpiY, 300);
  EXPECT_EQ(job.widthMm, 210);
  EXPECT_EQ(job.heightMm, 297);
  EXPECT_TRUE(PrinterEndDoc(dc)) << server.Log();
  ASSERT_NE(Arrived(server.out() / "page.out", ""), "");
  fs::remove(server.out() / "page.out");
  // The page drawn through the primitives goes through the driver's filters
  // (to PostScript) to the queue's device.
  std::int32_t w = 0, h = 0, dx = 0, dy = 0;
  ASSERT_TRUE(PrinterOpenPage(w, h, dx, dy));
  EXPECT_EQ(w, 2479);
  EXPECT_EQ(dy, 300);
  FillBoxRGB(0, 0, w / 2, h / 2, MakeRgb(0, 0, 0));
  PrinterClosePage();
  EXPECT_EQ(DrawDC, nullptr) << "no window: nothing to draw on";
  const std::string page = Arrived(server.out() / "page.out", "");
  EXPECT_NE(page.find("%%BoundingBox: 0 0 595 842"), std::string::npos) << page.substr(0, 400);
  // An unknown queue gives no device.
  PrinterChoice = {true, "NoSuchQueue"};
  EXPECT_EQ(PrinterBeginDoc(job), nullptr);
  EXPECT_EQ(job.error, kPrinterNoContext);
}

TEST_F(CupsQueueTest, RawJobsArriveByteIdenticalAndAnUnknownQueueSaysPrinterError) {
  const fs::path target = server.out() / "raw.prn";
  std::string before;
  for (int n = 0; n < 2; ++n) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7 + n) & 0xFF));
    test::writeFileBytes("job.plt", bytes);
    ASSERT_TRUE(PrinterSpoolRaw("job.plt", "Roland-EGX")) << n;
    before = Arrived(target, before);
    EXPECT_EQ(before, bytes) << "job " << n << "\n" << server.Log();
  }
  ParPlotter p = Plotter();
  p.PrinterName.set("NoSuchQueue");
  Store(p);
  EXPECT_FALSE(RawSpoolFile("job.plt"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Printer error!"});
  // A name with the characters of a command line is only a queue name.
  EXPECT_FALSE(PrinterSpoolRaw("job.plt", "x; touch " + (server.out() / "hit").string()));
  EXPECT_FALSE(fs::exists(server.out() / "hit"));
}

TEST_F(CupsQueueTest, TheRolandJobGoesToTheQueueOfTheSettings) {
  ParPlotter p = Plotter();
  p.PrinterName.set("Roland-EGX");
  p.Channel = 'D';
  p.Separator = ',';
  Store(p);
  test::WritePathRecords("job.TMP", test::HpglSmallPath());
  WriteHpglFamily("job.TMP", "", 8);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string arrived = Arrived(server.out() / "raw.prn", "");
  p.Channel = 'J';
  Store(p);
  EXPECT_EQ(arrived, Run(8, test::HpglSmallPath()));
}

}  // namespace
}  // namespace pelo
