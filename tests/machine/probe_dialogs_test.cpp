// The probing dialogs on the headless host, driven by scripted keys and
// clicks, against a simulated LANG MCG on a pseudo-terminal that keeps its
// position and touches a surface across one axis, and with a stand-in jog
// window for the manual positioning of other set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "machine/jog_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_measuring.h"
#include "machine/mcg_state.h"
#include "machine/probe_edge.h"
#include "machine/serial_port.h"
#include "machine/ui/mcg_status_panel.h"
#include "machine/ui/probe_dialogs.h"
#include "machine/ui/probe_frame.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "tests/machine/mcg_pty_line.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/machine/quiet_line.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 9;
using Position = test::McgSimulator::Position;

std::string Msg(int n) {
  return GetMessageText(n, -39);
}
std::string Lines(std::initializer_list<int> numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : "\r\n") + Msg(n);
  return text;
}

TEST(ProbeArithmetic, AnglesTurnIntoMachineAxes) {
  struct Case {
    float angle;
    char x, y;
    float expected;
    bool valid;
  };
  const Case cases[] = {
      {0, 'X', 'Y', 0, true},      {90, 'X', 'Y', 90, true},   {0, 'x', 'Y', -180, true},
      {90, 'x', 'Y', 90, true},    {180, 'x', 'Y', 0, true},   {0, 'Y', 'X', 0, true},
      {90, 'y', 'x', 90, true},    {270, 'X', 'Y', -90, true}, {0, 'X', 'y', 0, true},
      {90, 'X', 'y', -90, true},   {30, 'Q', 'Y', 30, false},  {30, 'X', 'Z', 30, false},
      {-170, 'X', 'x', 100, true},
  };
  for (const Case& c : cases) {
    bool valid = !c.valid;
    EXPECT_FLOAT_EQ(ProbeAngleToMachine(c.angle, c.x, c.y, valid), c.expected)
        << c.angle << " " << c.x << c.y;
    EXPECT_EQ(valid, c.valid) << c.angle << " " << c.x << c.y;
  }
}

TEST(ProbeArithmetic, CircleCentreAndTheRadiusOfPartAndBore) {
  // Ball centres on a circle of radius 20 about (50, 40); the ball is 4 mm.
  const float px[3] = {70, 30, 50}, py[3] = {40, 40, 60};
  float cx = 0, cy = 0, r = 0;
  ASSERT_TRUE(ProbeCircleCentre(px, py, 4, false, cx, cy, r));
  EXPECT_NEAR(cx, 50, 1e-3);
  EXPECT_NEAR(cy, 40, 1e-3);
  EXPECT_NEAR(r, 18, 1e-3);
  ASSERT_TRUE(ProbeCircleCentre(px, py, 4, true, cx, cy, r));
  EXPECT_NEAR(r, 22, 1e-3);
  ASSERT_TRUE(ProbeCircleCentre(px, py, 50, false, cx, cy, r));
  EXPECT_EQ(r, 0);
  // Points on a line give no centre at all.
  const float lx[3] = {0, 10, 20}, ly[3] = {0, 5, 10};
  cx = cy = r = kNoValue;
  EXPECT_FALSE(ProbeCircleCentre(lx, ly, 4, false, cx, cy, r));
  EXPECT_EQ(cx, kNoValue);
  EXPECT_TRUE(ProbeValueMissing(cx));
  EXPECT_TRUE(ProbeValueMissing(-10000));
  EXPECT_FALSE(ProbeValueMissing(-9999.99f));
}

TEST(ProbeFrame, WindowIsCentredOnWholeCells) {
  const ScreenRect a = ProbeWindowRect(800, 600);
  EXPECT_EQ(a.left, 208);
  EXPECT_EQ(a.top, 96);
  EXPECT_EQ(a.right, 592);
  EXPECT_EQ(a.bottom, 415);
  const ScreenRect b = ProbeWindowRect(1030, 700);
  EXPECT_EQ(b.left, 320);  // 515 - 192 = 323, down to a whole cell
  EXPECT_EQ(b.top, 144);
  EXPECT_EQ(b.right - b.left, 384);
  EXPECT_EQ(b.bottom - b.top + 1, 320);
}

