// The clamping devices dialog and its probe menu on the headless host,
// driven by queued keys and clicks: the scroll limits of the device number,
// typing a device, the undo copy of a confirmed cancel, the origin Z a
// teach-in takes per machine type, and the probe menu of a LANG MCG machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "dialogs/selection_list.h"
#include "machine/clamping_devices.h"
#include "machine/machine_job.h"
#include "machine/probe_edge.h"
#include "machine/ui/clamping_dialog.h"
#include "machine/ui/probe_frame.h"
#include "platform/bitmap_library.h"
#include "platform/file_slots.h"
#include "tests/machine/machine_dialog_fixture.h"

namespace pelo {
namespace {

using test::kEnter, test::kScanF1, test::kScanPgDn, test::SeenJog;

class ClampingDialogTest : public test::MachineDialogTest {
 protected:
  void SetUp() override {
    MachineDialogTest::SetUp();
    m.MachineType = kMachineMimaki;
    m.ToolMeasuringMode = 3;  // no tool change before a teach-in
    for (int d = 0; d < 20; ++d) {
      m.ClampDevices[d].OriginX = 10.0f * static_cast<float>(d + 1);
      m.ClampDevices[d].OriginY = 5;
      m.ClampDevices[d].OriginZ = 1;
    }
  }
  // The panel's places on the 800 x 600 screen.
  ClampingDialogPlace at() const { return ClampingDialogPlaceNow(); }
  int x2() const { return at().x + 360; }
  int y2() const { return at().y + 271; }
  std::pair<int, int> scroll(int button) const {
    const int y1 = at().y + 32, yb = y2() - 4, x = x2() - 4 - 8;
    const int ys[4] = {y1 + 8, y1 + 17 + 8, yb - 34 + 8, yb - 17 + 8};
    return {x, ys[button]};
  }
  std::pair<int, int> cancelArea() const { return {x2() - 26 + 11, at().y + 15}; }
  std::pair<int, int> okArea() const { return {x2() - 48 + 11, at().y + 15}; }
  // The centre of entry n (1-based) of the probe menu.
  std::pair<int, int> menuEntry(int n) {
    SelectionList list;
    SelectionSideTexts side{};
    BuildClampingProbeMenu(m, list, side);
    SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    PlaceSelectionListAreas(list, l);
    const ClickArea& a = l.entryAreas[static_cast<std::size_t>(n - 1)];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  MachineJob job;
};

// Each case starts on a device, does one step and leaves with F1, which
// stores the record.
TEST_F(ClampingDialogTest, DeviceStepsStopAtTheEndsWithABeep) {
  struct Case {
    int start, button;  // button: -1 PgDn, else the scroll button (0 up .. 3 down)
    int device;
    bool beep;
  };
  const Case cases[] = {
      {20, -1, 20, true}, {20, 3, 20, true}, {16, 2, 20, true}, {15, 2, 20, true},
      {14, 2, 19, false}, {1, 0, 1, true},   {6, 1, 1, true},   {7, 1, 2, false},
  };
  // The panel on the 800 x 600 screen.
  EXPECT_EQ(at().x, 216);
  EXPECT_EQ(at().y, 128);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.button);
    m.ActiveClampDevice = static_cast<std::uint8_t>(c.start);
    ParPutRecord(kMachineSection, m);
    const int beeps = screen.beeps();
    if (c.button < 0) {
      script.extended(kScanPgDn);
    } else {
      const auto [x, y] = scroll(c.button);
      script.click(x, y);
    }
    script.extended(kScanF1);
    ClampingDeviceDialog(m, job);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(+stored().ActiveClampDevice, c.device);
    EXPECT_EQ(screen.beeps() - beeps > 0, c.beep);
  }
}

TEST_F(ClampingDialogTest, TypedDeviceBecomesTheActiveOneAndOkStores) {
  m.ActiveClampDevice = 2;
  ParPutRecord(kMachineSection, m);
  const auto [x, y] = okArea();
  script.text("7").keys({kEnter}).text("123.5").keys({kEnter}).click(x, y);
  ClampingDeviceDialog(m, job);
  EXPECT_EQ(script.overruns, 0);
  const ParMachine s = stored();
  EXPECT_EQ(+s.ActiveClampDevice, 7);
  EXPECT_EQ(+s.ClampDevices[6].OriginX, 123.5f);
  EXPECT_EQ(+s.ClampDevices[1].OriginX, 20.0f);
}

// Three devices edited and one taught by the middle button, then the cancel
// area confirmed: every byte is as before, also the active device.
TEST_F(ClampingDialogTest, ConfirmedCancelRestoresEveryChange) {
  m.ActiveClampDevice = 4;
  ParPutRecord(kMachineSection, m);
  const ParMachine start = m;
  test::ReachedJog = {77, 66, 9, 0};
  for (const char* device : {"3", "8", "12"}) {
    script.text(device).keys({kEnter}).text("42").extended(test::kScanUp);
  }
  const auto [cx, cy] = cancelArea();
  script.click(at().x + 100, at().y + 100, 1);  // the teach-in of device 12
  script.click(cx, cy);
  boxes.answers = {false, true};  // no park move; yes, cancel
  ClampingDeviceDialog(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(SeenJog.calls, 1);
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts().back(), GetMessageText(29, -39));
  EXPECT_TRUE(sameBytes(m, start));
  EXPECT_TRUE(sameBytes(stored(), start));
}

TEST_F(ClampingDialogTest, CancelAnsweredNoGoesOnEditing) {
  m.ActiveClampDevice = 1;
  ParPutRecord(kMachineSection, m);
  const auto [cx, cy] = cancelArea();
  // The cancel area and the right button both ask; no goes on editing.
  script.text("5").keys({kEnter}).click(cx, cy).click(at().x + 100, at().y + 100, 4);
  script.extended(kScanF1);
  boxes.answers = {false, false};
  ClampingDeviceDialog(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, GetMessageText(29, -39)));
  EXPECT_EQ(+stored().ActiveClampDevice, 5);
}

