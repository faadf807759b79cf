/*
 * Checks how a relief gets its zero point and its place in the work area: by numeric code, by
 * centring, by a picked cell, by a marker in a picture and by dragging. The first tests call the
 * code functions on boxes and headers held in memory. The fixture tests write a working relief
 * into a temporary folder, queue the mouse input, run one command and then mostly read the header
 * back from disk. Queuing comes before the command because the command takes its input from the
 * script while it runs. The last test compares the marker table with the picture itself.
 */
#include "relief/ui/relief_placement.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bitmap_library.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/ui/relief_point_pick.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

// The flag is the same in each box, so the cases differ in their bounds alone.
ReliefBox BoxOf(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
  ReliefBox b{};
  b.flag = 10;
  b.minX = minX;
  b.minY = minY;
  b.minZ = minZ;
  b.maxX = maxX;
  b.maxY = maxY;
  b.maxZ = maxZ;
  return b;
}

// Each axis adds its own part to the code. In x and y a minimum at zero adds 0, the middle 1 or 4,
// and the maximum 2 or 8. In z it runs the other way: the top at zero adds 0, the middle 16 and
// the bottom 32. An x minimum of 0.0005 still counts as zero, while 0.002 does not and turns the
// code from 0 into 128. In the last box only x matches, which leaves 2.
TEST(ReliefZeroPointCode, EachTestWithinATinyTolerance) {
  struct Case {
    ReliefBox box;
    int code;
  } cases[] = {
      {BoxOf(0.0005f, 0, -5, 10, 10, 0), 0},    {BoxOf(0.002f, 0.0f, -5, 10, 10, 0), 128},
      {BoxOf(-5, -3, -2, 5, 3, 2), 1 + 4 + 16}, {BoxOf(-10, -6, 0, 0, 0, 4), 2 + 8 + 32},
      {BoxOf(-10, 2, 1, 0, 9, 4), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ReliefZeroPointCode(c.box), c.code) << c.code;
}

TEST(ReliefZeroPointCode, CentreCodeCentresTheReliefInAllThreeAxes) {
  // 601 rows and 1001 columns at 0.1 mm span 60 mm by 100 mm, and raw 25500 at 0.001 mm is 25.5 mm
  // high. Code 21 therefore gives the negated halves -50, -30 and -12.75.
  ReliefHeader h = test::HeaderFor(601, 1001, 0.1f, 0.001f);
  h.rawMin = 0;
  h.rawMax = 25500;
  // A starting origin other than zero shows that the code replaces the old origin instead of
  // adding to it.
  h.xOrigin = 7;
  ApplyReliefZeroPointCode(h, 21);
  EXPECT_NEAR(h.xOrigin, -50, 1e-3);
  EXPECT_NEAR(h.yOrigin, -30, 1e-3);
  EXPECT_NEAR(h.zOrigin, -12.75, 1e-4);
  ApplyReliefZeroPointCode(h, 2 + 8 + 32);
  EXPECT_NEAR(h.xOrigin, -100, 1e-3);
  EXPECT_NEAR(h.yOrigin, -60, 1e-3);
  EXPECT_NEAR(h.zOrigin, 0, 1e-6);
}

TEST(ReliefZeroPointCode, MarkersAreFoundWithinThreePixels) {
  int x = 0, y = 0;
  ASSERT_TRUE(ReliefZeroPointMarker(21, x, y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 42);
  ASSERT_TRUE(ReliefZeroPointMarker(128 + 4, x, y));
  EXPECT_EQ(x, 88);
  EXPECT_EQ(y, 7);
  // The point (53, 39) is 3 pixels off the marker (50, 42) in both directions and still hits it.
  // At (54, 42) the distance in x is 4, and -1 reports that no marker was hit.
  EXPECT_EQ(ReliefZeroPointCodeAt(53, 39), 21);
  EXPECT_EQ(ReliefZeroPointCodeAt(54, 42), -1);
  EXPECT_EQ(ReliefZeroPointCodeAt(2, 52), 40);
}

// Members are built in the order they are declared, so screen_ must stay ahead of script_, which
// takes it as an argument.
class ReliefPlacementTest : public ::testing::Test {
 public:
  ReliefPlacementTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParImageAllocate();
    savedZ_ = HeightsWithZOrigin;
    savedArea_ = WorkArea;
    // ShowReliefNotice depends on this flag: at 0 it shows its message and sets the flag to 1, and
    // at 1 it stays quiet.
    HeightsWithZOrigin = 0;
    CursorType = 4;
    WorkTop = 51;
    ViewRect = {0, 0, 51, 847, 767};
  }
  ~ReliefPlacementTest() override {
    HeightsWithZOrigin = savedZ_;
    WorkArea = savedArea_;
    ParImageFree();
  }
  // Reads the file anew on each call, so the checks see what a command wrote to disk.
  ReliefHeader Header() {
    ReliefHeader h{};
    ReadReliefFileHeader(kWorkReliefName, h);
    return h;
  }

 protected:
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::InputScript script_;
  test::ServiceRecorder services_;
  std::uint8_t savedZ_;
  PathBounds2D savedArea_;
};

TEST_F(ReliefPlacementTest, CentreOnOriginMakesTheWorkAreaSymmetric) {
  test::Rows16 rows(21, std::vector<std::int16_t>(41, 3));
  // One cell of another height gives the relief a box; with equal heights throughout there would
  // be nothing to centre.
  rows[0][0] = 1000;
  test::WriteRelief(kWorkReliefName, rows, 1.0f);
  // Each corner has a field ahead of x and y, so {0, 300, 200} means x 300 and y 200. Centred on
  // the origin, the area runs from -150 to 150 and from -100 to 100.
  WorkArea = {{0, 0, 0}, {0, 300, 200}};
  ReliefCentreOnOrigin();
  EXPECT_FLOAT_EQ(WorkArea.min.x, -150);
  EXPECT_FLOAT_EQ(WorkArea.min.y, -100);
  EXPECT_FLOAT_EQ(WorkArea.max.x, 150);
  EXPECT_FLOAT_EQ(WorkArea.max.y, 100);
  // The new work area must reach the stored view settings as well as the global.
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  EXPECT_FLOAT_EQ(view.WorkArea.max.x, 150);
  const ReliefHeader h = Header();
  // 41 columns and 21 rows at 1 mm span 40 mm by 20 mm, so half of each, negated, becomes the
  // origin.
  EXPECT_FLOAT_EQ(h.xOrigin, -20);
  EXPECT_FLOAT_EQ(h.yOrigin, -10);
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[5][5], 3);

  // The work area now takes the bounds of the relief, x -20 to 20 and y -10 to 10.
  ReliefFitWorkArea();
  EXPECT_FLOAT_EQ(WorkArea.min.x, -20);
  EXPECT_FLOAT_EQ(WorkArea.max.y, 10);
}

