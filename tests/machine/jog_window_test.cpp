// The jog window and manual positioning on the headless host, driven by
// scripted mouse and keys on a manual clock, against simulated machines on
// pseudo-terminals that keep their position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "machine/jog_state.h"
#include "machine/jog_window.h"
#include "machine/kuhlmann_driver.h"
#include "machine/kuhlmann_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/mimaki_driver.h"
#include "machine/plotter_driver.h"
#include "machine/serial_port.h"
#include "machine/ui/jog_panel.h"
#include "machine/ui/mcg_status_panel.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "tests/machine/kuhlmann_simulator.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mimaki_simulator.h"
#include "tests/machine/plotter_simulators.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 7;
using test::DialogScript;
using test::HeadlessScreen;
using test::MessageBoxCapture;
using Position = test::TextMachineSimulator::Position;

TEST(JogArithmetic, StepsStopAtZeroAndAtTheTravel) {
  struct Case {
    float value;
    int direction;
    float step, limit, expected;
  };
  const Case cases[] = {
      {0.3f, -1, 2, 100, 0},   {0, -1, 2, 100, 0},    {5, -1, 2, 100, 3},
      {99.5f, 1, 2, 100, 100}, {100, 1, 2, 100, 100}, {5, 0, 2, 100, 5},
      {120, 1, 2, 100, 120},   {-3, -1, 2, 100, -3},  {10, 1, 200, 100, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JogAxisStep(c.value, c.direction, c.step, c.limit), c.expected)
        << c.value << " " << c.direction;
  EXPECT_EQ(JogAxisDirection(1, 'y', 'Y'), -1);
  EXPECT_EQ(JogAxisDirection(-1, 'y', 'Y'), 1);
  EXPECT_EQ(JogAxisDirection(1, 'Y', 'Y'), 1);
  EXPECT_EQ(JogAxisDirection(1, 'X', 'X'), 1);
  EXPECT_EQ(JogAxisDirection(1, 'x', 'Y'), 1);  // another axis's letter
  EXPECT_EQ(JogDefaultLabel(kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid), "Input XYZ");
  EXPECT_EQ(JogDefaultLabel(kJogAxisA), "Input A");
}

// The headless screen, the message texts and the jog panel installed as
// the ui module installs it; a simulated machine goes on port 7.
class JogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    CloseMessageTextFile();
    InstallJogPanel();
    MachineUnregisterDrivers();
    screen.clock().Advance(100000);
  }
  void TearDown() override {
    MachineUnregisterDrivers();
    MachineDriverContext.releaseAll();
    port.reset();
    sim.reset();
    CloseMessageTextFile();
    JogWindowPanel = savedPanel;
    ErrorState = savedErrorState;
    CursorType = savedCursor;
    MachineJobState = savedJobState;
  }
  void useMimaki() {
    sim.emplace(";", "\r", test::MimakiInterpreter());
    ASSERT_TRUE(sim->ok());
    port.emplace(kPort, *sim);
    machine(kMachineMimaki);
    MimakiRegisterDriver();
  }
  void useRoland2D() {
    sim.emplace(";", "", test::Roland2DInterpreter(), "^!");
    ASSERT_TRUE(sim->ok());
    port.emplace(kPort, *sim);
    machine(kMachineRoland2D);
    PlotterRegisterDrivers();
  }
  void machine(std::uint8_t type) {
    MachineRecordDefaults(m);
    m.MachineType = type;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.StepX = m.StepY = m.StepZ = 0.01f;
    m.WorkAreaX = 300;
    m.WorkAreaY = 200;
    m.WorkAreaZ = 50;
    m.TravelA = 360;
  }
  // The centre of a button of the window on this 800 x 600 screen.
  struct Point {
    int x, y;
  };
  static Point Centre(int x1, int y1, int x2, int y2) {
    const int L = ScreenMaxX - 348, T = 64 + 116;
    return {L + (x1 + x2) / 2, T + (y1 + y2) / 2};
  }
  static Point YPlus() { return Centre(56, 27, 110, 75); }
  static Point YMinus() { return Centre(56, 123, 110, 171); }
  static Point XPlus() { return Centre(110, 75, 164, 123); }
  static Point XYSmaller() { return Centre(2, 2, 44, 27); }
  static Point XYLarger() { return Centre(121, 2, 164, 27); }
  static Point ZMinus() { return Centre(232, 27, 286, 75); }
  static Point ZPlus() { return Centre(232, 123, 286, 171); }
  static Point OkNoMode() { return Centre(178, 179, 340, 227); }
  static Point EscNoMode() { return Centre(2, 179, 164, 227); }
  static Point TakeOver(int axis) {
    const int r = 68 / 16 + 1;
    return {ScreenMaxX - 348 + 259, (r + 2 + axis) * 16 + 8};
  }
  void click(std::uint64_t& t, Point p) {
    script.Click(t, p.x, p.y);
    t += 200;
  }
  // The Y positions the machine went through, in mm, repeats dropped.
  std::vector<double> yTrack() {
    port->settle();
    std::vector<double> ys;
    for (const Position& p : sim->track())
      if (ys.empty() || ys.back() != p[1] * 0.01) ys.push_back(p[1] * 0.01);
    return ys;
  }
  std::vector<std::string> moves() {
    port->settle();
    std::vector<std::string> out;
    for (const std::string& c : sim->commands())
      if (c.rfind("ZM", 0) == 0) out.push_back(c);
    return out;
  }

  test::TempProgramFolder folder;
  HeadlessScreen screen{800, 600};
  DialogScript script{screen};
  std::optional<test::TextMachineSimulator> sim;
  std::optional<test::SimulatedPort> port;
  ParMachine m{};
  JogWindowSlot savedPanel = JogWindowPanel;
  std::int32_t savedErrorState = ErrorState;
  std::uint8_t savedCursor = CursorType;
  std::uint16_t savedJobState = MachineJobState;
};

