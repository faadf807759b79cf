// The serial channel of the laser export against a laser at the far end of
// a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "formats/trotec_laser.h"
#include "host/serial_device.h"
#include "machine/serial_port.h"
#include "platform/settings_state.h"
#include "tests/formats/plotter_serial_fixture.h"

namespace pelo {
namespace {

using test::HpglRec;

// What the laser does with its commands: the head goes to every PA point
// (in units of 0.005 mm), cutting while the beam is on (after PD, until
// PU), and an AA turns it about a centre by hundredths of a degree. The
// laser keeps its position; points outside its bed of 610 x 305 mm are
// counted, and so are cuts while no end block (EC) has come.
struct LaserTrack {
  std::vector<std::pair<double, double>> cut;  // end points of cuts, mm
  double x = 0, y = 0;
  bool beam = false;
  bool ended = false;
  int outside = 0;
  int lines = 0;

  explicit LaserTrack(const std::string& stream, double res = 0.005) {
    std::size_t at = 0;
    while (at < stream.size()) {
      const std::size_t end = stream.find("\r\n", at);
      if (end == std::string::npos) break;
      line(stream.substr(at, end - at), res);
      at = end + 2;
    }
  }
  void reach(double nx, double ny) {
    x = nx;
    y = ny;
    if (x < -1e-6 || y < -1e-6 || x > 610 + 1e-6 || y > 305 + 1e-6) ++outside;
    if (beam) cut.emplace_back(x, y);
  }
  void line(const std::string& l, double res) {
    ++lines;
    const std::string op = l.substr(0, 2);
    if (op == "PU") beam = false;
    if (op == "PD") beam = true;
    if (op == "EC") ended = true;
    if (op == "PA" && l.size() > 2) {
      long ux = 0, uy = 0;
      if (std::sscanf(l.c_str() + 2, "%ld,%ld", &ux, &uy) == 2) reach(ux * res, uy * res);
    }
    if (op == "AA") {
      long cx = 0, cy = 0, a = 0;
      if (std::sscanf(l.c_str() + 2, "%ld,%ld,%ld", &cx, &cy, &a) == 3) {
        const double mx = cx * res, my = cy * res;
        const double r = std::hypot(x - mx, y - my);
        const double a0 = std::atan2(y - my, x - mx) + a / 18000.0 * std::numbers::pi;
        reach(mx + r * std::cos(a0), my + r * std::sin(a0));
      }
    }
  }
};

class TrotecLaserSerialTest : public test::PlotterSerialTest {
 protected:
  void SetUp() override {
    test::PlotterSerialTest::SetUp();
    savedArea = WorkArea;
    WorkArea = {{1, 0, 0}, {5, 100, 100}};
  }
  void TearDown() override {
    WorkArea = savedArea;
    test::PlotterSerialTest::TearDown();
  }

  PathBounds2D savedArea{};
};

// A square, a travel and a half circle about (50, 50).
std::vector<PathRecord> SquareAndArc() {
  return {HpglRec(kPathPen, 0, 0),
          HpglRec(kPathMove, 10, 90),
          HpglRec(kPathDraw, 30, 90),
          HpglRec(kPathDraw, 30, 70),
          HpglRec(kPathDraw, 10, 70),
          HpglRec(kPathDraw, 10, 90),
          HpglRec(kPathPen, 3, 0),
          HpglRec(kPathMove, 60, 50),
          HpglRec(kPathArcMark, 50, 50, std::numbers::pi_v<float>),
          HpglRec(kPathDraw, 40, 50)};
}

TEST_F(TrotecLaserSerialTest, TheSerialLineCarriesExactlyTheBytesOfTheFile) {
  UseChannel('J');
  test::WritePathRecords("job.TMP", SquareAndArc());
  WriteTrotecLaser("job.TMP", "out.plt", kLaserSpeedy);
  const std::string file = test::readFileBytes("out.plt");
  ASSERT_FALSE(file.empty());
  UseChannel('N');
  WriteTrotecLaser("job.TMP", "", kLaserSpeedy);
  EXPECT_EQ(SerialStatus, 0);
  EXPECT_EQ(SerialPortOpen, 0);
  ASSERT_TRUE(farEnd.waitForBytes(file.size(), std::chrono::seconds(10)));
  EXPECT_EQ(farEnd.received(), file);

  // The laser cut the square and the half circle where the path lies on
  // its bed, (x, 100 - y), and ended with its beam off.
  const LaserTrack track(farEnd.received());
  const std::vector<std::pair<double, double>> cuts = {
      {30, 10}, {30, 30}, {10, 30}, {10, 10}, {40, 50}};
  ASSERT_EQ(track.cut.size(), cuts.size());
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    EXPECT_NEAR(track.cut[i].first, cuts[i].first, 0.01) << i;
    EXPECT_NEAR(track.cut[i].second, cuts[i].second, 0.01) << i;
  }
  EXPECT_EQ(track.outside, 0);
  EXPECT_FALSE(track.beam);
  EXPECT_TRUE(track.ended);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TrotecLaserSerialTest, APortThatIsNotReadyStopsWithoutAnEndBlockAndSays1612) {
  UseNotReadyLine();
  UseChannel('N');
  test::WritePathRecords("job.TMP", SquareAndArc());
  WriteTrotecLaser("job.TMP", "", kLaserSpeedy);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(SerialStatus, 6);
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1612, -255)});
  EXPECT_FALSE(farEnd.waitForBytes(1, std::chrono::milliseconds(100)));
}

TEST_F(TrotecLaserSerialTest, APortThatDoesNotOpenSays1612) {
  UseChannel('N');
  SerialSetDevicePath(kPort, folder.dir() + "no-such-port");
  test::WritePathRecords("job.TMP", SquareAndArc());
  WriteTrotecLaser("job.TMP", "", kLaserProfessional);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(SerialStatus, 8);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1612, -255)});
}

}  // namespace
}  // namespace pelo
