// Stops and failures on the line of every driver, over a real
// pseudo-terminal that the program opens with its own device code, and
// through a model of a USB adapter whose count includes the bytes in its
// transfers, which no flush reaches. A stop at any moment gives the machine
// only whole commands and then a lift straight up where it stands; the
// point kept for a resume is one it reached, and the job resumed from there
// joins up with nothing left out. After a failure only what was in flight
// reaches the machine when it wakes, and a run whose controller stopped
// taking bytes at the end is never done.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/serial_device.h"
#include "machine/job_start.h"
#include "machine/kuhlmann_driver.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/milling_run.h"
#include "machine/mimaki_driver.h"
#include "machine/pcnc_driver.h"
#include "machine/plotter_driver.h"
#include "machine/reached_points.h"
#include "machine/reached_points_state.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "platform/cancel.h"
#include "tests/machine/line_drivers.h"
#include "tests/machine/text_driver_fixture.h"

namespace pelo {
namespace {

using test::DriverCase;
using test::kCases;
using test::Machine;
using Point = std::array<double, 3>;

constexpr std::uint8_t kPort = test::kLinePort;
// More than any one operation of a driver writes in these jobs.
constexpr std::uint64_t kLongestCommand = 64;

// A USB serial adapter in front of the pseudo-terminal: what the program
// writes goes into the adapter's transfers (up to `capacity` bytes) and on
// to the line a few bytes at a time, each only once the machine has taken
// what went before. Its count is exact: every byte the machine has not yet
// taken. A flush reaches none of it. The line outlives the program's
// device, so that what the adapter held at the close still goes out when
// the test lets it.
class AdapterLine {
 public:
  AdapterLine(test::PtyPump& pump, std::size_t capacity, std::size_t rate)
      : pump_(pump), capacity_(capacity), rate_(rate) {}

  SerialDeviceOpener opener(std::uint64_t& answeredAtOpen) {
    return [this, &answeredAtOpen](std::uint8_t) -> std::unique_ptr<host::SerialDevice> {
      if (!inner_) {
        answeredAtOpen = pump_.answered();
        inner_ = host::OpenSerialDevice(pump_.devicePath());
      }
      if (!inner_) return nullptr;
      return std::make_unique<Device>(*this);
    };
  }
  // Bytes the program wrote that the machine has not taken.
  std::uint64_t held() {
    forward();
    const std::uint64_t taken = pump_.handled() + pump_.dropped();
    return fifo_.size() + (forwarded_ > taken ? forwarded_ - taken : 0);
  }
  // After the run: everything the adapter still holds goes on.
  void deliverRest() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fifo_.empty() && inner_ && !pump_.closed() &&
           std::chrono::steady_clock::now() < until) {
      const std::size_t took =
          inner_->write(reinterpret_cast<const std::uint8_t*>(fifo_.data()), fifo_.size());
      forwarded_ += took;
      fifo_.erase(0, took);
      if (took == 0) inner_->waitReadable(1);
    }
  }
  void close() { inner_.reset(); }

 private:
  class Device final : public host::SerialDevice {
   public:
    explicit Device(AdapterLine& line) : line_(line) {}
    bool configure(const host::SerialLineSettings& s) override {
      return line_.inner_->configure(s);
    }
    int bytesWaiting() override {
      line_.forward();
      return line_.inner_->bytesWaiting();
    }
    bool readByte(std::uint8_t& b) override { return line_.inner_->readByte(b); }
    bool writeByte(std::uint8_t b) override { return write(&b, 1) == 1; }
    std::size_t write(const std::uint8_t* bytes, std::size_t n) override {
      line_.forward();
      if (line_.inner_->heldByXoff()) return 0;
      const std::size_t room = line_.capacity_ - std::min(line_.capacity_, line_.fifo_.size());
      const std::size_t took = std::min(room, n);
      line_.fifo_.append(reinterpret_cast<const char*>(bytes), took);
      line_.forward();
      return took;
    }
    void waitReadable(int ms) override {
      line_.forward();
      line_.inner_->waitReadable(std::min(ms, 1));
    }
    void purge(bool receive, bool) override {
      if (receive) line_.inner_->purge(true, false);
    }
    void setDtrRts(bool dtr, bool rts) override { line_.inner_->setDtrRts(dtr, rts); }
    std::optional<host::SerialModemLines> modemLines() override { return std::nullopt; }
    bool heldByXoff() override { return line_.inner_->heldByXoff(); }
    bool lost() override { return line_.inner_->lost(); }
    std::uint64_t bytesReceived() override { return line_.inner_->bytesReceived(); }
    std::uint64_t bytesUnsent() override { return line_.held(); }