TEST_F(JogTest, MimakiClickHoldKeyAndIdleResend) {
  useMimaki();
  MachineBeginJob(m, nullptr);
  port->sent();
  sim->clearReceived();
  MessageBoxCapture boxes;
  JogValues v{10, 10, 0, 0};
  std::uint64_t t = script.now() + 100;
  click(t, YPlus());  // 12
  // Held for 0.91 s: the step at once and after 0.8, 0.85 and 0.9 s.
  script.Press(t, YPlus().x, YPlus().y);
  script.Release(t + 910, YPlus().x, YPlus().y);
  t += 1100;  // 20
  // Held for 0.79 s: one step only.
  script.Press(t, YPlus().x, YPlus().y);
  script.Release(t + 790, YPlus().x, YPlus().y);
  t += 1000;            // 22
  script.Char(t, '8');  // 24
  t += 100;
  script.Key(t, 0x26, 72);  // Up: 26
  t += 100;
  script.Char(t, '2');  // 24
  t += 1200;            // idle: the position is sent again
  click(t, OkNoMode());
  boxes.answers = {true};
  JogWindow("Titel", "Eingabe XY", v, m, kJogNoLift, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(855, -39) + "\r\n" + GetMessageText(15, -39));
  EXPECT_EQ(v.x, 10);  // nothing taken over: the opening values
  EXPECT_EQ(v.y, 10);

  const auto ms = moves();
  ASSERT_GE(ms.size(), 3u);
  EXPECT_EQ(ms[0], "ZM1000,1000,0");
  EXPECT_EQ(ms[1], "ZM1000,1000,0");
  EXPECT_EQ(ms[2], "ZM1000,1200,0");
  EXPECT_EQ(yTrack(), (std::vector<double>{10, 12, 14, 16, 18, 20, 22, 24, 26, 24}));
  // At least twice the last position again while the window idled 1.2 s.
  int resends = 0;
  for (std::size_t i = ms.size() - 1; i > 0 && ms[i] == "ZM1000,2400,0"; --i) ++resends;
  EXPECT_GE(resends, 2);
  EXPECT_LE(resends, 4);
  EXPECT_EQ(ErrorState, savedErrorState);
}

