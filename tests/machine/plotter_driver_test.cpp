/*
 * Checks the Roland 3D, Roland 2D and Gravograph drivers by the exact text they produce. A test
 * calls use() first, which builds the matching simulator, the port and the machine record; then a
 * job is begun, moved and ended through the Machine calls. sent() hands over only the text since
 * its last call, so the steps of a test lean on those before them. With port 0 the same calls
 * write a command file instead, and the editor hook is replaced so that the test sees which files
 * would be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "machine/command_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/plotter_driver.h"
#include "machine/plotter_state.h"
#include "machine/serial_port.h"
#include "tests/machine/plotter_simulators.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 7;
using Position = test::TextMachineSimulator::Position;

class PlotterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MachineDriverContext.release<PlotterContext>();
    MachineUnregisterDrivers();
    PlotterRegisterDrivers();
    savedEditor = MachineCommandFileEditor;
    MachineCommandFileEditor = [](const std::string& name) { EditedFiles().push_back(name); };
    EditedFiles().clear();
  }
  void TearDown() override {
    MachineDriverContext.release<PlotterContext>();
    MachineUnregisterDrivers();
    MachineCommandFileEditor = savedEditor;
    // The port was built on the simulator, so it goes first.
    port.reset();
    sim.reset();
  }

  // A function static, because the editor hook is a plain function pointer: the lambda set on it
  // cannot capture the fixture.
  static std::vector<std::string>& EditedFiles() {
    static std::vector<std::string> names;
    return names;
  }

  // A machine of the type with its defaults, behind a simulator on the port.
  void use(std::uint8_t type, float maxFeed) {
    // The fourth argument gives the characters that begin a command, because Roland 2D commands
    // such as !MC1 may come without a closing semicolon.
    if (type == kMachineRoland2D)
      sim.emplace(";", "", test::Roland2DInterpreter(), "^!");
    else
      sim.emplace("\n", "\r", test::ZLineInterpreter());
    ASSERT_TRUE(sim->ok());
    port.emplace(kPort, *sim);
    MachineRecordDefaults(m);
    m.MachineType = type;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    // One step is 0.01, so 10 goes out as 1000; a move of 0.01 is below MinimumMove and goes
    // unsent.
    m.StepX = m.StepY = m.StepZ = 0.01f;
    m.MaximumSpeed = maxFeed;
    m.MinimumMove = 0.02f;
    m.SpindleMin = 8000;
    m.SpindleMax = 30000;
    m.SpindleSpeedControl = 'N';
    m.PauseForOperator = 'N';
    m.MotorOffAtPause = 'N';
    m.KeepSerialConnection = 'N';
  }
  std::string sent() { return port->sent(); }

  test::TempProgramFolder folder;
  test::MessageAreaRecorder messages;
  std::optional<test::TextMachineSimulator> sim;
  std::optional<test::SimulatedPort> port;
  ParMachine m{};
  void (*savedEditor)(const std::string&) = nullptr;
};

TEST_F(PlotterTest, Roland3DCommandsEndWithCrLf) {
  use(kMachineRoland3D, 6.0f);
  m.PauseForOperator = 'J';
  m.MotorOffAtPause = 'J';
  m.SpindleSpeedControl = 'J';
  MachineBeginJob(m, nullptr);
  // A maximum of 6.0 gives V 100, 3.6 gives V 60 and 3.0 gives VS50: m/min turned into mm/s.
  EXPECT_EQ(sent(), "!NR\r\nV 100\r\nF 100\r\n");
  struct Step {
    void (*run)(const ParMachine&);
    const char* text;
  } steps[] = {
      {[](const ParMachine& p) { MachineMove(p, false, 10, 20, 1.5f); }, "Z 1000 2000 -150\r\n"},
      {[](const ParMachine& p) { MachineMove(p, false, 10.01f, 20, 1.5f); }, ""},  // too small
      {[](const ParMachine& p) { MachineMove(p, false, 10, 20, 0); }, "Z 1000 2000 0\r\n"},
      {[](const ParMachine& p) { MachineSetSpeedZ(p, 80); }, ""},
      {[](const ParMachine& p) { MachineMove(p, false, 10, 20, -1); },
       "V 50\r\nF 50\r\nZ 1000 2000 100\r\n"},
      {[](const ParMachine& p) { MachineMove(p, true, 0, 0, -5); },
       "V 100\r\nF 100\r\nZ 0 0 500\r\n"},
      // A speed asked for and taken back before a move sends nothing.
      {[](const ParMachine& p) {
         MachineSetSpeedXY(p, 20);
         MachineSetSpeedXY(p, 100);
         MachineMove(p, false, 1, 0, -5);
       },
       "Z 100 0 500\r\n"},
      {[](const ParMachine& p) { MachineSetSpindleSpeed(p, 40000); }, "!RC 30000\r\n"},
      {[](const ParMachine& p) { MachineSpindleOn(p); }, "!MC 1\r\n"},
      // The pause at the start stood for the tool that has cut since: the
      // change after the cuts pauses.
      {[](const ParMachine& p) { MachineToolChange(1, p); }, "!MC 0\r\n!NR\r\n!MC 1\r\n"},
      {[](const ParMachine& p) { MachineToolChange(2, p); }, "!MC 0\r\n!NR\r\n!MC 1\r\n"},
      {[](const ParMachine& p) { MachineToolChange(3, p); }, "!MC 0\r\n!NR\r\n!MC 1\r\n"},
      // After a tool change the same point is sent again.
      {[](const ParMachine& p) { MachineMove(p, false, 1, 0, -5); }, "Z 100 0 500\r\n"},
      {[](const ParMachine& p) { MachineSpindleOff(p); }, "!MC 0\r\n"},
  };
  // The steps belong to one job. A new speed is held back until the next move, which is why
  // MachineSetSpeedZ has an empty text and V and F stand before the Z line after it. The 40000
  // asked of the spindle is cut to SpindleMax, 30000.
  for (const Step& s : steps) {
    s.run(m);
    EXPECT_EQ(sent(), s.text);
  }
  EXPECT_EQ(sim->position(), (Position{100, 0, 500}));
  MachineEndJob(m);
  EXPECT_EQ(sent(), "!ZM 0\r\n!ZM 0\r\n");
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(MachineDriverContext.find<PlotterContext>(), nullptr);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(MachineMeasuringRun(m), 0.0f);
  EXPECT_FALSE(MachineHasCapability(m, 2));
}

// The operator's pause at the start is the pause of a tool change that
// follows before the first cut; once a tool has cut, every change pauses.
TEST_F(PlotterTest, TheStartPauseStandsForAChangeBeforeTheFirstCutOnly) {
  use(kMachineRoland3D, 6.0f);
  m.PauseForOperator = 'J';
  m.MotorOffAtPause = 'J';
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "!NR\r\nV 100\r\nF 100\r\n");
  MachineMove(m, true, 10, 20, -5);
  MachineToolChange(1, m);
  // Only the rapid's text is there: the first change came before a cut and sent nothing. The feed
  // to depth 1 that follows makes the second change pause.
  EXPECT_EQ(sent(), "Z 1000 2000 500\r\n");
  MachineMove(m, false, 10, 20, 1);
  MachineToolChange(2, m);
  EXPECT_EQ(sent(), "Z 1000 2000 -100\r\n!MC 0\r\n!NR\r\n!MC 1\r\n");
  MachineEndJob(m);
}

TEST_F(PlotterTest, TheTrackFollowsThePath) {
  use(kMachineRoland3D, 6.0f);
  sim->setLimits({0, 0, -100}, {40700, 30500, 4250});
  MachineBeginJob(m, nullptr);
  sent();
  std::vector<Position> path;
  for (int i = 0; i < 30; ++i) {
    const float x = 5 + i * 0.83f, y = 7 + (i % 6) * 0.4f, z = -0.25f * (i % 5);
    MachineMove(m, i == 0, x, y, z);
    // The sign of Z is turned as the driver does it: -0.25 becomes 25.
    path.push_back({std::round(x / 0.01f), std::round(y / 0.01f), -std::round(z / 0.01f)});
  }
  port->settle();
  test::ExpectTrackFollows(sim->track(), path);
  EXPECT_EQ(sim->outsideMoves(), 0);
  MachineEndJob(m);
}

TEST_F(PlotterTest, Roland2DMovesPenUpAndDownInItsInputWindow) {
  use(kMachineRoland2D, 3.0f);
  m.PauseForOperator = 'J';
  m.MotorOffAtPause = 'J';
  m.SpindleSpeedControl = 'J';
  m.SpindleMin = 4000;
  m.SpindleMax = 15000;
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(),
            "^IN;+^CS0;^CA0;^IW0,0,61000,40700;^PA;^PU;!RC20000;!MC1;!PZ0,4250;!PZ-100,200;"
            "^VS50!VZ50");
  struct Step {
    void (*run)(const ParMachine&);
    const char* text;
  } steps[] = {
      {[](const ParMachine& p) { MachineMove(p, true, 10, 20, 5); }, "^PU1000,2000;"},
      {[](const ParMachine& p) { MachineMove(p, false, 15, 20, -1); }, "^PD1500,2000;"},
      {[](const ParMachine& p) { MachineMove(p, false, 15, 20, -3); }, ""},  // Z alone
      {[](const ParMachine& p) { MachineSetSpeedZ(p, 80); }, ""},
      {[](const ParMachine& p) { MachineMove(p, false, 15, 25, -1); }, "^VS80!VZ80^PD1500,2500;"},
      {[](const ParMachine& p) { MachineSetSpindleSpeed(p, 12000.4f); }, "!RC12000"},
      {[](const ParMachine& p) { MachineSpindleOn(p); }, "!MC1"},
      // The start pause stood for the tool that has cut since: a change
      // now pauses as every later one does.
      {[](const ParMachine& p) { MachineToolChange(1, p); }, "!MC0^PU!NR!MC1"},
      {[](const ParMachine& p) { MachineToolChange(2, p); }, "!MC0^PU!NR!MC1"},
  };
  // Depth is not part of a pen move, so the feed to -3 at the same X and Y sends nothing. The
  // speed set after it waits for the next pen-down move, and 12000.4 goes out as the whole number
  // 12000.
  for (const Step& s : steps) {
    s.run(m);
    EXPECT_EQ(sent(), s.text);
  }
  MachineEndJob(m);
  // At the first ^PU the pen rises to 200, the height from the last !PZ; the new !PZ then makes
  // 4250 the upper height, and the second ^PU goes there.
  EXPECT_EQ(sent(), "^PU;!MC0;!PZ0,4250;^PU;");
  EXPECT_EQ(sim->outsideMoves(), 0);
  // The simulator parts the commands without ';' at the next command.
  EXPECT_EQ(sim->position(), (Position{1500, 2500, 4250}));
}

TEST_F(PlotterTest, GravographSwitchesOnlyTheSpindleItSwitchedOn) {
  use(kMachineGravograph, 3.6f);
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "^DF\r\nV 60\r\n");
  MachineSetSpindleSpeed(m, 20000);
  MachineSpindleOn(m);  // not by program
  MachineSpindleOff(m);
  // One read covers three calls: while SpindleSpeedControl is N none of them sends anything.
  EXPECT_EQ(sent(), "");
  m.SpindleSpeedControl = 'J';
  m.MotorOffAtPause = 'J';
  MachineSetSpindleSpeed(m, 20000);
  MachineSpindleOn(m);
  MachineSpindleOn(m);
  // The second switch-on adds nothing, and nor does the speed: this machine is told only on or
  // off.
  EXPECT_EQ(sent(), "! 1\r\n");
  MachineToolChange(1, m);
  EXPECT_EQ(sent(), "! 0\r\n!NR\r\n! 1\r\n");
  MachineSetSpeedZ(m, 80);
  MachineMove(m, false, 1, 2, 0.5f);
  EXPECT_EQ(sent(), "V 50\r\nZ 100 200 -50\r\n");
  MachineSpindleOff(m);
  MachineSpindleOff(m);
  EXPECT_EQ(sent(), "! 0\r\n");
  MachineEndJob(m);
  // The spindle is off already, so the end sends H alone.
  EXPECT_EQ(sent(), "H\r\n");
}

TEST_F(PlotterTest, WithoutAPortTheCommandsGoIntoTheCommandFile) {
  struct Case {
    std::uint8_t type;
    float maxFeed;
    const char* file;
    bool open;
    const char* text;
  } cases[] = {
      {kMachineRoland3D, 6.0f, "MKontr_Roland.DAT", true,
       "V 100\r\nF 100\r\nZ 1000 2000 -150\r\n!MC 1\r\n!ZM 0\r\n!ZM 0\r\n"},
      {kMachineRoland2D, 3.0f, "MKontr_Roland.DAT", false,
       "^IN;+^CS0;^CA0;^IW0,0,61000,40700;^PA;^PU;\r\n!RC20000;!MC1;\r\n!PZ0,4250;\r\n"
       "!PZ-100,200;\r\n^VS50\r\n!VZ50\r\n^PD1000,2000;\r\n!MC1\r\n^PU;!MC0;\r\n!PZ0,4250;^PU;"
       "\r\n"},
      {kMachineGravograph, 3.6f, "MKontr_Gravo.DAT", true,
       "^DF\r\nV 60\r\nZ 1000 2000 -150\r\nH\r\n"},
  };
  for (const Case& c : cases) {
    use(c.type, c.maxFeed);
    // Set after use(), which puts kPort in; port 0 is what sends the job into the file.
    m.Serial.Port = 0;
    test::MessageBoxCapture boxes;
    boxes.answers.push_back(c.open);
    EditedFiles().clear();
    messages.lines.clear();
    MachineBeginJob(m, nullptr);
    EXPECT_TRUE(messages.showed(1, "Export in Datei!"));
    MachineMove(m, false, 10, 20, 1.5f);
    MachineSpindleOn(m);
    MachineEndJob(m);
    EXPECT_EQ(test::readFileBytes(folder.path() / c.file), c.text) << c.file;
    ASSERT_EQ(boxes.texts().size(), 1u);
    // The literal is split after \x94 because the letters f that follow are hex digits and would
    // be taken into the escape.
    EXPECT_EQ(boxes.texts()[0], std::string("Datei \"") + c.file +
                                    "\"\r\n\x94"
                                    "ffnen J/N");
    // The answer to the question decides whether the editor is called; the file itself is written
    // either way.
    EXPECT_EQ(EditedFiles(),
              c.open ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    EXPECT_EQ(sim->received(), "");
    EXPECT_EQ(MachineDriverContext.find<PlotterContext>(), nullptr);
    // On the next round use() replaces the simulator before the port, so both go here, port first;
    // else the old port would briefly outlive the simulator it was built on.
    port.reset();
    sim.reset();
  }
}

TEST_F(PlotterTest, ASerialFailureDropsTheRestOfTheJob) {
  use(kMachineRoland3D, 6.0f);
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, MachineJobStateForSerial(8));
  MachineMove(m, false, 1, 2, 3);
  MachineEndJob(m);
  // The opening commands, the move and the end all came to nothing: no byte reached the simulator.
  EXPECT_EQ(sim->received(), "");
}

}  // namespace
}  // namespace pelo