   private:
    AdapterLine& line_;
  };

  void forward() {
    if (!inner_ || fifo_.empty()) return;
    if (forwarded_ > pump_.handled() + pump_.dropped()) return;
    const std::size_t n = std::min(rate_, fifo_.size());
    const std::size_t took = inner_->write(reinterpret_cast<const std::uint8_t*>(fifo_.data()), n);
    forwarded_ += took;
    fifo_.erase(0, took);
  }

  test::PtyPump& pump_;
  std::size_t capacity_, rate_;
  std::shared_ptr<host::SerialDevice> inner_;
  std::string fifo_;
  std::uint64_t forwarded_ = 0;
};

// The serial clock of these runs: its time passes only while nothing is on
// its way to the machine (or the machine takes nothing) and every answer it
// sent has reached the program, so waits end by the machine's answers
// however slowly the two ends run, and time-outs only when it really stays
// silent.
class LineClock final : public SerialClock {
 public:
  LineClock(test::PtyPump& pump, std::function<bool()> nothingOnItsWay,
            const std::uint64_t& answeredAtOpen)
      : pump_(pump),
        nothingOnItsWay_(std::move(nothingOnItsWay)),
        answeredAtOpen_(answeredAtOpen) {}
  std::uint32_t nowMs() override { return now_; }
  void sleepMs(int ms) override { now_ += static_cast<std::uint32_t>(std::max(ms, 0)); }
  void idle(host::SerialDevice& device, int ms) override {
    const bool sent = pump_.closed() || pump_.silenced() || nothingOnItsWay_();
    const bool answered = answeredAtOpen_ + device.bytesReceived() >= pump_.answered();
    if (sent && answered && device.bytesWaiting() == 0)
      now_ += static_cast<std::uint32_t>(std::max(ms, 0));
    else
      device.waitReadable(1);
  }

 private:
  test::PtyPump& pump_;
  std::function<bool()> nothingOnItsWay_;
  const std::uint64_t& answeredAtOpen_;
  std::uint32_t now_ = 1000;
};

enum class Line { Pty, Adapter };

struct LineRun {
  std::uint16_t state = 0;
  std::vector<Point> track;  // mm
  std::string received;
  test::XY stored{};
  ResumePointKind resumeKind = ResumePointKind::None;
  int updates = 0;  // run-window updates, the moments a stop can come
  std::uint64_t taken = 0, silencedAt = 0;
};

bool NearXY(const Point& a, const Point& b) {
  return std::fabs(a[0] - b[0]) < 0.011 && std::fabs(a[1] - b[1]) < 0.011;
}
bool Same(const Point& a, const Point& b) {
  return NearXY(a, b) && std::fabs(a[2] - b[2]) < 0.011;
}

// The Esc of the test: pressed once the wait message shows.
bool EscWanted = false, EscPressed = false;
bool TestEsc() {
  if (!EscPressed) return false;
  EscPressed = false;
  return true;
}

class StopTest : public test::LineDriversTest, public ::testing::WithParamInterface<DriverCase> {
 protected:
  // A zigzag of feed moves in one tool, 1 mm deep, from `start` on.
  MachineJob zigzag(int cuts = 200) {
    test::JobFile f;
    f.tool(1, 1, 0);
    f.add(kPathMove, 5, 5);
    for (int i = 1; i <= cuts; ++i) f.add(kPathDraw, 5 + i * 0.5f, i % 2 ? 25.0f : 5.0f);
    return f.finish();
  }

  // Runs the job on a new simulated machine over the line; `stopAt` > 0
  // stops it at that run-window update, `prepare` may set faults on the
  // machine once it is there.
  // The job on the line with the spindle set by the program and a pause at
  // every tool change.
  LineRun runJob(Line line, MachineJob job, bool spindle) {
    spindleByProgram = spindle;
    LineRun r = run(line, std::move(job), 0);
    spindleByProgram = false;
    return r;
  }