TEST_F(JogTest, StepIndexEndsTravelEndsAndReversedAxisLetter) {
  useMimaki();
  m.AxisY = 'y';
  m.WorkAreaX = 11;
  m.WorkAreaY = 1000;
  MachineBeginJob(m, nullptr);
  MessageBoxCapture boxes;
  JogValues v{10, 0.3f, 5, 0};
  std::uint64_t t = script.now() + 100;
  click(t, YPlus());                                   // Y reversed: 0.3 - 2 gives 0
  click(t, YPlus());                                   // stays at 0
  click(t, YMinus());                                  // 2
  click(t, XPlus());                                   // 10 + 2 beyond the travel of 11: 11
  for (int i = 0; i < 10; ++i) click(t, XYLarger());   // 7 + 10 stops at 13 (200)
  click(t, YMinus());                                  // 202
  for (int i = 0; i < 16; ++i) click(t, XYSmaller());  // 13 - 16 stops at 0 (0.01)
  click(t, YPlus());                                   // 201.99
  click(t, TakeOver(0));
  click(t, TakeOver(1));
  click(t, OkNoMode());
  JogWindow("Titel", "", v, m, kJogNoLift, kJogAxisX | kJogAxisY);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(v.x, 11);
  EXPECT_FLOAT_EQ(v.y, 201.99f);
  EXPECT_EQ(v.z, 5);
  EXPECT_EQ(yTrack(), (std::vector<double>{0.3, 0, 2, 202, 201.99}));
  // Never lifted: every move at Z 5.
  for (const std::string& c : moves()) EXPECT_EQ(c.substr(c.rfind(',')), ",500") << c;
}

TEST_F(JogTest, WithoutOptionFourTheMachineIsLiftedAtOpeningAndClosing) {
  useMimaki();
  MachineBeginJob(m, nullptr);
  MessageBoxCapture boxes;
  JogValues v{10, 10, 5, 0};
  std::uint64_t t = script.now() + 100;
  click(t, TakeOver(0));
  click(t, OkNoMode());
  JogWindow("Titel", "", v, m, 0, kJogAxisX | kJogAxisZ);
  const auto ms = moves();
  ASSERT_GE(ms.size(), 4u);
  EXPECT_EQ(ms[0], "ZM1000,1000,0");
  EXPECT_EQ(ms[1], "ZM1000,1000,500");
  EXPECT_EQ(ms.back(), "ZM1000,1000,0");
  EXPECT_EQ(v.z, 5);
}

TEST_F(JogTest, KeysOfTheZAGroupAndThePanelRestoresTheScreen) {
  useMimaki();
  MachineBeginJob(m, nullptr);
  DialogScript::PaintPattern();
  const auto before = script.Snapshot();
  JogValues v{10, 10, 5, 90};
  std::uint64_t t = script.now() + 100;
  for (char c : {'R', '8', '6', '6', 'Z', 'A', '\t', '8', 'X', 'E'}) {
    script.Char(t, c);  // Z/A: Z 3, A 94; takes Z and A; XY: Y 12, takes X
    t += 100;
  }
  MessageBoxCapture boxes;
  JogWindow("Titel", "Eingabe", v, m, kJogNoLift, kJogAxisZ | kJogAxisA);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(v.y, 10);  // moved, not taken over
  EXPECT_EQ(v.z, 3);
  EXPECT_EQ(v.a, 94);
  port->settle();
  EXPECT_EQ(sim->position(), (Position{1000, 1200, 300}));
  EXPECT_EQ(test::DiffCount(script.Snapshot(), before), 0);
}

TEST_F(JogTest, Roland2DHasNoZAGroupAndAbortKeepsTheValues) {
  useRoland2D();
  MachineBeginJob(m, nullptr);
  MessageBoxCapture boxes;
  JogValues v{10, 10, 0, 0};
  std::uint64_t t = script.now() + 100;
  click(t, ZMinus());
  click(t, ZPlus());
  click(t, TakeOver(2));
  click(t, TakeOver(3));
  script.Char(t, 'R');  // no Z/A group to make active
  t += 100;
  script.Char(t, '8');  // still the XY group: Y plus
  t += 200;
  click(t, EscNoMode());
  boxes.answers = {true};
  std::uint8_t mask = kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisA | kJogAxisValid;
  mask &= static_cast<std::uint8_t>(~(kJogAxisZ | kJogAxisA));  // as manual positioning does
  ErrorState = 0;
  JogWindow("Titel", "", v, m, kJogNoLift, mask);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(29, -39));
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(v.y, 10);
  EXPECT_EQ(v.z, 0);
  port->settle();
  EXPECT_EQ(sim->position()[1], 1200);  // the one jog reached the machine
}

