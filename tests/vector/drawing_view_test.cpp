/*
 * Drives the drawing view on a headless 1024 by 768 screen and judges it by pixels, by the fitted
 * world window in LastFitRect, by returned records or by files. The drawing code shares its state
 * through globals, so the fixture sets the view rectangle, sheet colour, work area and display
 * state before a test and puts much of it back afterwards. Most tests first call RedrawView, which
 * sets the window and the scale, then run one action and compare. Clicks are queued on the
 * script's clock before the call that takes them, because menus and panels read their input inside
 * that call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "dialogs/view_toolbar.h"
#include "host/color.h"
#include "platform/drawing.h"
#include "platform/event_log.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_fill.h"
#include "vector/layer_sets.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/tool_track.h"
#include "vector/ui/layer_dialog.h"
#include "vector/ui/view_menus.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

// The corners carry record types 1 and 5, the same pair that marks stored bounds at the head of an
// element file.
PathBounds2D Box(float x1, float y1, float x2, float y2) {
  return PathBounds2D{{1, x1, y1}, {5, x2, y2}};
}

// LastFitRect holds the window as asked for, not widened to the shape of the view, so a square box
// can be expected back unchanged. The unary plus passes a plain value instead of the record's
// field.
void ExpectWindow(const PathBounds2D& b, float x1, float y1, float x2, float y2) {
  EXPECT_NEAR(+b.min.x, x1, 1e-3);
  EXPECT_NEAR(+b.min.y, y1, 1e-3);
  EXPECT_NEAR(+b.max.x, x2, 1e-3);
  EXPECT_NEAR(+b.max.y, y2, 1e-3);
}

// Members are built in the order they are declared: the folder first, then the screen, which
// script_ needs in its constructor.
class DrawingViewTest : public ::testing::Test {
 public:
  DrawingViewTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    CursorType = 4;
    WorkTop = 51;
    // The 51 repeats WorkTop, so the two have to change together.
    ViewRect = {1, 0, 51, 860, 767};
    DrawToolbar();
    test::UseStandardPalette();
    // The old colour and work area are saved before they are overwritten, since these globals
    // outlive the test object.
    savedSheetColour_ = WorkAreaColor;
    WorkAreaColor = 511;
    savedWorkArea_ = WorkArea;
    WorkArea = Box(0, 0, 300, 200);
    ViewFitState = 1;
  }
  // Runs while the screen and folder still exist. CurrentLayer is not reset here, so a test that
  // changes it has to set it back to 0 itself.
  ~DrawingViewTest() override {
    WorkArea = savedWorkArea_;
    WorkAreaColor = savedSheetColour_;
    ViewFitState = 1;
    SelectionActive = false;
    ViewOptions = 0;
    DisplayType = 0;
    std::memset(LayerVisible, 0, sizeof LayerVisible);
    std::memset(LayerRecordCount, 0, sizeof LayerRecordCount);
  }
  ColorRef Pixel(int x, int y) { return screen_.pixel(x, y); }
  // The screen pixel of a world point.
  void Screen(float x, float y, int& sx, int& sy) {
    // WorldToScreen writes 16-bit values through its arguments, and an int cannot be bound there,
    // hence the two temporaries.
    std::int16_t a, b;
    WorldToScreen(x, y, a, b);
    sx = a;
    sy = b;
  }
  // The delay counts from the script's clock at the moment of queueing, so call this just before
  // the code that is to receive the click.
  void ClickLater(int x, int y, std::uint64_t after = 50) {
    script_.Click(script_.now() + after, x, y);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
  PathBounds2D savedWorkArea_{};
  ColorCode savedSheetColour_ = 0;
};

TEST_F(DrawingViewTest, KeepBackgroundDrawsOverTheScreenAndStoresTheType) {
  RedrawView("", WorkArea, 2);
  ViewportFull();
  // A marker in a colour of its own: it survives only if the background is not painted again.
  FillBoxRGB(400, 400, 410, 410, MakeRgb(1, 2, 3));
  // Fitting the world window clears the view; the redraw itself keeps it.
  RedrawDispatch("", 0x82, ViewDrawFlags());
  // 0x82 is type 2 plus bit 0x80. The bit asks for the background to be kept and is taken off
  // before the type is stored.
  EXPECT_EQ(DisplayType, 2);
  EXPECT_EQ(Pixel(405, 405), MakeRgb(1, 2, 3));
  RedrawDispatch("", 2, ViewDrawFlags());
  EXPECT_NE(Pixel(405, 405), MakeRgb(1, 2, 3));
}

// Lives at namespace scope so that the lambda put into the slot can count without capturing
// anything.
int idleClears = 0;

TEST_F(DrawingViewTest, DrawValueBitSevenLeavesTheMessageArea) {
  const MessageAreaSlots saved = MessageAreaServices;
  MessageAreaServices.clearIdle = [] { ++idleClears; };
  idleClears = 0;
  RedrawView("", WorkArea, 2);
  // 0x88 is 0x08 with bit 0x80 added. The count of 1 comes from the RedrawView before it, and 0x08
  // alone then brings it to 2.
  RedrawDispatch("", 2, 0x88);
  EXPECT_EQ(idleClears, 1);
  RedrawDispatch("", 2, 0x08);
  EXPECT_EQ(idleClears, 2);
  // The slots are global. The checks above are non-fatal, so this line is reached even when one of
  // them fails.
  MessageAreaServices = saved;
}

TEST_F(DrawingViewTest, TypesWithoutContentsDrawOnlyTheBackground) {
  LayerVisible[0] = 1;
  test::WritePathRecords(LayerFileName(0), {{11, 10, 30, 0}, {10, 290, 30, 0}});
  // The record count is kept apart from the file, so it is set by hand to match the two records
  // written.
  LayerRecordCount[0] = 2;
  RedrawView("", WorkArea, 2);
  int sx, sy;
  Screen(80, 30, sx, sy);
  const ColorRef line = Pixel(sx, sy);
  // Stops here if the line was not drawn at all, since the later checks that it is gone would then
  // prove nothing.
  ASSERT_EQ(line, test::Drawn(PenColorIndex(0)));
  for (int type : {6, 19, 127, 40}) {
    ViewportFull();
    // Covers the old picture with a marker colour, which tells a repainted background from a view
    // where nothing was drawn.
    FillBoxRGB(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom, MakeRgb(9, 9, 9));
    RedrawDispatch("", type, ViewDrawFlags());
    EXPECT_EQ(DisplayType, type);
    EXPECT_NE(Pixel(sx, sy), line) << type;
    if (type == 127)
      EXPECT_EQ(Pixel(sx, sy), MakeRgb(9, 9, 9)) << "127 draws no background";
    else
      EXPECT_NE(Pixel(sx, sy), MakeRgb(9, 9, 9)) << type;
  }
}

TEST_F(DrawingViewTest, ZoomOutTriplesTheWindowAroundItsCentre) {
  RedrawView("", Box(0, 0, 10, 10), 2);
  // The window is 10 wide around 5, so tripled it reaches from 5 - 15 = -10 to 5 + 15 = 20.
  ZoomOut("", 2);
  ExpectWindow(LastFitRect, -10, -10, 20, 20);
}

TEST_F(DrawingViewTest, CurrentViewAfterAThreeDViewFitsTheWorkArea) {
  RedrawView("", Box(10, 10, 20, 20), 2);
  // In state 2 the window of 10 to 20 is not reused: the work area is fitted and the state goes
  // back to 1. The second call then starts from state 1 and keeps that window.
  ViewFitState = 2;
  RedrawCurrentView("", 2);
  ExpectWindow(LastFitRect, 0, 0, 300, 200);
  EXPECT_EQ(ViewFitState, 1);
  RedrawCurrentView("", 2);
  ExpectWindow(LastFitRect, 0, 0, 300, 200);
}

TEST_F(DrawingViewTest, PanningStopsAtTheWorkAreaEdge) {
  // The right edge, 350, is already past the work area's 300, so the step is refused and the
  // window stays.
  RedrawView("", Box(250, 50, 350, 150), 2);
  EXPECT_FALSE(PanView("", 2, 1, 0));
  ExpectWindow(LastFitRect, 250, 50, 350, 150);
  // Here the right edge is 280, still inside, so the step is taken. It is 0.7 of the width, 180 +
  // 70 = 250, and may itself end beyond the work area.
  RedrawView("", Box(180, 50, 280, 150), 2);
  EXPECT_TRUE(PanView("", 2, 1, 0));
  ExpectWindow(LastFitRect, 250, 50, 350, 150);
}

TEST_F(DrawingViewTest, ExtentsWithoutAnythingToShow) {
  // Layer 0 is visible but has no records. Type 0 then falls back to the work area, while type 13
  // leaves the window alone.
  LayerVisible[0] = 1;
  RedrawView("", Box(10, 10, 20, 20), 0);
  ZoomToDisplayExtents("", 0);
  ExpectWindow(LastFitRect, 0, 0, 300, 200);
  RedrawView("", Box(10, 10, 20, 20), 13);
  ZoomToDisplayExtents("", 13);
  ExpectWindow(LastFitRect, 10, 10, 20, 20);
}

TEST_F(DrawingViewTest, ScriptedClicksChooseEachZoomPreset) {
  struct Case {
    int entry;
    float x1, y1, x2, y2;
  };
  // Presets scale the work area about its centre (150, 100), whatever window was shown. Entry 3 is
  // 10%: 300 / 0.1 = 3000 wide, so x runs from -1350 to 1650. Entry 6 is 75% and uses a rounded
  // factor of 1.3332, giving 399.96 rather than 400. Entry 1 is the whole work area.
  const std::vector<Case> cases = {{3, -1350, -900, 1650, 1100},
                                   {6, -49.98f, -33.32f, 349.98f, 233.32f},
                                   {9, 120, 80, 180, 120},
                                   {1, 0, 0, 300, 200}};
  for (const Case& c : cases) {
    RedrawView("", Box(10, 10, 20, 20), 2);
    // Rebuilds the list that the menu will open, only to learn where its entries lie. Position,
    // captions and layout arguments must agree with ZoomPresetMenu, or the click lands on another
    // entry.
    SelectionList probe;
    InitSelectionList(probe);
    probe.x = ButtonBarRects.view[4].x1;
    probe.y = ButtonBarRects.view[4].y2;
    probe.captions[0] = GetMessageText(2302, 40);
    probe.captions[1] = GetMessageText(2303, 40);
    const char* presets[7] = {"10%", "25%", "50%", "75%", "100%", "250%", "500%"};
    for (int i = 0; i < 7; ++i) probe.captions[2 + i] = presets[i];
    SelectionListLayout layout = LayOutSelectionList(probe, 21, 2, 0);
    PlaceSelectionListAreas(probe, layout);
    const ClickArea& a = layout.entryAreas[c.entry - 1];
    ClickLater((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, 300);
    ZoomPresetMenu("", 2, 0);
    ExpectWindow(LastFitRect, c.x1, c.y1, c.x2, c.y2);
    // Takes the button release, so that the next round does not begin with the button still down.
    WaitMouseUp();
  }
}

TEST_F(DrawingViewTest, ScriptedClicksDriveTheNavigator) {
  // These offsets repeat the navigator's own layout at the right edge of a 1024 pixel screen, and
  // must follow it if it moves.
  const int c = 1023 - 136;
  // Cells are 40 pixels apart, three to a row: index 5 is column 2, row 1, at (987, 174).
  auto grid = [&](int i) { return std::pair<int, int>{c + 20 + 40 * (i % 3), 134 + 40 * (i / 3)}; };
  RedrawView("", Box(100, 50, 200, 150), 2);
  // Right, then "NORM", then closed with the right button.
  auto [rx, ry] = grid(5);
  ClickLater(rx, ry);
  EXPECT_TRUE(RunViewNavigatorOnce("", 2));
  // One step right is again 0.7 of the width, from 100 to 170.
  ExpectWindow(LastFitRect, 170, 50, 270, 150);
  WaitMouseUp();
  ClickLater(c + 60, 254 + 40 * 3);
  EXPECT_TRUE(RunViewNavigatorOnce("", 2));
  ExpectWindow(LastFitRect, 0, 0, 300, 200);
  WaitMouseUp();
  // "ZOOM -" and then closed.
  ClickLater(c + 60, 254 + 40);
  EXPECT_TRUE(RunViewNavigatorOnce("", 2));
  // The 300 by 200 window is tripled about (150, 100) to 900 by 600.
  ExpectWindow(LastFitRect, -300, -200, 600, 400);
  WaitMouseUp();
  script_.RightClick(script_.now() + 50, 500, 500);
  // True means that the navigator stays open, false that the right button closed it.
  EXPECT_FALSE(RunViewNavigatorOnce("", 2));
}

TEST_F(DrawingViewTest, LayersWithDirectionMarksAndTheFilledCurrentLayer) {
  std::uint8_t s0[152];
  ParGet(0, s0, sizeof s0);
  // The settings block is not restored by the fixture, so the old byte is kept and written back at
  // the end.
  const std::uint8_t keep = s0[100];
  s0[100] |= 0x10;
  ParPut(0, s0, sizeof s0);
  ViewOptions = 0x20;
  LayerVisible[0] = LayerVisible[1] = 1;
  CurrentLayer = 1;
  test::WritePathRecords(LayerFileName(0), {{11, 20, 20, 0}, {10, 120, 20, 0}});
  test::WritePathRecords(
      LayerFileName(1),
      {{11, 150, 50, 0}, {10, 250, 50, 0}, {10, 250, 150, 0}, {10, 150, 150, 0}, {10, 150, 50, 0}});
  LayerRecordCount[0] = 2;
  LayerRecordCount[1] = 5;
  RedrawView("", WorkArea, 2);
  int sx, sy;
  // The middle of the square, far from its outline, so the layer's colour can only come from the
  // fill.
  Screen(200, 100, sx, sy);
  EXPECT_EQ(Pixel(sx, sy), test::Drawn(PenColorIndex(1))) << "the square is filled";
  Screen(70, 20, sx, sy);
  EXPECT_EQ(Pixel(sx, sy), test::Drawn(PenColorIndex(0))) << "the other layer's line";
  // An arrowhead of colour 13 just before the square's second corner.
  int ax, ay;
  // The side runs up to (250, 150), and the point looked at is (248.75, 147.5), a little short of
  // that corner.
  Screen(250 - 2 * (200.0f / 160.0f) * 0.5f, 150 - 2 * (200.0f / 160.0f), ax, ay);
  bool arrow = false;
  // A square of 7 by 7 pixels allows for rounding in where the arrowhead falls.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) arrow |= Pixel(ax + dx, ay + dy) == test::Drawn(13);
  EXPECT_TRUE(arrow);
  CurrentLayer = 0;
  s0[100] = keep;
  ParPut(0, s0, sizeof s0);
}

TEST_F(DrawingViewTest, FastFillPaintsWhatThePlainScanPaints) {
  const std::vector<std::vector<PathRecord>> layers = {
      {{11, 10, 10, 0}, {10, 100, 10, 0}, {10, 55, 90, 0}, {10, 10, 10, 0}},
      // Two nested squares (a hole) and a star whose vertices share rows.
      {{11, 20, 20, 0},
       {10, 180, 20, 0},
       {10, 180, 180, 0},
       {10, 20, 180, 0},
       {10, 20, 20, 0},
       {11, 60, 60, 0},
       {10, 140, 60, 0},
       {10, 140, 140, 0},
       {10, 60, 140, 0},
       {10, 60, 60, 0}},
      {{11, 150, 10, 0},
       {10, 190, 120, 0},
       {10, 110, 50, 0},
       {10, 200, 50, 0},
       {10, 120, 120, 0},
       {10, 150, 10, 0}}};
  for (std::size_t k = 0; k < layers.size(); ++k) {
    // Type 19 draws the background without the layers, so both fills start from the same blank
    // sheet.
    RedrawView("", Box(0, 0, 210, 200), 19);
    // 1 / ScaleY is the height of one pixel in world units. RedrawView sets the scale, so it has
    // to run first. The last argument selects the plain scan that serves as the reference.
    ScanFillRecords(layers[k], 4, 1.0 / ScaleY, true);
    const std::vector<ColorRef> plain = script_.Snapshot();
    RedrawView("", Box(0, 0, 210, 200), 19);
    ScanFillRecords(layers[k], 4, 1.0 / ScaleY, false);
    EXPECT_EQ(test::DiffCount(script_.Snapshot(), plain), 0) << "layer " << k;
    int filled = 0;
    for (ColorRef p : plain) filled += p == test::Drawn(4);
    // Two empty pictures would also be equal, so a minimum of filled pixels is asked for.
    EXPECT_GT(filled, 100) << "layer " << k;
  }
}

TEST_F(DrawingViewTest, ContoursCloseOnlyWithinATolerance) {
  // The first contour ends 0.0005 from its start and counts as closed; the second misses by 0.002
  // and stays open.
  test::WritePathRecords("F.TMP", {{11, 0, 0, 0},
                                   {10, 10, 0, 0},
                                   {10, 10, 10, 0},
                                   {10, 0.0005f, 0, 0},
                                   {11, 20, 0, 0},
                                   {10, 30, 0, 0},
                                   {10, 30, 10, 0},
                                   {10, 20.002f, 0, 0}});
  std::vector<PathRecord> fill;
  int error = -1;
  CollectLayerContours(error, "F.TMP", fill, 3);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(fill.size(), 5u) << "the open contour is outlined, not filled";
  EXPECT_EQ(fill.back().type, kPathDraw);
  EXPECT_EQ(+fill.back().x, 0.0f);
  // The last point lies exactly on the start, so the small gap does not remain in the fill.
  EXPECT_EQ(+fill.back().y, 0.0f);
}

TEST_F(DrawingViewTest, DiscsHaveTheirPointCounts) {
  for (auto [r, n] :
       std::vector<std::pair<int, std::size_t>>{{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 24}, {9, 24}})
    EXPECT_EQ(DiscPoints(0, 0, r).size(), n) << r;
  // The radius is capped: 1500 gives a first point at 1000.
  const auto big = DiscPoints(0, 0, 1500);
  EXPECT_EQ(+big[0].x, 1000);
}

TEST_F(DrawingViewTest, TrackDrawsNothingForOneRecordAndTakesPenColours) {
  RedrawView("", Box(0, 0, 100, 100), 19);
  const std::vector<ColorRef> before = script_.Snapshot();
  PathList list;
  // A single point makes no segment, so not one pixel may change.
  PathRecord one{10, 50, 50, 0};
  list.records = &one;
  list.count = list.capacity = 1;
  DrawToolTrackList(list, 0, kRopCopyPen, DefaultTrackTool(), 2);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), before), 0);

  // A pen record changes the colour only for a whole number that is not negative. With 50.5 and
  // -0.1 the line keeps colour 2, the last argument of the call.
  for (auto [penX, changes] :
       std::vector<std::pair<float, bool>>{{50, true}, {50.5f, false}, {-0.1f, false}}) {
    RedrawView("", Box(0, 0, 100, 100), 19);
    std::vector<PathRecord> recs = {{11, 10, 50, 0}, {128, penX, 0, 0}, {10, 90, 50, 0}};
    list.records = recs.data();
    list.count = list.capacity = 3;
    DrawToolTrackList(list, 1, kRopCopyPen, DefaultTrackTool(), 2);
    int sx, sy;
    Screen(50, 50, sx, sy);
    EXPECT_EQ(Pixel(sx, sy) == test::Drawn(PenColorIndex(50)), changes) << penX;
    if (!changes) {
      EXPECT_EQ(Pixel(sx, sy), test::Drawn(2)) << penX;
    }
  }
}

TEST_F(DrawingViewTest, ChoosingTheSameLayerAgainOnlyLogsIt) {
  test::writeFileBytes(kEventLogName, "");
  CurrentLayer = 4;
  test::WritePathRecords(LayerFileName(4), {{10, 1, 1, 0}});
  // The count disagrees with the single record in the file on purpose: a recount would turn the 7
  // into 1.
  LayerRecordCount[4] = 7;
  // A click on layer 4's own cell of the layer panel.
  const LayerPanelLayout panel = LayOutLayerPanel(0);
  script_.Click(script_.now() + 100, panel.cells[4].x1 + 10, panel.cells[4].y1 + 10);
  ChooseActiveLayer(false);
  EXPECT_EQ(CurrentLayer, 4);
  EXPECT_EQ(LayerRecordCount[4], 7) << "nothing flushed, nothing counted";
  EXPECT_NE(test::readFileBytes(kEventLogName).find("AktLayer# 4"), std::string::npos);
  CurrentLayer = 0;
}

TEST_F(DrawingViewTest, DenseContoursGetEndMarksButNoArrowheads) {
  RedrawView("", WorkArea, 19);
  // Both pictures are taken on a bare background, so a difference between them comes from the
  // marks.
  const std::vector<ColorRef> before = script_.Snapshot();
  // Segments of about 3 pixels.
  const float step = 3.0f / ScaleX;
  test::WritePathRecords(
      "A.TMP", {{11, 100, 100, 0}, {10, 100 + step, 100, 0}, {10, 100 + 2 * step, 100, 0}});
  DrawDirectionMarks("A.TMP");
  int marked = 0, sx, sy;
  Screen(100, 100, sx, sy);
  for (ColorRef p : script_.Snapshot()) marked += p == test::Drawn(13);
  EXPECT_GT(marked, 0);
  // Nothing of colour 13 away from the two end points: no arrowhead between.
  const auto now = script_.Snapshot();
  int far = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 1024 + x;
      // The two segments end about 6 pixels right of the start. Only columns are compared, with 8
      // pixels allowed around either end point.
      if (now[i] != before[i] && (std::abs(x - sx) > 8 && std::abs(x - (sx + 6)) > 8)) ++far;
    }
  EXPECT_EQ(far, 0);
  // Long segments do get arrowheads.
  test::WritePathRecords("A.TMP", {{11, 100, 100, 0}, {10, 200, 100, 0}});
  RedrawView("", WorkArea, 19);
  const std::vector<ColorRef> plain = script_.Snapshot();
  DrawDirectionMarks("A.TMP");
  Screen(200, 100, sx, sy);
  int nearEnd = 0;
  const auto marks = script_.Snapshot();
  // Looks 3 to 12 pixels left of the end point, which leaves out the mark on the point itself.
  for (int y = sy - 10; y <= sy + 10; ++y)
    for (int x = sx - 12; x <= sx - 3; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 1024 + x;
      nearEnd += marks[i] != plain[i];
    }
  EXPECT_GT(nearEnd, 0) << "the arrowhead before the end point";
}

TEST_F(DrawingViewTest, WorkFileResetByGroups) {
  test::WritePathRecords(LayerFileName(0), {{10, 1, 1, 0}});
  test::writeFileBytes("ROTEST.TMR", "x");
  const std::string before = test::readFileBytes(LayerFileName(0));
  // With the settings file removed, its return would show that a group value of 0 had saved
  // something.
  std::filesystem::remove("PELO.PAR");
  DeleteWorkTempFiles(0);
  EXPECT_EQ(test::readFileBytes(LayerFileName(0)), before);
  EXPECT_FALSE(std::filesystem::exists("PELO.PAR")) << "nothing saved";
  // 0x802 joins the groups 0x800 and 0x002. Layer 0 is emptied but its file stays, while
  // ROTEST.TMR is deleted.
  DeleteWorkTempFiles(0x802);
  EXPECT_TRUE(test::readFileBytes(LayerFileName(0)).empty());
  EXPECT_FALSE(std::filesystem::exists("ROTEST.TMR"));
  // file_size throws for a missing file, so this also checks that the file exists.
  EXPECT_EQ(std::filesystem::file_size("RELAR0.TMR"), 0u);
}

}  // namespace
}  // namespace pelo
