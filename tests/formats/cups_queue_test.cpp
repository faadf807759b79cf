// Printing through a real scheduler: the test starts its own cupsd with its
// configuration, spool and queues under a temporary folder, a raw queue
// whose device writes a file, and a queue of the cups-pdf driver (its
// device writes a file too, so that no job leaves the folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/printer_device.h"
#include "formats/printer_state.h"
#include "formats/raw_spool.h"
#include "host/printer.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "tests/formats/cups_server.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::Arrived;
using test::CupsServer;
using test::kCupsd;
using test::kPdfPpd;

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