// What the message area was asked to show.
std::vector<std::string> gLines;

// A stand-in jog window: answers each positioning from a queue and records
// how it was asked.
struct JogAnswer {
  float x, y;
  bool accepted;
};
std::deque<JogAnswer> gJogAnswers;
std::vector<std::uint8_t> gJogMasks, gJogModes;

void FakeJogWindow(const std::string&, const std::string&, JogValues& v, const ParMachine&,
                   std::uint8_t option, std::uint8_t axisMask) {
  gJogMasks.push_back(axisMask);
  gJogModes.push_back(option);
  if (gJogAnswers.empty()) {
    ErrorState = 1;
    return;
  }
  const JogAnswer a = gJogAnswers.front();
  gJogAnswers.pop_front();
  if (!a.accepted) {
    ErrorState = 1;
    return;
  }
  v.x = a.x;
  v.y = a.y;
  ErrorState = 0;
}

class ProbeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    CloseMessageTextFile();
    ASSERT_TRUE(test::LoadProgramBitmapLibrary());
    RegisterProbePictures();
    current = &sim;
    line.open(sim, kPort);
    MachineRecordDefaults(m);
    m.MachineType = kMachineLangMcg;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.SpindleRunUp = 0;
    m.ClampReleaseWaitMs = 0;
    m.StepX = m.StepY = m.StepZ = 0.001f;
    m.AxisX = 'X';
    m.AxisY = 'Y';
    m.AutomaticProbe = 'J';
    m.ProbeTravelLimit = 10;
    MachineJobState = 0;
    SerialStatus = 0;
    InstallMcgStatusPanel();
    MessageAreaServices.line = [](int, const std::string& text, std::int16_t, std::int16_t) {
      gLines.push_back(text);
    };
    MessageAreaServices.clear = [] { gLines.push_back("(cleared)"); };
    gLines.clear();
    gJogAnswers.clear();
    gJogMasks.clear();
    gJogModes.clear();
    JogWindowPanel = FakeJogWindow;
  }
  void TearDown() override {
    line.close();
    MachineJobState = savedJobState;
    SerialStatus = savedSerialStatus;
    ErrorState = savedErrorState;
    McgStatusWindow = savedWindowSlots;
    MessageAreaServices = savedMessageArea;
    JogWindowPanel = savedJogPanel;
    CursorType = savedCursor;
    FreeBitmapLibrary();
    CloseMessageTextFile();
  }

  // Places on the 800 x 600 screen.
  const ScreenRect r = ProbeWindowRect(800, 600);
  int pictureX() const { return r.left + 16; }
  int pictureY() const { return r.top + 40; }
  void clickOk() { script.click(r.right - 48 + 11, r.top + 15); }
  void clickCancel() { script.click(r.right - 26 + 11, r.top + 15); }
  void clickProbe() { script.click(r.right - 132 + 60, pictureY() + 28 + 14); }
  // The direction square whose top left lies at the picture offset.
  void clickSquare(int dx, int dy) { script.click(pictureX() + dx + 4, pictureY() + dy + 4); }
  // A surface for the next probe, set while the dialog waits.
  void surface(int axis, std::int32_t at, int direction) {
    script.then([this, axis, at, direction] { sim.setProbeSurface(axis, at, direction); });
  }
  std::vector<Position> track() {
    test::SettleLine(sim);
    return sim.track();
  }

  static inline test::McgSimulator* current = nullptr;
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  test::McgSimulator sim;
  ScopedEscAbortCheck esc{[] { return current->takeEsc(); }};
  ParMachine m{};
  float cx = 1, cy = 1;

  test::McgPtyLine line;
  std::uint16_t savedJobState = MachineJobState;
  std::int16_t savedSerialStatus = SerialStatus;
  std::int32_t savedErrorState = ErrorState;
  McgStatusWindowSlots savedWindowSlots = McgStatusWindow;
  MessageAreaSlots savedMessageArea = MessageAreaServices;
  JogWindowSlot savedJogPanel = JogWindowPanel;
  std::uint8_t savedCursor = CursorType;
};