  LineRun run(Line line, MachineJob job, int stopAt,
              const std::function<void(Machine&)>& prepare = {}, std::uint8_t handshake = 255) {
    const DriverCase& driver = GetParam();
    auto machine = driver.make();
    test::PtyPump& pump = machine->pump();
    EXPECT_TRUE(pump.ok());
    const float startX = m.LastPositionX, startY = m.LastPositionY;
    test::PlainMachine(m, driver.type, kPort, handshake, spindleByProgram);
    m.LastPositionX = startX;
    m.LastPositionY = startY;
    SerialSetDevicePath(kPort, pump.devicePath());
    AdapterLine adapter(pump, 4096, 16);
    // The real line is the program's own device on the pseudo-terminal as
    // it opens it; only the answers already sent are counted at the open.
    std::uint64_t answeredAtOpen = 0;
    if (line == Line::Adapter)
      SerialSetDeviceOpener(adapter.opener(answeredAtOpen));
    else
      SerialSetDeviceOpener([&](std::uint8_t) {
        answeredAtOpen = pump.answered();
        return host::OpenSerialDevice(pump.devicePath());
      });
    LineClock clock(
        pump,
        [&] {
          return line == Line::Adapter ? adapter.held() == 0
                                       : pump.handled() + pump.dropped() >= SerialBytesHanded;
        },
        answeredAtOpen);
    SerialSetClock(&clock);
    EscPressed = false;
    SerialSetUiHooks({[] {
                        if (EscWanted) EscPressed = true;
                      },
                      {},
                      [] { return true; },
                      {}});
    ScopedEscAbortCheck esc(TestEsc);
    static int updates = 0, stop = 0;
    updates = 0;
    stop = stopAt;
    RunDisplay.update = [](RunWindowState& s, bool) {
      if (++updates == stop) s.StopRequested = true;
    };
    MachineDriverContext.release<McgContext>();
    if (prepare) prepare(*machine);
    DriveMachineJob(job, true, m);
    LineRun r;
    r.state = LastResumePoint.kind == ResumePointKind::None ? 0 : LastResumePoint.jobState;
    r.stored = {m.LastPositionX, m.LastPositionY};
    r.resumeKind = LastResumePoint.kind;
    r.updates = updates;
    RunDisplay.update = nullptr;
    SerialSetClock(nullptr);
    SerialClose();
    // The machine wakes: whatever the line still holds reaches it now.
    const std::uint64_t handed = SerialBytesHanded;
    r.silencedAt = pump.silenced() ? pump.handled() : 0;
    pump.wake();
    pump.xon();
    adapter.deliverRest();
    EXPECT_TRUE(
        pump.waitUntil([&] { return pump.handled() + pump.dropped() >= handed || pump.closed(); },
                       std::chrono::minutes(1)));
    adapter.close();
    r.taken = pump.handled();
    r.received = machine->received();
    r.track = machine->track3();
    SerialSetDeviceOpener({});
    MachineJobState = 0;
    LastResumePoint = {};
    return r;
  }

  // The moves of a run that the healthy run made too, in the same order.
  static std::size_t CommonMoves(const LineRun& a, const LineRun& healthy) {
    std::size_t k = 0;
    while (k < a.track.size() && k < healthy.track.size() && Same(a.track[k], healthy.track[k]))
      ++k;
    return k;
  }

