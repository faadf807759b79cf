// Every driver with a serial line, running a whole job on its simulated
// machine while the line fails half-way: the machine falls silent, hangs
// up, answers garbage or holds the line with XOFF. Time is the serial
// layer's clock, which passes only while the line is quiet, so no test
// waits in real time for a time-out.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/command_file_state.h"
#include "machine/din_file_dialects.h"
#include "machine/din_file_driver.h"
#include "machine/job_streaming.h"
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
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "nc/nc_path_check.h"
#include "platform/cancel.h"
#include "platform/event_log.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/machine/kuhlmann_simulator.h"
#include "tests/machine/line_drivers.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mimaki_simulator.h"
#include "tests/machine/pcnc_simulator.h"
#include "tests/machine/plotter_simulators.h"
#include "tests/machine/quiet_line_clock.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/machine/vhf_simulator.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = test::kLinePort;
// More than any one operation of a driver writes in these jobs.
constexpr std::uint64_t kLongestCommand = 64;
using test::DriverCase;
using test::kCases;
using test::Machine;
using test::PlainMachine;
using test::Simulated;
using test::TwoToolJob;
using test::XY;

// The serial clock of a faulty line: it notes, in its own time, when the
// fault began (the machine has taken the fault's byte, or its first garbage
// went out), when the run first failed, and releases an XOFF after a while.
class FaultClock final : public SerialClock {
 public:
  explicit FaultClock(test::PtyPump& pump) : pump_(pump), quiet_(pump) {}
  std::uint32_t nowMs() override {
    note();
    return quiet_.nowMs();
  }
  void sleepMs(int ms) override {
    quiet_.sleepMs(ms);
    note();
  }
  void idle(host::SerialDevice& device, int ms) override {
    quiet_.idle(device, ms);
    note();
  }
  void faultAtByte(std::uint64_t n) { faultByte_ = n; }
  void faultAtGarbage() { garbage_ = true; }
  void xonAfter(std::uint32_t ms) { xonAfter_ = ms; }
  std::uint32_t now() const { return const_cast<test::QuietLineClock&>(quiet_).nowMs(); }
  bool faultHappened() const {
    return garbage_ ? pump_.garbageSent() > 0 : pump_.handled() >= faultByte_;
  }
  void note() {
    const std::uint32_t t = now();
    if (!faultTime && faultHappened()) faultTime = t;
    if (!errorTime && (SerialStatus != 0 || MachineJobState != 0)) {
      errorTime = t;
      writtenAtError = pump_.written();
    }
    if (xonAfter_ && faultTime && t >= *faultTime + *xonAfter_) {
      xonAfter_.reset();
      pump_.xon();
    }
  }

  std::optional<std::uint32_t> faultTime, errorTime;
  std::uint64_t writtenAtError = 0;

 private:
  test::PtyPump& pump_;
  test::QuietLineClock quiet_;
  std::uint64_t faultByte_ = ~std::uint64_t{0};
  bool garbage_ = false;
  std::optional<std::uint32_t> xonAfter_;
};

// EscOnMessage: no fault of the line; the user presses Esc once a wait
// message shows.
enum class Fault {
  None,
  EscOnMessage,
  Silent,
  SilentNoEsc,
  Closed,
  Garbage,
  XoffForever,
  XoffFor3s
};

const char* FaultName(Fault f) {
  switch (f) {
    case Fault::None:
      return "none";
    case Fault::EscOnMessage:
      return "Esc at the message";
    case Fault::Silent:
      return "silent, then Esc";
    case Fault::SilentNoEsc:
      return "silent";
    case Fault::Closed:
      return "hung up";
    case Fault::Garbage:
      return "garbage";
    case Fault::XoffForever:
      return "XOFF, then Esc";
    case Fault::XoffFor3s:
      return "XOFF for 3 s";
  }
  return "";
}

// The Esc of the test: pressed once the wait message shows.
bool EscWanted = false, EscPressed = false;
bool TestEsc() {
  if (!EscPressed) return false;
  EscPressed = false;
  return true;
}

struct RunResult {
  std::uint16_t state = 0;
  std::optional<std::uint32_t> faultTime, errorTime, messageTime;
  std::uint64_t writtenAtError = 0, writtenAtEnd = 0, handledAtEnd = 0;
  std::string received;
  std::vector<XY> track;
  std::vector<std::array<double, 3>> track3;
  std::vector<bool> spindle;
  XY stored{};
  ResumePointKind resumeKind = ResumePointKind::None;
};