TEST_F(ProbeDialogTest, ThePicturesAreTheProgramsOwn) {
  const std::pair<const char*, int> pictures[] = {{"_RechtEckKante", 100},
                                                  {"_RechtEckKanteS", 100},
                                                  {"_KreisKante", 100},
                                                  {"_KrsKanteInn", 80}};
  for (const auto& [name, width] : pictures) {
    HostBitmap* b = LoadBitmapByName(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->width, width) << name;
    EXPECT_EQ(b->height, 80) << name;
    delete b;
  }
}

// Offsets of the rectangle's squares +X, +Y, -X, -Y on its picture.
constexpr int kRectSquares[4][2] = {{3, 36}, {46, 69}, {88, 36}, {46, 2}};

TEST_F(ProbeDialogTest, KeysStayAtTheEndsAndCancelIsAskedUntilYes) {
  m.MachineType = kMachineUndefined;  // nothing here talks to a machine
  script.extended(test::kScanUp)
      .text("7")
      .keys({test::kEnter})
      .keys({test::kEnter})
      .keys({test::kEnter})  // from Z past the direction row to the travel
      .text("55")
      .extended(test::kScanDown)
      .text("66")
      .keys({test::kEnter});
  clickCancel();
  test::MessageBoxCapture boxes;
  boxes.answers = {false, false, true};
  ProbeRectangleEdge(m, cx, cy);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{Msg(29), Msg(29), Msg(29)}));
  EXPECT_FLOAT_EQ(+m.RectProbeStart[0][0], 7);
  // Down and Enter on the travel row kept editing it.
  EXPECT_FLOAT_EQ(+m.ProbeTravelLimit, 66);
  EXPECT_EQ(cx, kNoValue);
  EXPECT_EQ(cy, kNoValue);
}

TEST_F(ProbeDialogTest, RectangleCentresComeFromProbedPairsOnly) {
  struct Probe {
    int direction;
    int axis;  // of the surface; -1 none
    std::int32_t at;
    int towards;
  };
  struct Case {
    const char* name;
    std::vector<Probe> probes;
    float cx, cy;
    std::string box;
    std::string lastLine = "(cleared)";  // of the message area
  };
  const std::string travelExceeded =
      "Me\xDF"
      "weg wurde \xFC"
      "berschritten!";
  // Starts: +X and -X at Y 10, +Y and -Y at X 30, all at Z 1.
  const Case cases[] = {
      {"+X and -X", {{1, 0, 25300, 1}, {3, 0, 35000, -1}}, 30.15f, kNoValue, Msg(3037)},
      {"all four, then +X again",
       {{1, 0, 25300, 1}, {3, 0, 35000, -1}, {2, 1, 15300, 1}, {4, 1, 5000, -1}, {1, 0, 25800, 1}},
       30.4f,
       10.15f,
       Msg(3039)},
      {"-X finds nothing",
       {{1, 0, 25300, 1}, {3, -1, 0, 1}},
       kNoValue,
       kNoValue,
       Lines({3040, 3041}),
       travelExceeded},
      {"nothing probed", {}, kNoValue, kNoValue, Lines({3040, 3041}), ""},
  };
  for (const Case& c : cases) {
    const float starts[4][3] = {{20, 10, 1}, {30, 10, 1}, {40, 10, 1}, {30, 10, 1}};
    for (int d = 0; d < 4; ++d)
      for (int a = 0; a < 3; ++a) m.RectProbeStart[d][a] = starts[d][a];
    m.ProbeTravelLimit = 6;
    int current = 1;
    for (const Probe& p : c.probes) {
      if (p.direction != current)
        clickSquare(kRectSquares[p.direction - 1][0], kRectSquares[p.direction - 1][1]);
      current = p.direction;
      surface(p.axis, p.at, p.towards);
      clickProbe();
    }
    clickOk();
    test::MessageBoxCapture boxes;
    ProbeRectangleEdge(m, cx, cy);
    EXPECT_EQ(script.overruns, 0) << c.name;
    EXPECT_NEAR(cx, c.cx, 1e-3) << c.name;
    EXPECT_NEAR(cy, c.cy, 1e-3) << c.name;
    ASSERT_FALSE(boxes.texts().empty()) << c.name;
    EXPECT_EQ(boxes.texts().back(), c.box) << c.name;
    EXPECT_EQ(MachineJobState, 0) << c.name;
    EXPECT_EQ(gLines.empty() ? "" : gLines.back(), c.lastLine) << c.name;
    gLines.clear();
  }
}

