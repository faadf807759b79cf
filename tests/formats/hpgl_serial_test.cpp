// The serial channel of the HP-GL family writer against a plotter at the
// far end of a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/hpgl_writer.h"
#include "host/serial_device.h"
#include "machine/serial_port.h"
#include "tests/formats/plotter_serial_fixture.h"

namespace pelo {
namespace {

// What a pen plotter does with the plain HP-GL it receives: the pen moves
// with PU and PD, and every PD point is a point of the drawn track. Points
// outside the plot area are counted as limit faults.
struct PlotterTrack {
  std::vector<std::pair<int, int>> drawn;
  int outside = 0;
  bool penDown = false;

  explicit PlotterTrack(const std::string& stream, int limit = 40000) {
    std::string command;
    for (char c : stream) {
      if (c == '\r' || c == '\n') continue;
      if (c != ';') {
        command.push_back(c);
        continue;
      }
      const std::string op = command.substr(0, 2);
      if (op == "PU" || op == "PD") {
        penDown = op == "PD";
        std::istringstream in(command.substr(2));
        int x = 0, y = 0;
        if (in >> x >> y) {
          if (x < 0 || y < 0 || x > limit || y > limit) ++outside;
          if (penDown) drawn.emplace_back(x, y);
        }
      }
      command.clear();
    }
  }
};

using HpglSerialTest = test::PlotterSerialTest;

TEST_F(HpglSerialTest, TheSerialLineCarriesExactlyTheBytesOfTheFile) {
  const auto path = test::HpglSmallPath();
  std::size_t sent = 0;
  for (std::int16_t device : {-1, 5, 11}) {
    UseChannel('J');
    const std::string file = Run(device, path);
    ASSERT_FALSE(file.empty());
    UseChannel('N');
    WriteHpglFamily("job.TMP", "", device);
    EXPECT_EQ(SerialStatus, 0);
    EXPECT_EQ(SerialPortOpen, 0);
    sent += file.size();
    ASSERT_TRUE(farEnd.waitForBytes(sent, std::chrono::seconds(10))) << device;
    EXPECT_EQ(farEnd.received().substr(sent - file.size()), file) << device;
    if (device == -1) {
      // The plotter drew the path's cuts at their device units.
      const PlotterTrack track(file);
      const std::vector<std::pair<int, int>> cuts = {
          {400, 400}, {800, 400}, {1000, 600}, {1200, 600}, {200, 1000}};
      EXPECT_EQ(track.drawn, cuts);
      EXPECT_EQ(track.outside, 0);
      EXPECT_FALSE(track.penDown);
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(HpglSerialTest, ABlockedHandshakeStopsTheJobClosesThePortAndSays1612) {
  UseNotReadyLine();
  UseChannel('N');
  test::WritePathRecords("job.TMP", test::HpglSmallPath());
  WriteHpglFamily("job.TMP", "", 7);
  EXPECT_EQ(SerialStatus, 6);
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1612, -255)});
  EXPECT_FALSE(farEnd.waitForBytes(1, std::chrono::milliseconds(100)));
}

TEST_F(HpglSerialTest, APortThatDoesNotOpenSays1612) {
  UseChannel('N');
  SerialSetDevicePath(kPort, folder.dir() + "no-such-port");
  test::WritePathRecords("job.TMP", test::HpglSmallPath());
  WriteHpglFamily("job.TMP", "", -1);
  EXPECT_EQ(SerialStatus, 8);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1612, -255)});
}

}  // namespace
}  // namespace pelo