TEST_F(ReliefPlacementTest, CentreOnWorkAreaMovesOnlyTheOrigins) {
  test::Rows16 rows(11, std::vector<std::int16_t>(21, 3));
  rows[0][0] = 1000;
  test::WriteRelief(kWorkReliefName, rows, 1.0f);
  WorkArea = {{0, 0, 0}, {0, 100, 50}};
  ReliefCentreOnWorkArea();
  const ReliefHeader h = Header();
  // The work area has its centre at (50, 25) and the relief measures 20 mm by 10 mm, so the
  // origins are 50 - 10 and 25 - 5.
  EXPECT_FLOAT_EQ(h.xOrigin, 40);
  EXPECT_FLOAT_EQ(h.yOrigin, 20);
  EXPECT_FLOAT_EQ(WorkArea.max.x, 100);

  // A flat relief has no box: nothing moves.
  test::WriteRelief(kWorkReliefName, test::Rows16(11, std::vector<std::int16_t>(21, 3)), 1.0f);
  ReliefCentreOnWorkArea();
  // Writing the relief again put its origin back to 0; a move would have made it 40 as before.
  EXPECT_FLOAT_EQ(Header().xOrigin, 0);
}

TEST_F(ReliefPlacementTest, NoticeShowsOnceAndStoresTheFlag) {
  ShowReliefNotice();
  // Both texts arrive as one message, joined by a line break.
  EXPECT_EQ(services_.messages, (std::vector<std::string>{"M2045\nM2331"}));
  EXPECT_EQ(HeightsWithZOrigin, 1);
  EXPECT_EQ(ParGetRecord<ParViewSettings>(kParViewSection).DepthWarning, 1);
  ShowReliefNotice();
  EXPECT_EQ(services_.messages.size(), 1u);
}