TEST_F(ProbeDialogTest, TheSimulatedEdgeIsTheStartPlusItsDistance) {
  m.RectProbeStart[0][0] = 20;
  m.RectProbeStart[0][1] = 10;
  m.RectProbeStart[0][2] = 1;
  sim.setProbeSurface(0, 25300);  // 5.3 mm from the start at 0 degrees
  float x = 0, y = 0;
  EXPECT_TRUE(ProbeEdge(0, m, 10, 0, 20, 10, 1, x, y));
  EXPECT_NEAR(x, 25.3f, 1e-4);
  EXPECT_FLOAT_EQ(y, 10);
  std::vector<std::int32_t> contacts;
  for (const Position& p : track())
    if (p[0] >= 25300) contacts.push_back(p[0]);
  EXPECT_EQ(contacts, (std::vector<std::int32_t>{26000, 25400, 25320, 25304, 25300}));

  // Nothing within the travel: the start comes back, and no contact.
  sim.setProbeSurface(-1, 0);
  EXPECT_FALSE(ProbeEdge(0, m, 3, 0, 20, 10, 1, x, y));
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_EQ(gLines.back(),
            "Me\xDF"
            "weg wurde \xFC"
            "berschritten!");
}

TEST_F(ProbeDialogTest, ProbeEdgeTurnsTheAngleAndAsksAboutABadAssignment) {
  // Machine X runs against workpiece X: direction 1 (0 degrees) is probed
  // at -180, towards smaller machine X.
  m.AxisX = 'x';
  sim.setProbeSurface(0, 17000, -1);
  float x = 0, y = 0;
  EXPECT_TRUE(ProbeEdge(0, m, 10, 0, 20, 10, 1, x, y));
  EXPECT_NEAR(x, 17, 1e-3);
  // Direction 2 (90 degrees) stays at 90.
  sim.setProbeSurface(1, 12000, 1);
  EXPECT_TRUE(ProbeEdge(0, m, 10, 90, 20, 10, 1, x, y));
  EXPECT_NEAR(y, 12, 1e-3);

  m.AxisX = 'Q';
  test::SettleLine(sim);
  sim.clearReceived();
  test::MessageBoxCapture boxes(false);
  EXPECT_FALSE(ProbeEdge(0, m, 10, 90, 20, 10, 1, x, y));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{Lines({3049, 15})}));
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FLOAT_EQ(y, 10);
  test::SettleLine(sim);
  EXPECT_TRUE(sim.received().empty()) << "No moved nothing";
}