// The teach-in jogs X, Y and Z; the origin Z it takes depends on the type.
TEST_F(ClampingDialogTest, TaughtOriginZPerMachineType) {
  struct Case {
    std::uint8_t type;
    float z;
  };
  const Case cases[] = {{kMachineRoland3D, 12}, {kMachineLangMcg, 15}, {kMachineRoland2D, 1}};
  m.Stations[0].ToolLength = 3;
  test::ReachedJog = {30, 40, 12, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    m.MachineType = c.type;
    m.ClampDevices[4].OriginZ = 1;
    m.StopAtJobEnd = 'N';
    int exitCode = 0;
    TeachClampingDevice(m, job, 5, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(+m.ClampDevices[4].OriginX, 30.0f);
    EXPECT_EQ(+m.ClampDevices[4].OriginY, 40.0f);
    EXPECT_EQ(+m.ClampDevices[4].OriginZ, c.z);
    // The machine's own stop command survives the teach-in.
    EXPECT_EQ(m.StopAtJobEnd, 'N');
  }
}

// On a Kuhlmann machine the tool change asked before the teach-in must not
// stop the machine at its end; afterwards the record's value is back.
TEST_F(ClampingDialogTest, KuhlmannStopCommandIsOffDuringTheToolChangeOnly) {
  static const ParMachine* teaching = nullptr;
  static std::vector<char> seen;
  teaching = &m;
  seen.clear();
  m.MachineType = kMachineKuhlmann;
  m.StopAtJobEnd = 'J';
  m.ToolMeasuringMode = 1;
  m.ReferenceHeight = 50;  // above the reference tool's length: the change is offered
  const auto saved = MessageBoxPresenter;
  // No tool change; then yes to the reported position, which ends the teach-in.
  MessageBoxPresenter = [](const MessageBoxRequest&) {
    seen.push_back(teaching->StopAtJobEnd);
    return seen.size() > 1;
  };
  int exitCode = 0;
  TeachClampingDevice(m, job, 1, exitCode);
  MessageBoxPresenter = saved;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], 'N');
  EXPECT_EQ(m.StopAtJobEnd, 'J');
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ClampingDialogTest, FailedToolChangeCancelsWithoutJogging) {
  m.ToolMeasuringMode = 1;
  m.ReferenceHeight = 0;  // not above the reference tool's length
  int exitCode = 0;
  TeachClampingDevice(m, job, 1, exitCode);
  EXPECT_EQ(exitCode, 3);
  EXPECT_EQ(SeenJog.calls, 0);
  EXPECT_NE(MachineJobState, 0);
}

TEST_F(ClampingDialogTest, AutomaticProbeEntryShowsItsStateAndTogglesIt) {
  m.MachineType = kMachineLangMcg;
  for (const char state : {'J', 'N'}) {
    m.AutomaticProbe = state;
    SelectionList list;
    SelectionSideTexts side{};
    BuildClampingProbeMenu(m, list, side);
    EXPECT_EQ(list.colours[6], state == 'J' ? 0x31 : 0x21);
    EXPECT_EQ(list.captions[6], GetMessageText(state == 'J' ? 3044 : 3045, -39));
    EXPECT_EQ(list.colours[5], 1);
  }
  m.AutomaticProbe = 'J';
  const auto [ex, ey] = menuEntry(7);
  // Entry 7, the menu again, entry 7 once more, then cancelled.
  // The menu opens again at the view cursor, where the click left it.
  const auto [savedX, savedY] = std::pair{CrossX, CrossY};
  CrossX = static_cast<std::int16_t>(ex);
  CrossY = static_cast<std::int16_t>(ey);
  m.AutomaticProbe = 'N';
  const auto [fx, fy] = menuEntry(7);
  CrossX = savedX;
  CrossY = savedY;
  m.AutomaticProbe = 'J';
  script.click(ex, ey).click(fx, fy).click(fx, fy, 4);
  int exitCode = 0;
  ClampingProbeMenu(m, job, 1, exitCode, 10, 40);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(m.AutomaticProbe, 'J');
}