class LineFaultRun : public test::LineDriversTest {
 protected:
  // A zigzag of 120 feed moves in one tool, 1 mm deep.
  MachineJob zigzag() {
    test::JobFile f;
    f.tool(1, 1, 0);
    f.add(kPathMove, 5, 5);
    for (int i = 1; i <= 120; ++i) f.add(kPathDraw, 5 + i * 0.5f, i % 2 ? 25.0f : 5.0f);
    return f.finish();
  }

  // Runs the job on a new simulated machine with the fault from the byte;
  // `before` may prepare the line and the run once everything else is set.
  RunResult run(const DriverCase& driver, Fault fault, std::uint64_t faultByte,
                const std::function<void(Machine&)>& before = {}) {
    auto machine = driver.make();
    test::PtyPump& pump = machine->pump();
    EXPECT_TRUE(pump.ok());
    const bool xoff = fault == Fault::XoffForever || fault == Fault::XoffFor3s;
    PlainMachine(m, driver.type, kPort, xoff ? 3 : 255, spindleByProgram);
    SerialSetDevicePath(kPort, pump.devicePath());
    SerialSetDeviceOpener(pump.opener());
    FaultClock clock(pump);
    SerialSetClock(&clock);
    RunResult r;
    EscWanted = fault == Fault::Silent || fault == Fault::XoffForever || fault == Fault::Garbage ||
                fault == Fault::EscOnMessage;
    EscPressed = false;
    SerialSetUiHooks({[&] {
                        if (!r.messageTime) r.messageTime = clock.now();
                        if (EscWanted) EscPressed = true;
                      },
                      {},
                      [] { return true; },
                      {}});
    ScopedEscAbortCheck esc(TestEsc);
    switch (fault) {
      case Fault::None:
      case Fault::EscOnMessage:
        break;
      case Fault::Silent:
      case Fault::SilentNoEsc:
        pump.silenceFrom(faultByte);
        clock.faultAtByte(faultByte);
        break;
      case Fault::Closed:
        pump.closeFrom(faultByte);
        clock.faultAtByte(faultByte);
        break;
      case Fault::Garbage:
        pump.garbleFrom(faultByte);
        clock.faultAtGarbage();
        break;
      case Fault::XoffForever:
      case Fault::XoffFor3s:
        pump.xoffFrom(faultByte);
        clock.faultAtByte(faultByte);
        if (fault == Fault::XoffFor3s) clock.xonAfter(3000);
        break;
    }
    MachineJob job = jobOf ? jobOf() : zigzag();
    MachineDriverContext.release<McgContext>();
    if (before) before(*machine);
    DriveMachineJob(job, true, m);
    clock.note();
    // The run's report has cleared the job state; the resume point keeps it.
    r.state = LastResumePoint.kind == ResumePointKind::None ? 0 : LastResumePoint.jobState;
    r.faultTime = clock.faultTime;
    r.errorTime = clock.errorTime;
    r.writtenAtError = clock.writtenAtError;
    // A driver that takes the serial status into the job state at once may
    // fail between two looks of the clock: the run's end is then the error.
    if (r.state != 0 && !r.errorTime) {
      r.errorTime = clock.now();
      r.writtenAtError = pump.written();
    }
    // A fault the clock never saw begin was met by the read that failed on
    // it: it began then.
    if (!r.faultTime && r.errorTime && clock.faultHappened()) r.faultTime = r.errorTime;
    r.stored = {m.LastPositionX, m.LastPositionY};
    r.resumeKind = LastResumePoint.kind;
    // The machine wakes: whatever still waits on the line reaches it now.
    SerialSetClock(nullptr);
    SerialClose();
    pump.wake();
    if (fault == Fault::XoffForever) pump.xon();
    pump.settle();
    r.writtenAtEnd = pump.written();
    r.handledAtEnd = pump.handled();
    r.received = machine->received();
    r.track = machine->track();
    r.track3 = machine->track3();
    r.spindle = machine->spindleTrack();
    SerialSetDeviceOpener({});
    MachineJobState = 0;
    return r;
  }

  // The job to run (the zigzag when empty) and whether the program sets
  // the spindle (and pauses for the operator at a tool change).
  std::function<MachineJob()> jobOf;
  bool spindleByProgram = false;
};

class LineFaultTest : public LineFaultRun, public ::testing::WithParamInterface<DriverCase> {
 protected:
  RunResult run(Fault fault, std::uint64_t faultByte,
                const std::function<void(Machine&)>& before = {}) {
    return LineFaultRun::run(GetParam(), fault, faultByte, before);
  }
};