TEST_F(ProbeDialogTest, WithoutTheProbeTheEdgesArePositionedByHand) {
  struct Case {
    const char* name;
    std::uint8_t type;
    char automatic;
  };
  const Case cases[] = {{"LANG MCG without probe", kMachineLangMcg, 'N'},
                        {"another machine", kMachineUndefined, 'J'}};
  for (const Case& c : cases) {
    m.MachineType = c.type;
    m.AutomaticProbe = c.automatic;
    m.ProbeWhileJogging = 'J';
    gJogMasks.clear();
    gJogModes.clear();
    // +X reached at 25; -X cancelled first, then reached at 35.
    gJogAnswers = {{25, 1, true}, {35, 1, false}, {35, 1, true}};
    clickProbe();
    clickSquare(kRectSquares[2][0], kRectSquares[2][1]);
    clickProbe();
    clickProbe();
    clickOk();
    test::MessageBoxCapture boxes;
    ProbeRectangleEdge(m, cx, cy);
    EXPECT_EQ(script.overruns, 0) << c.name;
    const std::string noProbe = Lines({3046, 3047, 3048});
    const std::vector<std::string> texts = boxes.texts();
    ASSERT_FALSE(texts.empty()) << c.name;
    EXPECT_EQ(texts.front(), noProbe) << c.name;
    if (c.type == kMachineLangMcg) {
      EXPECT_EQ(texts, (std::vector<std::string>{noProbe, noProbe, noProbe, Msg(3037)}));
      EXPECT_FLOAT_EQ(cx, 30) << "the cancelled positioning was not taken";
      EXPECT_EQ(cy, kNoValue);
      EXPECT_EQ(gJogMasks, (std::vector<std::uint8_t>{55, 55, 55}));
      EXPECT_EQ(gJogModes, (std::vector<std::uint8_t>{1, 1, 1}));
    } else {
      // The positioning refuses this machine: no edge, no centre.
      EXPECT_EQ(texts.back(), Lines({3040, 3041})) << c.name;
      EXPECT_EQ(cx, kNoValue);
      EXPECT_TRUE(gJogMasks.empty());
    }
  }
}

TEST_F(ProbeDialogTest, TheMiddleButtonTeachesTheStartOfTheDirection) {
  m.RectProbeStart[2][0] = 40;
  m.RectProbeStart[2][1] = 10;
  m.RectProbeStart[2][2] = 1;
  gJogAnswers = {{44, 12, true}, {1, 1, false}};
  clickSquare(kRectSquares[2][0], kRectSquares[2][1]);
  // The middle button while a start row is edited: taken, then cancelled.
  script.click(r.right - 80, (r.top / 16 + 9) * 16 + 8, 1);
  script.click(r.right - 80, (r.top / 16 + 9) * 16 + 8, 1);
  clickCancel();
  test::MessageBoxCapture boxes;
  ProbeRectangleEdge(m, cx, cy);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FLOAT_EQ(+m.RectProbeStart[2][0], 44);
  EXPECT_FLOAT_EQ(+m.RectProbeStart[2][1], 12);
  EXPECT_FLOAT_EQ(+m.RectProbeStart[2][2], 0) << "taught from Z 0";
  EXPECT_FLOAT_EQ(+m.RectProbeStart[0][0], 0) << "another direction";
  EXPECT_EQ(gJogMasks.size(), 2u);
  EXPECT_EQ(cx, kNoValue);
}

TEST_F(ProbeDialogTest, SpecialRectangleTakesYFromOneEdgeAndTheOffset) {
  struct Case {
    char axisY;
    std::int32_t at;
    int towards;
    float cy;
  };
  // Machine Y 'y' runs the other way: the probe moves to smaller machine Y.
  const Case cases[] = {{'Y', 15300, 1, 19.3f}, {'y', 4700, -1, 0.7f}};
  for (const Case& c : cases) {
    m.AxisY = c.axisY;
    m.RectProbeStart[1][0] = 30;
    m.RectProbeStart[1][1] = 10;
    m.RectProbeStart[1][2] = 1;
    m.SpecialRectOffsetY = 4;
    clickSquare(46, 61);
    surface(1, c.at, c.towards);
    clickProbe();
    clickOk();
    test::MessageBoxCapture boxes;
    ProbeRectangleEdgeSpecial(m, cx, cy);
    EXPECT_EQ(script.overruns, 0) << c.axisY;
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{Msg(3038)})) << c.axisY;
    EXPECT_EQ(cx, kNoValue) << c.axisY;
    EXPECT_NEAR(cy, c.cy, 1e-3) << c.axisY;
  }
}