TEST_F(JogTest, ManualPositioningRefusesWrongMachinesAndTools) {
  MessageBoxCapture boxes;
  JogValues v{1, 2, 3, 4};
  for (std::uint8_t type : {kMachineUndefined, kMachineDinIso}) {
    machine(type);
    MachinePositionInteractive("T", "", kJogAxisX | kJogAxisValid, 0, v, m, nullptr, false);
  }
  machine(kMachineMimaki);
  m.ReferenceTool = 1;
  m.CurrentTool = 2;
  MachinePositionInteractive("T", "", kJogAxisX | kJogAxisValid | kJogNeedReferenceTool, 0, v, m,
                             nullptr, false);
  // Without bit 16 nothing happens at all.
  MachinePositionInteractive("T", "", kJogAxisX, 0, v, m, nullptr, false);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                               "Error MaschTyp!", "Error MaschTyp!",
                               GetMessageText(1517, -39) + "\r\n" + GetMessageText(1518, -39)}));
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(SerialPortOpen, 0);
}

TEST_F(JogTest, AFailedBeginSkipsTheWindowAndLeavesTheState) {
  machine(kMachineMimaki);
  MimakiRegisterDriver();
  m.Serial.Port = 9;
  SerialSetDevicePath(9, folder.dir() + "no-such-line");
  MessageBoxCapture boxes;
  JogValues v{1, 2, 3, 4};
  MachinePositionInteractive("T", "", kJogAxisX | kJogAxisValid, 0, v, m, nullptr, false);
  SerialSetDevicePath(9, "");
  EXPECT_NE(MachineJobState, 0);
  EXPECT_TRUE(boxes.boxes.empty());  // no window, no park question, no report
  EXPECT_EQ(v.x, 1);
}

TEST_F(JogTest, ManualPositioningWithPauseParkAndFinish) {
  useMimaki();
  m.ParkX = 50;
  m.ParkY = 40;
  m.ParkZ = 3;
  m.PauseForOperator = 'J';
  m.Output1DuringJob = 'J';
  MessageBoxCapture boxes;
  boxes.answers = {true};  // the park question
  JogValues v{10, 10, 0, 7};
  std::uint64_t t = script.now() + 300;
  click(t, XPlus());
  click(t, TakeOver(0));
  click(t, YPlus());  // Y moves but is not taken over
  click(t, OkNoMode());
  MachinePositionInteractive("Nullpunkt", "",
                             kJogAxisX | kJogAxisY | kJogAxisValid | kJogParkAroundPause,
                             kJogNoLift, v, m, nullptr, true);
  EXPECT_EQ(v.x, 12);
  EXPECT_EQ(v.y, 10);
  EXPECT_EQ(v.a, 7);
  EXPECT_EQ(m.LastPositionX, 50);
  EXPECT_EQ(m.LastPositionY, 40);
  EXPECT_EQ(m.PauseForOperator, 'J');
  EXPECT_EQ(m.Output1DuringJob, 'J');
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1209, -39));
  // Consecutive repeats dropped: the window sends its opening position
  // twice and again while it idles.
  port->settle();
  std::vector<std::string> cs;
  for (const std::string& c : sim->commands())
    if ((c.rfind("ZM", 0) == 0 || c.rfind("!MC", 0) == 0) && (cs.empty() || cs.back() != c))
      cs.push_back(c);
  EXPECT_EQ(cs, (std::vector<std::string>{"!MC0", "ZM5000,4000,0", "!MC0", "ZM1000,1000,0",
                                          "ZM1200,1000,0", "ZM1200,1200,0", "ZM5000,4000,0",
                                          "ZM5000,4000,300", "ZM5000,4000,0", "!MC1"}));
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(SerialPortOpen, 0);  // the job is finished
}