bool Near(const XY& a, const XY& b) {
  return std::fabs(a[0] - b[0]) < 0.011 && std::fabs(a[1] - b[1]) < 0.011;
}

// The point the run stored is one the machine reached, or where the run
// began when nothing of it is known to have arrived.
void ExpectReached(const RunResult& r) {
  bool found = Near(r.stored, {0, 0});
  for (const XY& p : r.track) found = found || Near(p, r.stored);
  EXPECT_TRUE(found) << "stored " << r.stored[0] << ", " << r.stored[1] << " is not on the track";
}

TEST_P(LineFaultTest, EveryFaultEndsTheRunAtOnceOrSaysThatItWaits) {
  const RunResult healthy = run(Fault::None, 0);
  ASSERT_EQ(healthy.state, 0);
  ASSERT_FALSE(healthy.track.empty());
  EXPECT_TRUE(Near(healthy.track.back(), {65, 5}) ||
              std::any_of(healthy.track.begin(), healthy.track.end(),
                          [](const XY& p) {
                            return Near(p, {65, 5});
                          }))
      << "the healthy run did not reach the last point";
  const std::uint64_t half = healthy.handledAtEnd / 2;
  ASSERT_GT(half, 100u);

  for (const Fault fault : {Fault::Silent, Fault::SilentNoEsc, Fault::Closed, Fault::Garbage,
                            Fault::XoffForever, Fault::XoffFor3s}) {
    SCOPED_TRACE(FaultName(fault));
    boxes.boxes.clear();
    const RunResult r = run(fault, half);
    // One line per fault, to read what each driver did.
    std::printf("%-10s %-16s state %5u  fault %6u  error %6u  message %6u  taken %5llu of %5llu\n",
                GetParam().name, FaultName(fault), r.state, r.faultTime.value_or(0),
                r.errorTime.value_or(0), r.messageTime.value_or(0),
                static_cast<unsigned long long>(r.handledAtEnd),
                static_cast<unsigned long long>(r.writtenAtEnd));
    if (fault == Fault::XoffFor3s) {
      // A hold that ends lets the job go on to its end.
      EXPECT_EQ(r.state, 0);
      ASSERT_TRUE(r.messageTime);
      EXPECT_EQ(r.track.size(), healthy.track.size());
      continue;
    }
    if (fault == Fault::Garbage && r.state == 0) {
      // A protocol that reads no answer after the fault finishes the job.
      EXPECT_EQ(r.track.size(), healthy.track.size());
      continue;
    }
    ASSERT_NE(r.state, 0) << "a failed line ended as done: took " << r.handledAtEnd << " of "
                          << r.writtenAtEnd << " (fault at " << half << ")";
    EXPECT_EQ(r.state & 0xFF, 3);
    ASSERT_TRUE(r.faultTime);
    ASSERT_TRUE(r.errorTime);
    // Ended within 1.5 s of the fault, or showed the wait message by then;
    // an XOFF shows it within a second.
    const std::uint32_t by = r.messageTime ? std::min(*r.messageTime, *r.errorTime) : *r.errorTime;
    const std::uint32_t limit = fault == Fault::XoffForever ? 1000 : 1500;
    EXPECT_LE(by - std::min(by, *r.faultTime), limit)
        << "fault at " << *r.faultTime << ", error at " << *r.errorTime << ", message at "
        << (r.messageTime ? *r.messageTime : 0);
    if (fault == Fault::Closed) {
      EXPECT_EQ(r.state >> 8, kSerialDeviceLost);
      EXPECT_LE(*r.errorTime - *r.faultTime, 1500u);
    }
    if (fault == Fault::SilentNoEsc) {
      EXPECT_EQ(r.state >> 8, 5);
      EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    // Nothing written after the error, and of what was queued when the
    // machine fell silent at most the bytes in flight reached it after it
    // woke: the bound and the one command handed over below it.
    EXPECT_EQ(r.writtenAtEnd, r.writtenAtError) << r.received.substr(r.writtenAtError);
    if (fault == Fault::Silent || fault == Fault::SilentNoEsc) {
      EXPECT_LE(r.handledAtEnd, half + kSerialInFlightBound + kLongestCommand)
          << r.received.substr(half);
    }
    // A protocol that answers keeps a point the controller confirmed (or
    // where the run began); one that cannot answer the last point whose
    // bytes left the port.
    if (MachineConfirmsTaken(GetParam().type))
      EXPECT_TRUE(r.resumeKind == ResumePointKind::Confirmed ||
                  r.resumeKind == ResumePointKind::Start);
    else
      EXPECT_TRUE(r.resumeKind == ResumePointKind::LeftPort ||
                  r.resumeKind == ResumePointKind::Start);
    ExpectReached(r);
  }
}

TEST(ResumePointText, TheStartDialogSaysHowSureThePointIs) {
  EXPECT_TRUE(ResumePointLines({}).empty());
  const struct {
    ResumePointKind kind;
    const char* how;
  } cases[] = {{ResumePointKind::Confirmed, "von Maschine best\xE4tigt"},
               {ResumePointKind::LeftPort, "an Maschine gesendet"},
               {ResumePointKind::Start, "Anfang des Laufs"}};
  for (const auto& c : cases) {
    const auto lines = ResumePointLines({c.kind, 41.5f, 1234.567f, 3});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "X 41.500 Y 1234.567");
    EXPECT_EQ(lines[2], c.how);
  }
}