  // The cuts of a track: the points at the depth most of its moves are
  // made at, to 0.01 mm.
  static std::set<std::pair<long, long>> Cuts(const std::vector<Point>& track, double depth) {
    std::set<std::pair<long, long>> out;
    for (const Point& p : track)
      if (std::fabs(p[2] - depth) < 0.011)
        out.insert({std::lround(p[0] * 100), std::lround(p[1] * 100)});
    return out;
  }
  static double CutDepth(const std::vector<Point>& track) {
    std::map<long, int> heights;
    for (const Point& p : track) ++heights[std::lround(p[2] * 100)];
    return std::max_element(heights.begin(), heights.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
               ->first /
           100.0;
  }

  // A stop's checks: the machine got a prefix of the job's moves, whole,
  // and then rose straight up where it stood and moved sideways only at the
  // lift's height; the point kept is the one it stood at; the job resumed
  // from there covers every cut the stopped run left out.
  void expectSafeStop(Line line, const LineRun& healthy, int stopAt) {
    SCOPED_TRACE(testing::Message() << "stop at update " << stopAt);
    m.LastPositionX = m.LastPositionY = 0;
    const LineRun r = run(line, zigzag(), stopAt);
    ASSERT_EQ(r.state, 5);
    const std::size_t k = CommonMoves(r, healthy);
    ASSERT_GT(k, 0u);
    ASSERT_LT(k, r.track.size()) << "no lift after the stop";
    const Point& stood = r.track[k - 1];
    // A pen plotter's pen-up move lifts before it moves: its lift is that
    // move. Every other machine rises on its own first.
    const bool penUpLifts = GetParam().type == kMachineRoland2D;
    const double liftZ = r.track.back()[2];
    if (!penUpLifts) {
      EXPECT_TRUE(NearXY(r.track[k], stood))
          << "after " << stood[0] << ", " << stood[1] << " the machine went to " << r.track[k][0]
          << ", " << r.track[k][1];
    }
    for (std::size_t i = k; i < r.track.size(); ++i) {
      if (NearXY(r.track[i], r.track[i - 1])) continue;
      if (!penUpLifts) {
        EXPECT_LT(std::fabs(r.track[i - 1][2] - liftZ), 0.011)
            << "sideways below the lift, move " << i;
      }
      EXPECT_LT(std::fabs(r.track[i][2] - liftZ), 0.011) << "sideways below the lift, move " << i;
    }
    EXPECT_TRUE(NearXY(Point{r.stored[0], r.stored[1], 0}, stood))
        << "kept " << r.stored[0] << ", " << r.stored[1] << ", stood at " << stood[0] << ", "
        << stood[1];
    // Resumed from the point kept, on a machine where the first one stood.
    MachineJob resumed = zigzag();
    FindNearestPathRecord(resumed, static_cast<float>(r.stored[0]), static_cast<float>(r.stored[1]),
                          false);
    m.LastPositionX = static_cast<float>(r.stored[0]);
    m.LastPositionY = static_cast<float>(r.stored[1]);
    const LineRun rest = run(line, resumed, 0);
    ASSERT_EQ(rest.state, 0);
    const double depth = CutDepth(healthy.track);
    auto done = Cuts(std::vector<Point>(r.track.begin(), r.track.begin() + k), depth);
    for (const auto& c : Cuts(rest.track, depth)) done.insert(c);
    for (const auto& c : Cuts(healthy.track, depth))
      EXPECT_TRUE(done.count(c)) << "left out: " << c.first / 100.0 << ", " << c.second / 100.0;
  }

  bool spindleByProgram = false;
};

// Twenty stops at random moments of the job, on the real line and through
// the adapter.
TEST_P(StopTest, AStopAtAnyMomentEndsWithWholeCommandsAndALiftWhereTheMachineStands) {
  for (const Line line : {Line::Pty, Line::Adapter}) {
    SCOPED_TRACE(line == Line::Pty ? "pseudo-terminal" : "adapter");
    m.LastPositionX = m.LastPositionY = 0;
    const LineRun healthy = run(line, zigzag(), 0);
    ASSERT_EQ(healthy.state, 0);
    ASSERT_GT(healthy.updates, 10);
    std::mt19937 random(GetParam().type * 31 + (line == Line::Pty ? 1 : 2));
    std::uniform_int_distribution<int> moment(2, healthy.updates - 2);
    for (int i = 0; i < 20 && !HasFatalFailure(); ++i)
      expectSafeStop(line, healthy, moment(random));
  }
}

// The machine stops taking bytes half-way (and the user presses Esc at the
// wait message, or does not), or holds the line with XOFF and the user
// presses Esc: through the adapter, whose count is exact, at most the bytes
// in flight reach the machine when it wakes; on the real line whatever
// reaches it is whole commands of the job.
TEST_P(StopTest, AfterAFailureOnlyWholeCommandsInFlightReachTheMachine) {
  // Long enough to fill what a pseudo-terminal holds (some 20 KB) behind a
  // machine that fell silent early.
  constexpr int kCuts = 4000;
  m.LastPositionX = m.LastPositionY = 0;
  const LineRun healthy = run(Line::Pty, zigzag(kCuts), 0);
  ASSERT_EQ(healthy.state, 0);
  ASSERT_GT(healthy.taken, 25000u);
  const std::uint64_t half = 2000;
  struct Fault {
    const char* name;
    bool esc, xoff;
  } faults[] = {
      {"silent, then Esc", true, false}, {"silent", false, false}, {"XOFF, then Esc", true, true}};
  for (const Line line : {Line::Adapter, Line::Pty}) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(testing::Message()
                   << (line == Line::Pty ? "pseudo-terminal, " : "adapter, ") << f.name);
      EscWanted = f.esc;
      static std::uint64_t at = 0;
      static bool xoff = false;
      at = half;
      xoff = f.xoff;
      m.LastPositionX = m.LastPositionY = 0;
      const LineRun r = run(
          line, zigzag(kCuts), 0,
          [](Machine& sim) {
            if (xoff)
              sim.pump().xoffFrom(at);
            else
              sim.pump().silenceFrom(at);
          },
          f.xoff ? 3 : 255);
      EscWanted = false;
      EXPECT_EQ(r.state & 0xFF, 3);
      if (line == Line::Adapter) {
        EXPECT_LE(r.taken, half + kSerialInFlightBound + kLongestCommand)
            << r.received.substr(half);
      }
      const std::size_t k = CommonMoves(r, healthy);
      EXPECT_EQ(k, r.track.size())
          << "the machine made a move the job has not: " << (k < r.track.size() ? r.track[k][0] : 0)
          << ", " << (k < r.track.size() ? r.track[k][1] : 0);
    }
  }
}

