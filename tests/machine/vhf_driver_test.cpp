/*
 * Runs jobs through the machine dispatcher with the vhf driver registered and compares the command
 * text that reaches a simulated controller, or the command file when no port is set. The fixture
 * points one serial port at the simulator and saves the process-wide driver state, which it puts
 * back afterwards. Taking what was sent also clears it, so an expectation covers just the calls
 * since the one before. The arc test reads the simulator's own command list and track instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <thread>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/serial_port.h"
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "platform/message_texts.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/machine/vhf_simulator.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 7;

// The saved globals are read by the member initialisers, before SetUp overwrites them. The driver
// context may be absent, hence the optional.
class VhfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    // A record left by an earlier job waits outside until the test is over.
    if (VhfContext* c = MachineDriverContext.find<VhfContext>()) savedContext = std::move(*c);
    // Moving out leaves an emptied context behind; it is released so that the driver starts with a
    // new one.
    MachineDriverContext.release<VhfContext>();
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    CloseMessageTextFile();
    SerialSetDevicePath(kPort, sim.devicePath());
    SerialSetDeviceOpener(sim.opener());
    MachineRecordDefaults(m);
    m.MachineType = kMachineVhf;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.StepX = m.StepY = m.StepZ = 0.001f;
    // At tolerance 0 the tests expect feed moves as straight lines at once; the arc test raises
    // it.
    tolerance.set(0.0f);
    MachineUnregisterDrivers();
    VhfRegisterDriver();
    MachineJobState = 0;
    SerialStatus = 0;
    VhfInitPending = false;
  }
  void TearDown() override {
    MachineDriverContext.release<VhfContext>();
    if (savedContext) MachineDriverContext.get<VhfContext>() = std::move(*savedContext);
    SerialClose();
    SerialSetDevicePath(kPort, "");
    MachineUnregisterDrivers();
    // Members are destroyed after TearDown, so the message file is closed while its folder still
    // exists.
    CloseMessageTextFile();
    MachineJobState = savedJobState;
    SerialStatus = savedSerialStatus;
    VhfInitPending = savedInitPending;
  }

  void settle() { test::SettleLine(sim); }
  std::string sent() { return test::TakeSent(sim); }
  // Takes away what the job start sends, so that later expectations hold only the test's own
  // commands.
  void begin() {
    MachineBeginJob(m, nullptr);
    ASSERT_EQ(MachineJobState, 0);
    sent();
  }

  test::VhfSimulator sim;
  test::TempProgramFolder folder;
  test::ScopedArcTolerance tolerance;
  test::MessageAreaRecorder messages;
  ParMachine m{};
  std::optional<VhfContext> savedContext;
  std::uint16_t savedJobState = MachineJobState;
  std::int16_t savedSerialStatus = SerialStatus;
  bool savedInitPending = VhfInitPending;
};

TEST_F(VhfTest, TheInitialisationFileGoesOutWithoutBlanksCommentsAndLineEnds) {
  // The second comment has no closing brace and ends with its line: RM0 on the next line still
  // goes out.
  test::writeFileBytes(folder.path() / "VHF.DEV", "VS 500; {comment} PA 0,0;\r\n{ second\r\nRM0;");
  VhfInitPending = true;
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "VS500;PA0,0;RM0;");
  EXPECT_FALSE(VhfInitPending);
  EXPECT_TRUE(messages.showed(0, "Steuerungs-Initialisierung"));
  MachineEndJob(m);
  // Not again at the next job, unless every job asks for it.
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "");
  MachineEndJob(m);
  m.InitAtJobStart = 'J';
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "VS500;PA0,0;RM0;");
}

TEST_F(VhfTest, AnInitialisationThatDidNotGoOutIsStillOwed) {
  test::writeFileBytes(folder.path() / "VHF.DEV", "VS500;");
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  VhfInitPending = true;
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState & 0xFF, 3);
  EXPECT_TRUE(VhfInitPending);
}

TEST_F(VhfTest, AMissingInitialisationFileIsReportedAndStaysPending) {
  test::MessageBoxCapture boxes;
  VhfInitPending = true;
  MachineBeginJob(m, nullptr);
  ASSERT_EQ(boxes.texts().size(), 1u);
  const std::string missing = GetMessageText(1809, -29);
  EXPECT_FALSE(missing.empty());
  EXPECT_EQ(boxes.texts()[0], "Ini-Datei VHF.DEV " + missing);
  EXPECT_TRUE(VhfInitPending);
  // The job goes on.
  MachineMove(m, false, 1, 2, 3);
  EXPECT_EQ(sent(), "VS16666;A31000,2000,3000;");
}

TEST_F(VhfTest, MovesAreSentInMotorStepsByTheAxesThatMoved) {
  begin();
  // Each case starts where the previous one ended, so the order matters. The first move names all
  // axes; after that Z alone gives ZA, X with Y gives PA, and X with Z the full A3. The name runs
  // into its first number: A312500 is A3 with X 12500, which is 12.5 at 0.001 per step. VS goes
  // ahead where the speed changes, as at the first rapid move but not at the second.
  struct Case {
    bool rapid;
    float x, y, z;
    const char* text;
  } cases[] = {
      {false, 12.5f, 0, 0, "VS16666;A312500,0,0;"},
      {false, 12.5f, 0, 0, ""},  // the same point again
      {false, 12.5f, 0, 1, "ZA1000;"},
      {false, 20, 0, 2, "A320000,0,2000;"},
      {false, 20, 5, 2, "YA5000;"},
      {false, 21, 5, 2, "XA21000;"},
      {false, 22, 6, 2, "PA22000,6000;"},
      {false, 22.003f, 6, 2, ""},  // below the smallest move after a line
      {true, 0, 0, -5, "VS-100000;A30,0,-5000;"},
      {true, 0, 0, 0, "ZA0;"},
  };
  for (const Case& c : cases) {
    MachineMove(m, c.rapid, c.x, c.y, c.z);
    EXPECT_EQ(sent(), c.text) << c.x << " " << c.y << " " << c.z;
  }
  // 25.5 at 0.001 per step is 25500 steps; the new speed stands ahead of the move.
  MachineSetSpeedXY(m, 25.5f);
  MachineMove(m, false, 1, 0, 0);
  EXPECT_EQ(sent(), "VS25500;XA1000;");
  const auto p = sim.position();
  EXPECT_EQ(p[0], 1000);
  EXPECT_EQ(p[2], 0);
}

TEST_F(VhfTest, ToolChangeSpindleAndOutputs) {
  m.Output1DuringJob = 'J';  // spray
  m.Output2DuringJob = 'J';  // extraction
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), "!O3,1;!O1,1;");
  // The tool number goes out reduced by one: tool 1 is SP0,1, and tool 0 a bare SP. The spindle is
  // stopped first; only the second change, made with the spindle running, starts it again with its
  // speed.
  MachineToolChange(1, m);
  EXPECT_EQ(sent(), "RM0;SP0,1;!H0;!H0;");
  // 12000.4 goes out as the whole number 12000, and the two calls leave one RV.
  MachineSetSpindleSpeed(m, 12000.4f);
  MachineSetSpindleSpeed(m, 12000);
  MachineSpindleOn(m);
  EXPECT_EQ(sent(), "RV12000;RM1;");
  MachineToolChange(0, m);
  EXPECT_EQ(sent(), "RM0;SP;!H0;!H0;RM1;RV12000;");
  // After a tool change the next move names every axis.
  MachineMove(m, false, 0, 0, 0);
  EXPECT_EQ(sent(), "VS16666;A30,0,0;");
  MachineSpindleOff(m);
  m.KeepSerialConnection = 'N';
  MachineEndJob(m);
  EXPECT_EQ(sent(), "RM0;!O3,0;!O1,0;");
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(MachineDriverContext.find<VhfContext>(), nullptr);
}

// Zeros are cut only behind the decimal point: 45.5000 becomes 45.5, while 100 keeps both of its
// zeros.
TEST(VhfAngle, FourDecimalsWithoutTheZerosAtTheEnd) {
  struct Case {
    float degrees;
    const char* text;
  } cases[] = {{90, "90"},   {45.5f, "45.5"}, {-30.25f, "-30.25"},   {0, "0"},
               {100, "100"}, {-90, "-90"},    {12.3456f, "12.3456"}, {-359.9999f, "-359.9999"}};
  for (const Case& c : cases) EXPECT_EQ(VhfAngleText(c.degrees), c.text) << c.degrees;
}

// Feed points every 2 degrees on a circle of radius 10 about (50, 50).
std::vector<std::array<float, 2>> Arc(int from, int to) {
  std::vector<std::array<float, 2>> points;
  for (int a = from; a <= to; a += 2) {
    const double r = a * std::numbers::pi / 180.0;
    points.push_back(
        {static_cast<float>(50 + 10 * std::cos(r)), static_cast<float>(50 + 10 * std::sin(r))});
  }
  return points;
}

TEST_F(VhfTest, BufferedArcsGoOutBeforeTheToolChangeAndEndAtTheLastPoint) {
  tolerance.set(0.01f);
  begin();
  const auto points = Arc(10, 100);
  MachineMove(m, true, points[0][0], points[0][1], -2);
  // The first feed move keeps X and Y and only takes Z from -2 to 1; the rest lie in one plane and
  // can form an arc.
  for (const auto& p : points) MachineMove(m, false, p[0], p[1], 1);
  MachineToolChange(2, m);
  // The lists below are read directly, so the line must have delivered everything first.
  settle();
  const auto commands = sim.commands();
  std::size_t arcs = 0, arcAt = 0, toolAt = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].rfind("AA", 0) == 0) {
      ++arcs;
      arcAt = i;
    }
    if (commands[i] == "SP1,1") toolAt = i;
  }
  EXPECT_EQ(arcs, 1u);
  EXPECT_LT(arcAt, toolAt);
  // RM0 opens the tool change; directly after the arc it shows that no leftover line follows.
  EXPECT_EQ(commands[arcAt + 1], "RM0");
  // Around (50, 50) within the tolerance, counter-clockwise by 90 degrees:
  // a negative angle.
  double cx = 0, cy = 0, angle = 0;
  ASSERT_EQ(std::sscanf(commands[arcAt].c_str(), "AA%lf,%lf,%lf", &cx, &cy, &angle), 3);
  // The tolerance 0.01 is 10 steps.
  EXPECT_NEAR(cx, 50000, 10);
  EXPECT_NEAR(cy, 50000, 10);
  EXPECT_NEAR(angle, -90.0, 0.05);
  const auto track = sim.track();
  ASSERT_FALSE(track.empty());
  EXPECT_NEAR(track.back()[0], points.back()[0] * 1000.0, 10.0);
  EXPECT_NEAR(track.back()[1], points.back()[1] * 1000.0, 10.0);
}

TEST_F(VhfTest, WithoutAPortTheCommandsGoIntoTheCommandFile) {
  // Port 0 sends the commands to the file. The pending initialisation is settled there by a
  // heading line, though this test puts no VHF.DEV into the folder.
  m.Serial.Port = 0;
  VhfInitPending = true;
  MachineBeginJob(m, nullptr);
  EXPECT_TRUE(messages.showed(1, "Export in Datei!"));
  EXPECT_FALSE(VhfInitPending);
  MachineMove(m, false, 1, 2, 0);
  MachineSpindleOn(m);
  MachineEndJob(m);
  EXPECT_EQ(test::readFileBytes(folder.path() / "MKontr_vhf.DAT"),
            "Steuerungs-Initialisierung\r\nVS16666;\r\nA31000,2000,0;\r\nRM1;\r\n");
  EXPECT_EQ(sim.received(), "");
  // The next job starts the file afresh.
  MachineBeginJob(m, nullptr);
  MachineEndJob(m);
  // There is no heading either, as the first job cleared the pending flag.
  EXPECT_EQ(test::readFileBytes(folder.path() / "MKontr_vhf.DAT"), "");
}

TEST_F(VhfTest, TheSetUpHintJoinsItsMessages) {
  const std::string text = VhfSetupHintText();
  // Checks the length, the beginning, one joint with its blank line and the end, not the whole
  // text.
  EXPECT_LE(text.size(), 1023u);
  EXPECT_EQ(text.rfind(GetMessageText(3159, -39) + " ", 0), 0u);
  EXPECT_NE(text.find(GetMessageText(3168, -39) + "\r\n\r\n" + GetMessageText(3169, -39) + "\r\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - GetMessageText(3176, -39).size()), GetMessageText(3176, -39));
  test::MessageBoxCapture boxes;
  VhfShowSetupHint();
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], text);
}

}  // namespace
}  // namespace pelo