// The LANG MCG end asks whether the controller is ready: a busy one keeps
// the run waiting with the message and Esc, one that never answers is a
// time-out, and the run is done only once it answered ready.
TEST_F(LineFaultRun, TheMcgEndWaitsForReadyWithTheMessageAndNeverEndsAsDoneWithoutIt) {
  using Mcg = Simulated<test::McgSimulator>;
  const DriverCase& mcg = kCases[0];
  struct Case {
    const char* name;
    void (*prepare)(test::McgSimulator&);
    bool esc;
    std::uint16_t state;
  } cases[] = {
      {"busy for 3 s", [](test::McgSimulator& s) { s.scriptReady(300, '$'); }, false, 0},
      {"busy for ever", [](test::McgSimulator& s) { s.setAlwaysBusy(true); }, true, 9 << 8 | 3},
      {"never answers", [](test::McgSimulator& s) { s.setSilent(true); }, false, 5 << 8 | 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static void (*prepare)(test::McgSimulator&) = nullptr;
    prepare = c.prepare;
    const RunResult r = run(mcg, c.esc ? Fault::EscOnMessage : Fault::None, 0,
                            [](Machine& sim) { prepare(static_cast<Mcg&>(sim).sim); });
    EXPECT_EQ(r.state, c.state);
    // The busy controller shows the message a second after the poll began;
    // the silent one the read's own wait message, after the layer's delay.
    ASSERT_TRUE(r.messageTime);
    if (c.state == 0) {
      EXPECT_EQ(r.resumeKind, ResumePointKind::None);
    }
  }
}

// Moves at the cutting depth (the height most of the job's moves are made
// at: its 20 cuts outnumber the rapids) made while the spindle stood.
int CutsWithTheSpindleOff(const std::vector<std::array<double, 3>>& track,
                          const std::vector<bool>& spindle, int& cuts) {
  std::map<long, int> heights;
  for (const auto& p : track) ++heights[std::lround(p[2] * 100)];
  long depth = 0;
  int most = 0;
  for (const auto& [z, n] : heights)
    if (n > most) {
      most = n;
      depth = z;
    }
  int off = 0;
  cuts = 0;
  for (std::size_t i = 0; i < track.size() && i < spindle.size(); ++i) {
    if (std::lround(track[i][2] * 100) != depth) continue;
    ++cuts;
    if (!spindle[i]) ++off;
  }
  return off;
}

// Two tools at different speeds: after the change the second one cuts only
// with the spindle running again. The PC-NC controller is left out: its
// protocol has no spindle command, its spindle is switched by hand.
TEST_P(LineFaultTest, BothToolsOfATwoToolJobCutWithTheSpindleRunning) {
  if (GetParam().type == kMachinePcNc) GTEST_SKIP() << "the spindle is switched by hand";
  // The second tool at the first one's speed, and at a speed of its own.
  for (const float second : {10000.0f, 20000.0f}) {
    SCOPED_TRACE(second);
    static float secondSpeed = 0;
    secondSpeed = second;
    jobOf = [] { return TwoToolJob(secondSpeed); };
    spindleByProgram = true;
    const RunResult r = run(Fault::None, 0);
    ASSERT_EQ(r.state, 0);
    int cuts = 0;
    EXPECT_EQ(CutsWithTheSpindleOff(r.track3, r.spindle, cuts), 0) << r.received;
    EXPECT_GE(cuts, 20);
  }
}

// Spindle states and cutting moves of a DIN/ISO program: M3/M4/M13 run the
// spindle, M5 stops it, G1 moves below Z 0 cut.
int GcodeCutsWithTheSpindleOff(const std::string& program, int& cuts) {
  bool on = false, feed = false;
  double z = 0;
  int off = 0;
  cuts = 0;
  std::size_t at = 0;
  while (at < program.size()) {
    std::size_t end = program.find('\n', at);
    if (end == std::string::npos) end = program.size();
    std::string line = program.substr(at, end - at);
    at = end + 1;
    if (const std::size_t comment = line.find('('); comment != std::string::npos)
      line.erase(comment);
    bool moved = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
      if (std::string("GMXYZ").find(letter) == std::string::npos) continue;
      char* stop = nullptr;
      const double v = std::strtod(line.c_str() + i + 1, &stop);
      if (stop == line.c_str() + i + 1) continue;
      if (letter == 'G' && (v == 0 || v == 1)) feed = v == 1;
      if (letter == 'M' && (v == 3 || v == 4 || v == 13)) on = true;
      if (letter == 'M' && v == 5) on = false;
      if (letter == 'Z') z = v;
      if (letter == 'X' || letter == 'Y' || letter == 'Z') moved = true;
    }
    if (moved && feed && z < -0.5) {
      ++cuts;
      if (!on) ++off;
    }
  }
  return off;
}