// What manual positioning hands the window, and a machine failure while
// the window is open.
struct SeenWindow {
  std::string label;
  std::uint8_t mask = 0, option = 0;
  JogValues v;
};
SeenWindow Seen;

TEST_F(JogTest, ARoland2DGetsNoZAndAFailureInTheWindowIsReported) {
  useRoland2D();
  JogWindowPanel = [](const std::string&, const std::string& label, JogValues& v, const ParMachine&,
                      std::uint8_t option, std::uint8_t mask) {
    Seen = {label, mask, option, v};
    v.x = 99;
    MachineJobState = (5 << 8) + 3;  // the line broke while the window was open
  };
  MessageBoxCapture boxes;
  boxes.answers = {true};  // the park question: but nothing is sent any more
  JogValues v{1, 2, 3, 4};
  MachinePositionInteractive("T", "", 0xFF & ~kJogNoParkQuestion, 3, v, m, nullptr, false);
  EXPECT_EQ(Seen.label, "Input XY");
  EXPECT_EQ(Seen.mask, 0xFF & ~(kJogNoParkQuestion | kJogAxisZ | kJogAxisA));
  EXPECT_EQ(Seen.option, 3);
  EXPECT_EQ(v.x, 99);
  EXPECT_EQ(v.z, 3);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1209, -39));
  EXPECT_EQ(boxes.boxes[1].caption, "Error");
  EXPECT_EQ(boxes.boxes[1].text, GetMessageText(835, -39) + "5");
  EXPECT_EQ(MachineJobState, 0);  // reported and cleared
  EXPECT_EQ(+m.LastPositionX, +m.ParkX);
}

// A Kuhlmann controller that reports (10, 20, 5) on port 6.
class JogKuhlmannTest : public JogTest {
 protected:
  void SetUp() override {
    JogTest::SetUp();
    ASSERT_TRUE(kuhlmann.ok());
    if (KuhlmannContext* c = MachineDriverContext.find<KuhlmannContext>())
      savedContext = std::move(*c);
    MachineDriverContext.release<KuhlmannContext>();
    SerialSetDevicePath(6, kuhlmann.devicePath());
    machine(kMachineKuhlmann);
    m.Serial.Port = 6;
    KuhlmannRegisterDriver();
    kuhlmann.setPosition({10, 20, 5});
  }
  void TearDown() override {
    MachineDriverContext.release<KuhlmannContext>();
    if (savedContext) MachineDriverContext.get<KuhlmannContext>() = std::move(*savedContext);
    SerialClose();
    SerialSetDevicePath(6, "");
    JogTest::TearDown();
  }
  std::string question() const {
    return GetMessageText(2715, -39) + "\r\nX=     10.000\r\nY=     20.000\r\nZ=      5.000\r\n" +
           GetMessageText(44, -39);
  }
  test::KuhlmannSimulator kuhlmann;
  std::optional<KuhlmannContext> savedContext;
};

TEST_F(JogKuhlmannTest, YesTakesTheReportedPositionWithoutAWindow) {
  MessageBoxCapture boxes;
  boxes.answers = {true};
  JogValues v{1, 2, 3, 4};
  MachinePositionInteractive("T", "", kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid, 0, v, m,
                             nullptr, false);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{question()});
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(v.y, 20);
  EXPECT_EQ(v.z, 5);
  EXPECT_EQ(v.a, 4);
  EXPECT_EQ(MachineJobState, 0);
}

TEST_F(JogKuhlmannTest, NoThenAbortKeepsTheReportedXAndY) {
  MessageBoxCapture boxes;
  boxes.answers = {false, true, false};  // not taken; abort; no park
  JogValues v{1, 2, 3, 4};
  std::uint64_t t = script.now() + 2000;
  click(t, XPlus());
  click(t, TakeOver(0));
  click(t, EscNoMode());
  ErrorState = 0;
  MachinePositionInteractive("T", "", kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid, 0, v, m,
                             nullptr, false);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].text, question());
  EXPECT_EQ(boxes.boxes[1].text, GetMessageText(29, -39));
  EXPECT_EQ(boxes.boxes[2].text, GetMessageText(1209, -39));
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(v.y, 20);
  EXPECT_EQ(v.z, 3);  // the window worked on the caller's Z
  EXPECT_EQ(m.LastPositionX, 10);
}

