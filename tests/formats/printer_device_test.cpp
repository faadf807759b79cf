#include "formats/printer_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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
    savedBackend = PrinterBackend;
    savedChoice = PrinterChoice;
    savedForm = PrinterSetupFormSlot;
    PrinterChoice = {};
    defaultQueue = "file:" + folder.dir() + "default.pdf";
    Queues = {{"Roland EGX-350", false}, {defaultQueue, true}, {"roland X", false}};
    Geometry = {};
    FormAnswer.clear();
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
  EXPECT_EQ(w, 1240);
  EXPECT_EQ(h, 1754);
  EXPECT_EQ(dx, 150);
  EXPECT_EQ(dy, 150);
  EXPECT_NE(DrawDC, window);
  FillBoxRGB(100, 100, 299, 199, MakeRgb(0, 0, 0));
  PrinterClosePage();
  EXPECT_EQ(DrawDC, MainDrawContext());
  EXPECT_EQ(GraphicsState, kGraphicsOpen);
  const std::string pdf = test::readFileBytes(folder.dir() + "default.pdf");
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.2000 841.9200]"), std::string::npos);
}

TEST_F(PrinterDeviceTest, ADestinationWithoutAPageSizeGivesNoDocument) {
  PrinterBackend.pageGeometry = StubGeometry;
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
  test::writeFileBytes("job.plt", std::string("PA0,0;\0\xFF\r\n", 10));
  EXPECT_FALSE(PrinterSpoolRaw("job.plt", ""));
  EXPECT_TRUE(PrinterSpoolRaw("job.plt", "file:" + folder.dir() + "raw.prn"));
  EXPECT_EQ(test::readFileBytes("raw.prn"), test::readFileBytes("job.plt"));
  EXPECT_FALSE(PrinterSpoolRaw("missing.plt", "file:" + folder.dir() + "raw2.prn"));

  ParPlotter p = Plotter();
  p.PrinterName.clear();
  Store(p);
  EXPECT_FALSE(RawSpoolFile("job.plt"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Printer error!"});

  EXPECT_TRUE(IsRolandPrinterName("Roland EGX-350"));
  EXPECT_TRUE(IsRolandPrinterName("Roland"));
  EXPECT_FALSE(IsRolandPrinterName("roland X"));
  EXPECT_FALSE(IsRolandPrinterName("Rolan"));

  // Not a Roland device: nothing stored.
  FormAnswer = "roland X";
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), "");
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
  PrinterChoice = {true, "roland X"};
  p.PrinterName.set("Roland A");
  Store(p);
  ChooseRolandPrinter();
  EXPECT_EQ(Plotter().PrinterName.str(), "Roland A");
}

}  // namespace
}  // namespace pelo