// The same two tools written into the command files and the NC program
// instead of going over the line: replayed into the simulated machines,
// no cut is made with the spindle standing.
TEST_F(LineFaultRun, InFileModeBothToolsOfATwoToolJobCutWithTheSpindleRunning) {
  MachineCommandFileEditor = [](const std::string&) {};
  IsoRegisterDriver();
  for (const std::uint8_t type :
       {kMachineVhf, kMachineRoland3D, kMachineRoland2D, kMachineGravograph, kMachineDinIso}) {
    SCOPED_TRACE(static_cast<int>(type));
    PlainMachine(m, type, 0, 255, true);
    // A dialect that names the spindle's start (M3): those whose start word
    // is empty leave it to the controller's tool change.
    m.DinIsoDialect = 10;
    MachineJob job = TwoToolJob(10000);
    DriveMachineJob(job, true, m);
    EXPECT_EQ(MachineJobState, 0);
    int cuts = 0, off = 0;
    if (type == kMachineDinIso) {
      const std::string program = test::readFileBytes(m.OutputFileName.str());
      off = GcodeCutsWithTheSpindleOff(program, cuts);
      if (off != 0) ADD_FAILURE() << program;
    } else if (type == kMachineVhf) {
      test::VhfSimulator sim;
      sim.replay(test::readFileBytes(kVhfCommandFileName));
      off = CutsWithTheSpindleOff(Simulated<test::VhfSimulator>::mm(sim.track(), 0.01),
                                  sim.spindleTrack(), cuts);
    } else {
      const bool roland2D = type == kMachineRoland2D;
      test::TextMachineSimulator sim =
          roland2D ? test::TextMachineSimulator(";", "", test::Roland2DInterpreter(), "^!")
                   : test::TextMachineSimulator("\n", "\r", test::ZLineInterpreter());
      std::string text = test::readFileBytes(type == kMachineGravograph ? kGravographCommandFileName
                                                                        : kRolandCommandFileName);
      if (roland2D) std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
      sim.replay(text);
      off = CutsWithTheSpindleOff(Simulated<test::TextMachineSimulator>::mm(sim.track(), 0.01),
                                  sim.spindleTrack(), cuts);
    }
    EXPECT_EQ(off, 0);
    EXPECT_GE(cuts, 20);
  }
  MachineCommandFileEditor = nullptr;
}

// A path with a coordinate that is no number never reaches the program: the
// previous one stays byte for byte, and the NC writer's box says why.
TEST_F(LineFaultRun, ADinRunOfAPathWithANanKeepsThePreviousProgram) {
  IsoRegisterDriver();
  const std::string previous = "N1 G0 X0 Y0\r\nM30\r\n";
  PlainMachine(m, kMachineDinIso, 0, 255, true);
  test::writeFileBytes(m.OutputFileName.str(), previous);
  MachineJob job = TwoToolJob(10000);
  std::vector<PathRecord> records = test::ReadPathRecords(job.PathFileName);
  records.push_back({kPathDraw, std::numeric_limits<float>::quiet_NaN(), 5, 0});
  test::WritePathRecords(job.PathFileName, records);
  boxes.boxes.clear();
  DriveMachineJob(job, true, m);
  EXPECT_EQ(test::readFileBytes(m.OutputFileName.str()), previous);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, NcPathFaultText(NcPathFault::NotFinite));
}