// A LANG MCG machine on port 5 with a travel of 300 x 200 mm, its status
// panel and the message area quiet; the window has the mode button.
class JogMcgTest : public JogTest {
 protected:
  void SetUp() override {
    JogTest::SetUp();
    ASSERT_TRUE(mcg.ok());
    ASSERT_TRUE(test::LoadProgramBitmapLibrary());
    current = &mcg;
    if (const McgContext* c = MachineDriverContext.find<McgContext>()) savedContext = *c;
    MachineDriverContext.release<McgContext>();
    SerialSetDevicePath(5, mcg.devicePath());
    machine(kMachineLangMcg);
    m.Serial.Port = 5;
    m.SpindleRunUp = 0;
    m.ClampReleaseWaitMs = 0;
    InstallMcgStatusPanel();
    MessageAreaServices = {};
    MessageAreaServices.line = [](int, const std::string&, std::int16_t, std::int16_t) {};
    McgRegisterDriver();
  }
  void TearDown() override {
    McgFreeContext();
    if (savedContext) MachineDriverContext.get<McgContext>() = *savedContext;
    SerialClose();
    SerialSetDevicePath(5, "");
    McgStatusWindow = savedWindowSlots;
    MessageAreaServices = savedMessageArea;
    FreeBitmapLibrary();
    JogTest::TearDown();
  }
  static Point ModeButton() { return Centre(2, 179, 110, 227); }
  static Point EscWithMode() { return Centre(118, 179, 226, 227); }
  static Point OkWithMode() { return Centre(234, 179, 342, 227); }
  // Whether the controller got the byte since the start of the job.
  bool got(std::uint8_t byte) const {
    for (std::uint8_t b : mcg.received())
      if (b == byte) return true;
    return false;
  }
  // The same once the line has had a second to deliver what was written.
  bool gotByNow(std::uint8_t byte) const {
    for (int i = 0; i < 1000 && !got(byte); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return got(byte);
  }
  static inline test::McgSimulator* current = nullptr;
  test::McgSimulator mcg;
  ScopedEscAbortCheck esc{[] { return current->takeEsc(); }};
  std::optional<McgContext> savedContext;
  McgStatusWindowSlots savedWindowSlots = McgStatusWindow;
  MessageAreaSlots savedMessageArea = MessageAreaServices;
};

TEST_F(JogMcgTest, HandControlFollowsTheMachineWithinTheTravel) {
  MachineBeginJob(m, nullptr);
  ASSERT_EQ(MachineJobState, 0);
  MessageBoxCapture boxes;
  JogValues v{10, 10, 0, 0};
  // The hand wheel takes the machine to X 123.45 and beyond the Y travel as
  // soon as the hand control is on. The simulator moves it when byte 68
  // arrives: a thread watching for the byte raced the scripted clicks, which
  // run on the program's manual clock.
  mcg.moveOn(68, {12345, 25000, 0});
  std::uint64_t t = script.now() + 100;
  click(t, ModeButton());
  t += 1500;
  click(t, YPlus());      // nothing while the hand control is on
  click(t, XYSmaller());  // nor this
  click(t, TakeOver(0));
  click(t, TakeOver(1));
  click(t, OkWithMode());
  JogWindow("T", "", v, m, kJogNoLift | 1, kJogAxisX | kJogAxisY);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FLOAT_EQ(v.x, 123.45f);
  EXPECT_FLOAT_EQ(v.y, 200);
  EXPECT_TRUE(gotByNow(68));
  EXPECT_TRUE(gotByNow(69));  // OK switched the hand control off
  const auto p = mcg.position();
  EXPECT_EQ(p[0], 12345);  // no jog reached the machine
  EXPECT_EQ(p[1], 25000);
}

TEST_F(JogMcgTest, ThreeFailedReadsSwitchTheHandControlOff) {
  test::ScopedFastSerialClock fast;
  MachineBeginJob(m, nullptr);
  ASSERT_EQ(MachineJobState, 0);
  MessageBoxCapture boxes;
  JogValues v{10, 10, 0, 0};
  // The hand control's own position read is answered; the window's reads
  // then fail until the switch-off.
  mcg.silenceBetween(68, 53, 69);
  std::uint64_t t = script.now() + 100;
  click(t, ModeButton());
  t += 3000;
  click(t, YPlus());  // the hand control is off again: Y moves
  click(t, TakeOver(1));
  click(t, OkWithMode());
  JogWindow("T", "", v, m, kJogNoLift | 1, kJogAxisX | kJogAxisY);
  EXPECT_TRUE(gotByNow(69));
  // Message 42 stands in the text cell (1, 2): writing it again changes
  // nothing there.
  const auto shown = script.Snapshot();
  TextCellWrite(1, 2, GetMessageText(42, -39), 261, 12);
  EXPECT_EQ(test::DiffCount(script.Snapshot(), shown), 0);
  TextCellWrite(1, 2, GetMessageText(29, -39), 261, 12);
  EXPECT_GT(test::DiffCount(script.Snapshot(), shown), 0);
  EXPECT_FLOAT_EQ(v.y, 12);
  EXPECT_EQ(mcg.position()[1], 1200);
}

TEST_F(JogMcgTest, EscSwitchesTheHandControlOff) {
  MachineBeginJob(m, nullptr);
  MessageBoxCapture boxes;
  boxes.answers = {true};
  JogValues v{10, 10, 0, 0};
  std::uint64_t t = script.now() + 100;
  click(t, ModeButton());
  t += 500;
  click(t, EscWithMode());
  ErrorState = 0;
  JogWindow("T", "", v, m, kJogNoLift | 1, kJogAxisX | kJogAxisY);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_TRUE(gotByNow(68));
  EXPECT_TRUE(gotByNow(69));
}

TEST_F(JogMcgTest, MeasuringTakesTheMeasuredZAndAFailureLeavesIt) {
  m.ToolMeasuringMode = 1;
  MachineBeginJob(m, nullptr);
  ASSERT_EQ(MachineJobState, 0);
  MessageBoxCapture boxes;
  JogValues v{10, 10, 1, 0};
  mcg.scriptMeasureCount(1234);
  std::uint64_t t = script.now() + 100;
  click(t, ModeButton());
  t += 1000;
  click(t, TakeOver(2));
  click(t, OkWithMode());
  JogWindow("T", "", v, m, kJogNoLift | 2, kJogAxisZ);
  EXPECT_FLOAT_EQ(v.z, 12.34f);

  // A measuring run that fails (-1) leaves Z as it was.
  v = {10, 10, 1, 0};
  mcg.setSilent(true);
  mcg.queueEsc();
  t = script.now() + 100;
  click(t, ModeButton());
  t += 1000;
  click(t, TakeOver(2));
  click(t, OkWithMode());
  boxes.answers = {true};  // Z taken over unchanged: the question
  JogWindow("T", "", v, m, kJogNoLift | 2, kJogAxisZ);
  EXPECT_EQ(v.z, 1);
  EXPECT_NE(MachineJobState, 0);
}

TEST_F(JogMcgTest, ModesTheMachineCannotDoGiveNoModeButton) {
  EXPECT_EQ(JogSettleMode(m, 1), 1);
  m.ToolMeasuringMode = 3;
  EXPECT_EQ(JogSettleMode(m, 2), 0);
  m.ToolMeasuringMode = 1;
  EXPECT_EQ(JogSettleMode(m, 2 | kJogNoLift), 2);
  machine(kMachineKuhlmann);
  m.ToolMeasuringMode = 1;
  EXPECT_EQ(JogSettleMode(m, 1), 0);
  EXPECT_EQ(JogSettleMode(m, 2), 2);
  machine(kMachineMimaki);
  EXPECT_EQ(JogSettleMode(m, 2), 0);
  EXPECT_EQ(JogSettleMode(m, 3), 0);
}

}  // namespace
}  // namespace pelo