// The rectangle entry with its starts at (0, 0): one question, the four
// starts on the device's origin; the cancelled probing leaves the origin.
TEST_F(ClampingDialogTest, RectangleEntryMovesUnsetStartsToTheOrigin) {
  m.MachineType = kMachineLangMcg;
  for (std::size_t i = 0; i < std::extent_v<decltype(m.RectProbeStart)>; ++i)
    m.RectProbeStart[i][0] = m.RectProbeStart[i][1] = 0;
  m.RectProbeStart[1][0] = 3;  // one start already set: the rest still asks
  const auto [ex, ey] = menuEntry(2);
  const ScreenRect r = ProbeWindowRect(800, 600);
  script.click(ex, ey).click(r.right - 26 + 11, r.top + 15);
  boxes.answers = {true, true};  // move the starts; yes, cancel the probing
  int exitCode = 0;
  ClampingProbeMenu(m, job, 3, exitCode, 10, 40);
  EXPECT_EQ(script.overruns, 0);
  const std::string question = GetMessageText(3074, -39) + "\r\n" + GetMessageText(3075, -39) +
                               "\r\n" + GetMessageText(3076, -39);
  const std::vector<std::string> texts = boxes.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), question), 1);
  for (std::size_t i = 0; i < std::extent_v<decltype(m.RectProbeStart)>; ++i) {
    EXPECT_EQ(+m.RectProbeStart[i][0], 30.0f);
    EXPECT_EQ(+m.RectProbeStart[i][1], 5.0f);
  }
  EXPECT_EQ(+m.ClampDevices[2].OriginX, 30.0f);
  EXPECT_EQ(+m.ClampDevices[2].OriginY, 5.0f);
}

// The dialog's pictures come from the bitmap library under the names the
// dialog and the menu ask for, the menu's picture from the program folder.
TEST(ClampingPictures, AreRegisteredUnderTheNamesAskedFor) {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  RegisterClampingPictures();
  for (const char* name :
       {"_Spannmittel", "_PELOLOGO", "_SpannmPosit", "_REckKantenM", "_RechtSpezMess",
        "_KrsKantenM", "_KrsInnKante", "_ZLevelTast", "_TasterAutom"}) {
    HostBitmap* b = LoadBitmapByName(name);
    ASSERT_NE(b, nullptr) << name;
    if (std::string(name) != "_Spannmittel" && std::string(name) != "_PELOLOGO") {
      EXPECT_EQ(b->width * 100 + b->height, 1616) << name;
    }
    delete b;
  }
  FreeBitmapLibrary();
  EXPECT_TRUE(FileExistsEx(std::string(dir) + "_Taster1_B.BMP"));
}

TEST(ClampingDevices, ProbeStartsPerRoutine) {
  ParMachine m{};
  for (std::size_t i = 0; i < std::extent_v<decltype(m.RectProbeStart)>; ++i)
    m.RectProbeStart[i][0] = m.RectProbeStart[i][1] = 1;
  for (std::size_t i = 0; i < std::extent_v<decltype(m.CircleProbePoints)>; ++i)
    m.CircleProbePoints[i][0] = m.CircleProbePoints[i][1] = 1;
  m.BoreProbeStart[0] = m.BoreProbeStart[1] = 1;
  EXPECT_FALSE(ClampProbeStartsUnset(m, ClampProbe::Rectangle));
  m.RectProbeStart[3][0] = m.RectProbeStart[3][1] = 0;  // used by the full rectangle only
  EXPECT_TRUE(ClampProbeStartsUnset(m, ClampProbe::Rectangle));
  EXPECT_FALSE(ClampProbeStartsUnset(m, ClampProbe::RectangleSpecial));
  MoveClampProbeStarts(m, ClampProbe::RectangleSpecial, 7, 8);
  EXPECT_EQ(+m.RectProbeStart[2][0], 7.0f);
  EXPECT_EQ(+m.RectProbeStart[3][0], 0.0f);
  m.BoreProbeStart[1] = 0;
  EXPECT_FALSE(ClampProbeStartsUnset(m, ClampProbe::CircleInner)) << "X is still set";
  m.BoreProbeStart[0] = 0;
  EXPECT_TRUE(ClampProbeStartsUnset(m, ClampProbe::CircleInner));
  EXPECT_FALSE(ClampProbeStartsUnset(m, ClampProbe::CircleOuter));
}

}  // namespace
}  // namespace pelo