TEST_F(ProbeDialogTest, OuterCircleHasACentreOnlyAfterAllThreePoints) {
  // Positioned by hand on a circle of radius 20 about (50, 40).
  m.AutomaticProbe = 'N';
  m.ProbeBallDiameter = 4;
  constexpr int kSquares[3][2] = {{5, 68}, {65, 68}, {35, 3}};
  struct Case {
    const char* name;
    std::vector<JogAnswer> points;  // for points 1, 2, 3, then 1 again
    float cx, cy;
    std::string box;
  };
  const Case cases[] = {
      {"two points", {{70, 40, true}, {30, 40, true}}, kNoValue, kNoValue, Lines({3040, 3041})},
      {"three points", {{70, 40, true}, {30, 40, true}, {50, 60, true}}, 50, 40, Msg(3039)},
      {"point 1 again",
       {{70, 40, true}, {30, 40, true}, {50, 60, true}, {50, 20, true}},
       50,
       40,
       Msg(3039)},
      {"point 1 again, moved",
       {{1, 1, true}, {30, 40, true}, {50, 60, true}, {70, 40, true}},
       50,
       40,
       Msg(3039)},
  };
  for (const Case& c : cases) {
    gJogAnswers.assign(c.points.begin(), c.points.end());
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      const int p = static_cast<int>(k % 3);
      if (k > 0) clickSquare(kSquares[p][0], kSquares[p][1]);
      clickProbe();
    }
    clickOk();
    test::MessageBoxCapture boxes;
    ProbeCircleOuterEdge(m, cx, cy);
    EXPECT_EQ(script.overruns, 0) << c.name;
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), c.box) << c.name;
    EXPECT_NEAR(cx, c.cx, 1e-3) << c.name;
    EXPECT_NEAR(cy, c.cy, 1e-3) << c.name;
  }
}