TEST_F(ReliefPlacementTest, PickedCellBecomesTheZeroPoint) {
  test::Rows16 rows(50, std::vector<std::int16_t>(20, 100));
  rows[5][10] = 700;
  test::WriteRelief(kWorkReliefName, rows, 0.1f, 0.001f);
  PathBounds2D window{};
  window.min.x = -1;
  window.min.y = -1;
  window.max.x = 3;
  window.max.y = 6;
  SetWorldWindow(window);
  // The header must be read before the click is placed, because the cell's screen position is
  // worked out from its origin and steps.
  ReliefHeader h = Header();
  std::int16_t sx, sy;
  WorldToScreen(ReliefCellX(h, 10), ReliefCellY(h, 5), sx, sy);
  script_.move(sx, sy).click(sx, sy);
  ASSERT_TRUE(ReliefZeroAtPickedPoint(h));
  // Column 10 lies 1 mm from the left edge. Rows count down from the top, so row 5 of 50 lies (49
  // - 5) * 0.1 = 4.4 mm above the lower edge. Raw 700 is 0.7 mm. The origins take these values
  // negated, which puts the picked cell at zero.
  EXPECT_NEAR(h.xOrigin, -1, 1e-5);
  EXPECT_NEAR(h.yOrigin, -4.4, 1e-5);
  EXPECT_NEAR(h.zOrigin, -0.7, 1e-5);
  EXPECT_NEAR(ReliefCellX(h, 10), 0, 1e-5);
  EXPECT_NEAR(ReliefCellY(h, 5), 0, 1e-5);
  EXPECT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefPlacementTest, ClickOnAMarkerOfThePictureSetsTheOrigins) {
  test::Rows16 rows(61, std::vector<std::int16_t>(101, 0));
  rows[0][0] = 25500;
  test::WriteRelief(kWorkReliefName, rows, 1.0f, 0.001f);
  CrossX = 400;
  CrossY = 300;
  // Top left corner of the picture on the screen, to which marker places are added. Its x hangs on
  // the right screen edge and its y on CrossY.
  const int px = ScreenMaxX - 133 + 16, py = 300 - 32 + 38;
  // (50, 42) is the marker of code 21, so the 100 by 60 by 25.5 mm relief ends up centred in all
  // three axes.
  script_.click(px + 50, py + 42);
  ReliefZeroPointDialog();
  const ReliefHeader h = Header();
  EXPECT_NEAR(h.xOrigin, -50, 1e-4);
  EXPECT_NEAR(h.yOrigin, -30, 1e-4);
  EXPECT_NEAR(h.zOrigin, -12.75, 1e-4);
  EXPECT_EQ(HeightsWithZOrigin, 1);
  EXPECT_EQ(script_.overruns, 0);

  // A right click changes nothing.
  script_.click(px + 2, py + 32, 4);
  ReliefZeroPointDialog();
  EXPECT_NEAR(Header().xOrigin, -50, 1e-4);
}

TEST_F(ReliefPlacementTest, DragMovesTheOriginsByTheDisplacement) {
  test::Rows16 rows(11, std::vector<std::int16_t>(21, 3));
  rows[0][0] = 1000;
  test::WriteRelief(kWorkReliefName, rows, 1.0f);
  PathBounds2D window{};
  window.min.x = -10;
  window.min.y = -10;
  window.max.x = 50;
  window.max.y = 40;
  SetWorldWindow(window);
  std::int16_t sx, sy;
  WorldToScreen(10, 5, sx, sy);
  float wx, wy;
  // Converting the rounded pixel back gives the world point that the click really stands for,
  // which can differ slightly from (10, 5). As the origins start at 0, they must end exactly
  // there.
  ScreenToWorld(sx, sy, wx, wy);
  script_.move(sx - 20, sy - 20).move(sx, sy).click(sx, sy);
  ReliefMoveByDrag();
  EXPECT_NEAR(Header().xOrigin, wx, 1e-4);
  EXPECT_NEAR(Header().yOrigin, wy, 1e-4);

  // Another button cancels the move.
  script_.move(sx - 20, sy - 20).click(sx - 20, sy - 20, 4);
  ReliefMoveByDrag();
  EXPECT_NEAR(Header().xOrigin, wx, 1e-4);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefPlacementTest, NoReliefShowsMessage42) {
  ReliefPlacementMenu();
  EXPECT_EQ(services_.errorNumbers, (std::vector<int>{42}));
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(ReliefPlacementPictures, EveryMarkerOfTheZeroPointPictureLiesOnItsPlace) {
  // The test needs this variable. The library name is appended with no separator, so one of the
  // two strings has to bring it.
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  for (const char* name :
       {"4PktMitte", "4PktMax", "4PktMin", "MinMaxLen", "RelHoehenLin", "LayBildMax",
        "LayGrafZentr", "LayRahmZentr", "LayVersch", "BEZUGPRAST"}) {
    HostBitmap* icon = LoadBitmapByName(name);
    EXPECT_NE(icon, nullptr) << name;
    delete icon;
  }
  HostBitmap* b = LoadBitmapByName("RELIEFNULLPUNKT");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 101);
  EXPECT_EQ(b->height, 85);
  auto at = [&](int x, int y) { return b->pixels[static_cast<std::size_t>(y) * b->width + x]; };
  // The marker in the middle serves as the colour sample for the others.
  const std::uint32_t marker = at(50, 42);
  int markers = 0;
  for (int code = 0; code <= 128; ++code) {
    int x = 0, y = 0;
    // Each axis takes two bits with the values 0 to 2, so a code with both bits set belongs to no
    // place.
    if ((code & 3) == 3 || (code & 12) == 12 || (code & 48) == 48) continue;
    // 2 + 8 + 32 = 42 is the highest sum of the three axes; beyond it only 128 has a marker.
    if (code > 42 && code != 128) continue;
    if (!ReliefZeroPointMarker(static_cast<std::uint8_t>(code), x, y)) continue;
    EXPECT_EQ(at(x, y), marker) << code;
    ++markers;
  }
  // Three places on each of three axes give 27 codes, and 128 is the 28th. The count also shows
  // that no valid code was passed over for want of a marker.
  EXPECT_EQ(markers, 28);
  // Between two markers the picture shows no marker colour.
  EXPECT_NE(at(50, 37), marker);
  delete b;
  FreeBitmapLibrary();
}

}  // namespace
}  // namespace pelo