// A controller that stops taking bytes just before the end of the job: no
// driver ends the run as done. Those that ask the controller learn it from
// the missing answer; the others from the adapter's count, which stays
// above 0.
TEST_P(StopTest, AControllerSilentAtTheEndNeverEndsTheRunAsDone) {
  m.LastPositionX = m.LastPositionY = 0;
  const LineRun healthy = run(Line::Adapter, zigzag(), 0);
  ASSERT_EQ(healthy.state, 0);
  static std::uint64_t at = 0;
  at = healthy.taken - 40;
  m.LastPositionX = m.LastPositionY = 0;
  const LineRun r =
      run(Line::Adapter, zigzag(), 0, [](Machine& sim) { sim.pump().silenceFrom(at); });
  EXPECT_NE(r.state, 0);
  EXPECT_EQ(r.state & 0xFF, 3);
}

// Esc (or "Abbrechen") at the operator's tool change of a two-tool job:
// the run stops as a stop does, and nothing of the second tool, whose paths
// lie at y 30 and above, reaches the machine. Machines whose controller
// pauses for the change by itself show no such prompt.
TEST_P(StopTest, EscAtTheToolChangePromptSendsNothingOfTheNextTool) {
  m.LastPositionX = m.LastPositionY = 0;
  boxes.answers.assign(8, false);
  const auto prompted = [this] {
    return std::count_if(boxes.boxes.begin(), boxes.boxes.end(), [](const MessageBoxRequest& b) {
      return b.buttons == MessageBoxRequest::Buttons::OkCancel;
    });
  };
  const LineRun r = runJob(Line::Pty, test::TwoToolJob(20000), true);
  const bool prompts = GetParam().type == kMachineMimaki || GetParam().type == kMachineLangMcg;
  if (!prompts) {
    EXPECT_EQ(prompted(), 0);
    EXPECT_EQ(r.state, 0);
    return;
  }
  ASSERT_EQ(prompted(), 1);
  EXPECT_EQ(r.state, 5);
  for (const Point& p : r.track)
    EXPECT_LT(p[1], 29.5) << "tool 2 went out: " << p[0] << ", " << p[1];
}

INSTANTIATE_TEST_SUITE_P(Drivers, StopTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DriverCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pelo