// A DIN/ISO run that is stopped or refused is no program: the previous one
// stays byte for byte, and the message line says so.
TEST_F(LineFaultRun, AStoppedOrRefusedDinRunKeepsThePreviousProgram) {
  IsoRegisterDriver();
  const std::string previous = "N1 G0 X0 Y0\r\nM30\r\n";
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "stopped");
    PlainMachine(m, kMachineDinIso, 0, 255, true);
    m.DinIsoDialect = 0;
    test::writeFileBytes(m.OutputFileName.str(), previous);
    test::writeFileBytes(kEventLogName, "");
    static int updates = 0;
    updates = 0;
    RunDisplay.update = [](RunWindowState& s, bool) {
      if (++updates == 3) s.StopRequested = true;
    };
    if (refused) {
      m.WorkAreaCheck = 'J';
      m.WorkAreaX = 10;  // the job reaches x = 15
    }
    MachineJob job = TwoToolJob(10000);
    DriveMachineJob(job, true, m);
    RunDisplay.update = nullptr;
    EXPECT_EQ(test::readFileBytes(m.OutputFileName.str()), previous);
    EXPECT_NE(
        test::readFileBytes(kEventLogName).find("Programm nicht gespeichert, AUSGABE.TXT bleibt"),
        std::string::npos);
    std::filesystem::remove(kEventLogName);
    MachineJobState = 0;
  }
}

// The axis words of a program line of a dialect, in millimetres: Z as
// written (up is positive), the swapped letters of a dialect that writes Z
// as Y put back.
std::map<char, double> AxisWordsOf(int dialect, std::string line) {
  const IsoDialectRow& row = IsoDialect(dialect);
  std::map<char, double> words;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char letter = line[i];
    if (letter != 'X' && letter != 'Y' && letter != 'Z') continue;
    if (i > 0 && std::isalpha(static_cast<unsigned char>(line[i - 1]))) continue;
    char* end = nullptr;
    double v = std::strtod(line.c_str() + i + 1, &end);
    if (end == line.c_str() + i + 1) continue;
    if (row.numbers == IsoNumberForm::Micrometres) v /= 1000.0;
    if (row.yWord == NcYWordForm::Z && letter != 'X') letter = letter == 'Y' ? 'Z' : 'Y';
    words[letter] = v;
  }
  return words;
}

// A two-tool job in every dialect: no rapid of the program moves sideways
// while it comes down.
TEST_F(LineFaultRun, NoRapidOfAnyDialectDescendsWhileItMovesSideways) {
  IsoRegisterDriver();
  for (int dialect = 0; dialect < kIsoDialectCount; ++dialect) {
    SCOPED_TRACE(dialect);
    PlainMachine(m, kMachineDinIso, 0, 255, true);
    m.DinIsoDialect = static_cast<std::uint16_t>(dialect);
    m.ParkZ = 5;
    MachineJob job = TwoToolJob(20000);
    DriveMachineJob(job, true, m);
    ASSERT_EQ(MachineJobState, 0);
    const std::string program = test::readFileBytes(m.OutputFileName.str());
    const std::string rapid = IsoDialect(dialect).rapidPrefix;
    std::map<char, double> at;
    int rapids = 0;
    std::size_t from = 0;
    while (from < program.size()) {
      std::size_t end = program.find('\n', from);
      if (end == std::string::npos) end = program.size();
      std::string line = program.substr(from, end - from);
      from = end + 1;
      if (line.size() > 1 && line[0] == 'N') line.erase(0, line.find(' ') + 1);
      const auto words = AxisWordsOf(dialect, line);
      if (line.rfind(rapid + " ", 0) == 0 && words.count('Z') && at.count('Z')) {
        ++rapids;
        const bool sideways = (words.count('X') && (!at.count('X') || words.at('X') != at['X'])) ||
                              (words.count('Y') && (!at.count('Y') || words.at('Y') != at['Y']));
        EXPECT_FALSE(sideways && words.at('Z') < at['Z']) << line;
      }
      for (const auto& [letter, v] : words) at[letter] = v;
    }
    EXPECT_GT(rapids, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, LineFaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DriverCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pelo