TEST_F(ProbeDialogTest, BoreProbesAllThreePointsWithOneLiftBeforeAndAfter) {
  m.BoreProbeStart[0] = 20;
  m.BoreProbeStart[1] = 10;
  m.BoreProbeStart[2] = 1;
  // Three angles that all meet a wall across X at 25.3 mm.
  m.CircleProbePoints[0][3] = 0;
  m.CircleProbePoints[1][3] = 60;
  m.CircleProbePoints[2][3] = -60;
  m.ProbeTravelLimit = 12;
  sim.setProbeSurface(0, 25300);
  clickProbe();
  clickCancel();
  test::MessageBoxCapture boxes;
  ProbeCircleInnerEdge(m, cx, cy);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(cx, kNoValue) << "cancelled";
  ASSERT_FALSE(gLines.empty());
  EXPECT_EQ(gLines.front(), Msg(3065) + ProbeQuotedCaption(3060) + " 0\xF8 / 60\xF8 / -60\xF8");
  const std::vector<Position> t = track();
  ASSERT_GE(t.size(), 4u);
  // Up at Z 0 only at the very beginning and the very end.
  std::vector<std::size_t> lifted;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i][2] == 0) lifted.push_back(i);
  EXPECT_EQ(lifted, (std::vector<std::size_t>{0, t.size() - 1}));
  // Point 1 runs along X, point 2 up in Y, point 3 down in Y, each from
  // the start.
  std::vector<int> order;
  for (const Position& p : t) {
    if (p[2] != 1000) continue;
    const int kind = p[1] == 10000 ? (p[0] == 20000 ? 0 : 1) : (p[1] > 10000 ? 2 : 3);
    if (kind != 0 && (order.empty() || order.back() != kind)) order.push_back(kind);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A probe over nothing goes down to the end of the machine's Z travel and
// no further, and says that it found no surface; an edge probe the same
// towards the end of X.
TEST_F(ProbeDialogTest, AProbeOverNothingStopsAtTheEndOfTheTravel) {
  m.WorkAreaX = 40;
  m.WorkAreaY = 30;
  m.WorkAreaZ = 12;
  sim.setLimits({0, 0, 0}, {40000, 30000, 12000});
  sim.setProbeSurface(-1, 0);
  float z = 5;
  script.keys({'\r', '\r'}).text("0").keys({'\r', '\r'});
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(gLines.back(),
            "Me\xDF"
            "weg wurde \xFC"
            "berschritten!");
  test::SettleLine(sim);
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
  float x = 0, y = 0, rz = 0;
  McgProbe(false, 0, m, 35, 10, 2, 0, 999, x, y, rz);
  test::SettleLine(sim);
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
  EXPECT_EQ(gLines.back(),
            "Me\xDF"
            "weg wurde \xFC"
            "berschritten!");
}

TEST_F(ProbeDialogTest, SinglePoint) {
  float z = 5;
  {
    m.MachineType = kMachinePcNc;
    test::MessageBoxCapture boxes;
    ProbeSinglePoint(m, z, 1, 2);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{Lines({2955, 3071, 3072, 3073})}));
    EXPECT_EQ(z, 0);
    m.MachineType = kMachineLangMcg;
  }
  ParCheck();
  const ParMachine savedSection = ParGetRecord<ParMachine>(kMachineSection);
  // Accepted: the record is stored, the probe rises from Z 0 and finds the
  // surface 2.5 mm up; the length offset typed in the form is added.
  z = 5;
  sim.setProbeSurface(2, 2500);
  script.keys({'\r', '\r', '\r'}).text("1.5").keys({'\r'});
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_NEAR(z, 4, 1e-3);
  EXPECT_FLOAT_EQ(+m.ProbeLengthOffset, 1.5f);
  const ParMachine stored = ParGetRecord<ParMachine>(kMachineSection);
  EXPECT_FLOAT_EQ(+stored.ProbeLengthOffset, 1.5f);
  EXPECT_EQ(track().back(), (Position{20000, 10000, 0}));

  // A probe stopped with Esc measured nothing: 0, not the start Z.
  sim.setProbeSurface(-1, 0);
  sim.queueEscOn(142, 3);
  z = 5;
  script.keys({'\r', '\r'}).text("2").keys({'\r', '\r'});
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(gLines.back(), "Abbruch mit <Es>!");

  // A start taught below the surface (at 2 mm here) is met by the stylus
  // on the way down to it: a collision, said so, and no height. The Esc of
  // the probe before must not reach this one, however late the line took
  // the probe's last command.
  test::SettleLine(sim);
  sim.disarmEsc();
  sim.setProbeSurface(2, 200);
  script.keys({'\r', '\r'}).text("5").keys({'\r', '\r'});
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(gLines.back(),
            "Taster hat au\xDF"
            "erhalb einer Messung Kontakt!");

  // The middle button shows the switch inputs and probes nothing.
  sim.setProbeSurface(2, 2500);
  test::SettleLine(sim);
  const std::size_t moves = sim.track().size();
  sim.queueEscOn(142, 3);
  gLines.clear();
  z = 5;
  script.click(300, 300, 1);
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(z, 0);
  const std::string inputTest = "Teste MCG-Schalteing\xE4nge E7..E0 - Abbrechen mit <Esc>";
  EXPECT_NE(std::find(gLines.begin(), gLines.end(), inputTest), gLines.end());
  EXPECT_EQ(track().size(), moves);

  // Cancelled: nothing measured, the offset as it was.
  z = 5;
  script.keys({test::kEsc});
  ProbeSinglePoint(m, z, 20, 10);
  EXPECT_EQ(z, 0);
  EXPECT_FLOAT_EQ(+m.ProbeLengthOffset, 1.5f);
  ParPutRecord(kMachineSection, savedSection);
}

}  // namespace
}  // namespace pelo
