// The relief cutting commands driven by scripted clicks in the headless
// host: the limits menu, the border panel, the height picker, the excerpt
// dialog, the height zero and the rectangle interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/module_init.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_excerpt_settings.h"
#include "relief/relief_interpolate.h"
#include "relief/relief_io.h"
#include "relief/ui/relief_excerpt_dialog.h"
#include "relief/ui/relief_interpolate_command.h"
#include "relief/ui/relief_limits_menu.h"
#include "relief/ui/relief_point_pick.h"
#include "relief/ui/relief_zzero_menu.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Rows16;

std::vector<std::string> LoggedTexts;

// Heights 10 * column + row.
Rows16 Ramp(int rows, int columns) {
  Rows16 r(rows, std::vector<std::int16_t>(columns));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) r[y][x] = static_cast<std::int16_t>(10 * x + y);
  return r;
}

// A relief of 1 mm cells, about 21 pixels a cell on the screen.
class ReliefLimitsDialogs : public ::testing::Test {
 protected:
  ReliefLimitsDialogs() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    savedZ_ = HeightsWithZOrigin;
    savedMax_ = PaletteMaxIndex;
    savedView_ = ViewRect;
    savedTop_ = WorkTop;
    savedCursor_ = CursorType;
    savedCrossX_ = CrossX;
    savedCrossY_ = CrossY;
    savedExcerpt_ = ParGetRecord<ParReliefExcerpt>(kParReliefExcerptSection);
    HeightsWithZOrigin = 0;
    PaletteMaxIndex = 245;
    CursorType = 4;
    WorkTop = 51;
    ViewRect = {0, 0, 51, 847, 767};
    PathBounds2D window{};
    window.min.x = -5;
    window.min.y = -5;
    window.max.x = 35;
    window.max.y = 25;
    SetWorldWindow(window);
    CrossX = 300;
    CrossY = 300;
    ErrorState = 0;
    LoggedTexts.clear();
    ReliefServices.logLine = [](int, const std::string& text) { LoggedTexts.push_back(text); };
  }
  ~ReliefLimitsDialogs() override {
    HeightsWithZOrigin = savedZ_;
    PaletteMaxIndex = savedMax_;
    ViewRect = savedView_;
    WorkTop = savedTop_;
    CursorType = savedCursor_;
    CrossX = savedCrossX_;
    CrossY = savedCrossY_;
    ParPutRecord(kParReliefExcerptSection, savedExcerpt_);
    ErrorState = 0;
  }
  static ReliefHeader Header(const std::string& name = kWorkReliefName) {
    ReliefHeader h{};
    ReadReliefFileHeader(name, h);
    return h;
  }
  static int Sx(float x) {
    std::int16_t sx, sy;
    WorldToScreen(x, 0, sx, sy);
    return sx;
  }
  static int Sy(float y) {
    std::int16_t sx, sy;
    WorldToScreen(0, y, sx, sy);
    return sy;
  }
  // The screen centre of entry n of a list as it will be laid out.
  static void EntryPoint(SelectionList list, int n, int& x, int& y) {
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    x = (a.x1 + a.x2) / 2;
    y = (a.y1 + a.y2) / 2;
  }
  void ClickEntry(const SelectionList& list, int n) {
    int x = 0, y = 0;
    EntryPoint(list, n, x, y);
    script_.click(x, y);
  }
  void ClickLimitsEntry(int n) {
    SelectionList list;
    SelectionSideTexts texts;
    BuildReliefLimitsList(list, texts);
    ClickEntry(list, n);
  }
  // A rectangle dragged by two clicks at world points.
  void ClickRectangle(float x0, float y0, float x1, float y1) {
    script_.click(Sx(x0), Sy(y0)).click(Sx(x1), Sy(y1));
  }
  // The grid window of the rectangle the clicks give.
  static ReliefRasterWindow WindowOf(float x0, float y0, float x1, float y1) {
    // The bounds are a packed record: the world points go through locals.
    float ax = 0, ay = 0, bx = 0, by = 0;
    ScreenToWorld(Sx(x0), Sy(y0), ax, ay);
    ScreenToWorld(Sx(x1), Sy(y1), bx, by);
    PathBounds2D box{{0, ax, ay}, {0, bx, by}};
    ReliefRasterWindow w;
    GetWorkReliefWindow(box, w);
    return w;
  }

  // The view redraws the relief through the relief module's hooks.
  void DrawReliefInTheView() {
    keepHooks_ = ReliefViewHooks;
    keepOptions_ = ViewOptions;
    keepArea_ = WorkArea;
    hooksSet_ = true;
    InitReliefModule();
    ViewOptions |= 0x02;
    WorkArea = {{0, -5, -5}, {0, 35, 25}};
  }
  void TearDown() override {
    if (!hooksSet_) return;
    ReliefViewHooks = keepHooks_;
    ViewOptions = keepOptions_;
    WorkArea = keepArea_;
    ParRegisterDefaults(kParReliefDisplaySection, nullptr);
    ParRegisterDefaults(kParUserPaletteSection, nullptr);
  }
  // Whether the view shows a relief cell at a world point: it differs from
  // the view's background far outside every relief.
  bool ShowsReliefAt(float x, float y) const {
    return screen_.pixel(Sx(x), Sy(y)) != screen_.pixel(Sx(-4), Sy(-4));
  }

  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
  test::HeadlessScreen screen_;
  test::InputScript script_;
  ReliefViewHookSlots keepHooks_{};
  std::uint8_t keepOptions_ = 0;
  PathBounds2D keepArea_{};
  bool hooksSet_ = false;
  std::uint8_t savedZ_ = 0;
  int savedMax_ = 0;
  ScreenRect savedView_{};
  std::int16_t savedTop_ = 0, savedCrossX_ = 0, savedCrossY_ = 0;
  std::uint8_t savedCursor_ = 0;
  ParReliefExcerpt savedExcerpt_{};
};

TEST_F(ReliefLimitsDialogs, LimitsMenuCropsToTheDraggedRectangleAndLogsIt) {
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
  const std::string before = test::readFileBytes(kWorkReliefName);
  const ReliefRasterWindow w = WindowOf(5.2f, 4.2f, 15.2f, 12.2f);
  ClickLimitsEntry(1);
  ClickRectangle(5.2f, 4.2f, 15.2f, 12.2f);
  DrawReliefInTheView();
  ReliefLimitsMenu(0);
  EXPECT_EQ(script_.overruns, 0);
  const ReliefHeader h = Header();
  EXPECT_EQ(h.columns, w.right - w.left);
  EXPECT_EQ(h.rows, w.bottom - w.top);
  EXPECT_FLOAT_EQ(h.xOrigin, static_cast<float>(w.left));
  EXPECT_EQ(h.rawMin, 0);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  ASSERT_EQ(LoggedTexts.size(), 1u);
  EXPECT_EQ(LoggedTexts[0].substr(LoggedTexts[0].size() - 10), " Auszug XY");
  EXPECT_TRUE(ShowsReliefAt(10, 8)) << "the cropped relief is shown";
  EXPECT_FALSE(ShowsReliefAt(2, 2)) << "what was cropped away is gone";
}

TEST_F(ReliefLimitsDialogs, LimitsMenuClosedOrWithoutReliefDoesNothing) {
  ReliefLimitsMenu(0);
  EXPECT_EQ(services_.errorNumbers, (std::vector<int>{42}));
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
  const std::string before = test::readFileBytes(kWorkReliefName);
  script_.click(300, 300, 4);
  ReliefLimitsMenu(0);
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(test::readFileBytes(kWorkReliefName), before);
  EXPECT_TRUE(LoggedTexts.empty());
}

TEST_F(ReliefLimitsDialogs, BorderPanelAddsTheTypedWidth) {
  test::WriteRelief(kWorkReliefName, Ramp(10, 10), 1.0f);
  ClickLimitsEntry(2);
  // Width 2 mm, then OK (the panel's OK button left of its cancel button).
  script_.text("2").keys({test::kEnter}).click(448 - 36, 160 + 14);
  DrawReliefInTheView();
  ReliefLimitsMenu(0);
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(Header().columns, 14);
  EXPECT_EQ(Header().rows, 14);
  ASSERT_EQ(LoggedTexts.size(), 1u);
  EXPECT_NE(LoggedTexts[0].find(" Rand addieren"), std::string::npos);
  EXPECT_TRUE(ShowsReliefAt(-1.5f, 5)) << "the border is shown";
}

TEST_F(ReliefLimitsDialogs, BorderPanelCancelledLeavesTheRelief) {
  test::WriteRelief(kWorkReliefName, Ramp(10, 10), 1.0f);
  const std::string before = test::readFileBytes(kWorkReliefName);
  script_.text("2").keys({test::kEnter}).click(448 - 14, 160 + 14);
  ReliefAddBorderDialog();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(test::readFileBytes(kWorkReliefName), before);
}

TEST_F(ReliefLimitsDialogs, UpperLimitPickedOnTheReliefCutsTheHeights) {
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
  const ReliefHeader h = Header();
  ClickLimitsEntry(3);
  // Pick the cell of column 10, row 5 (raw 105): the picker starts at 106.
  script_.click(Sx(ReliefCellX(h, 10)), Sy(ReliefCellY(h, 5)));
  // OK of the picker panel at the right screen edge.
  script_.click(1023 - 36, 80 + 14);
  ReliefLimitsMenu(0);
  EXPECT_EQ(script_.overruns, 0);
  const ReliefHeader cut = Header();
  EXPECT_EQ(cut.rawMax, 106);
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[19][29], 106);
  ASSERT_EQ(LoggedTexts.size(), 1u);
  EXPECT_NE(LoggedTexts[0].find(" Grenze Oben"), std::string::npos);
}

TEST_F(ReliefLimitsDialogs, LowerLimitWorksThroughTheBackup) {
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
  const std::string before = test::readFileBytes(kWorkReliefName);
  const ReliefHeader h = Header();
  ClickLimitsEntry(4);
  script_.click(Sx(ReliefCellX(h, 10)), Sy(ReliefCellY(h, 5)));
  script_.click(1023 - 36, 80 + 14);
  ReliefLimitsMenu(0);
  EXPECT_EQ(script_.overruns, 0);
  // Everything up to 106 becomes the new floor; the range above it stays.
  const ReliefHeader cut = Header();
  EXPECT_EQ(cut.rawMax, 309 - 106);
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[0][0], 0);
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[19][29], 309 - 106);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  ASSERT_EQ(LoggedTexts.size(), 1u);
  EXPECT_NE(LoggedTexts[0].find(" Grenze Unten"), std::string::npos);
}

// The excerpt session that the command builds from the clicked rectangle.
class ReliefExcerptDialogs : public ReliefLimitsDialogs {
 protected:
  void SetUp() override {
    test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
    before_ = test::readFileBytes(kWorkReliefName);
    ParPutRecord(kParReliefExcerptSection, ParReliefExcerpt{});
    ScreenToWorld(Sx(5.2f), Sy(4.2f), x0_, y0_);
    ScreenToWorld(Sx(15.2f), Sy(12.2f), x1_, y1_);
    session_.rect = {x0_, y0_, x1_, y1_};
    session_.header = Header();
    ClickRectangle(5.2f, 4.2f, 15.2f, 12.2f);
  }
  void ClickExcerptEntry(int n) {
    SelectionList list;
    BuildReliefExcerptList(session_, list);
    ClickEntry(list, n);
  }
  std::string before_;
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  ReliefExcerptSession session_;
};

TEST_F(ReliefExcerptDialogs, TheExcerptBecomesTheWorkingReliefWithItsOriginsKept) {
  const ReliefRasterWindow w = WindowOf(5.2f, 4.2f, 15.2f, 12.2f);
  ClickExcerptEntry(10);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  const ReliefHeader h = Header();
  EXPECT_EQ(h.columns, w.right - w.left);
  EXPECT_EQ(h.rows, w.bottom - w.top);
  EXPECT_FLOAT_EQ(h.xOrigin, 0);
  EXPECT_FLOAT_EQ(h.yOrigin, 0);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before_);
}

TEST_F(ReliefExcerptDialogs, SavingUnderANewNameLeavesTheWorkingReliefAsItWas) {
  ClickExcerptEntry(8);  // unit mode 1, stored with the result
  session_.settings.UnitMode = 1;
  ClickExcerptEntry(9);
  // The choice after the crop is closed without saving.
  script_.click(500, 500, 4);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(test::readFileBytes(kWorkReliefName), before_);
  EXPECT_EQ(ParGetRecord<ParReliefExcerpt>(kParReliefExcerptSection).UnitMode, 1);
  EXPECT_FALSE(ReliefFileExists("RELAR0.BAK")) << "the whole relief came back";
}

TEST_F(ReliefExcerptDialogs, CancelledStepperRestoresTheRectangle) {
  const ReliefRasterWindow w = WindowOf(5.2f, 4.2f, 15.2f, 12.2f);
  ClickExcerptEntry(2);
  // The width's stepper: one step up, then its cancel button.
  const int x1 = ScreenMaxX - 174, x2 = x1 + 172;
  const int y1 = 16 * 6 + SidePanelRect.top + 36, r = (y1 + 45) / 16;
  script_.click(x2 - 18, 16 * r + 8).click(x2 - 14, y1 + 15);
  ClickExcerptEntry(10);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(Header().columns, w.right - w.left);
}

TEST_F(ReliefExcerptDialogs, StepperWidensTheRectangleAboutItsCentre) {
  const ReliefRasterWindow w = WindowOf(5.2f, 4.2f, 15.2f, 12.2f);
  ClickExcerptEntry(2);
  // One step of 2 mm up, then the stepper's OK button.
  const int x1 = ScreenMaxX - 174, x2 = x1 + 172;
  const int y1 = 16 * 6 + SidePanelRect.top + 36, r = (y1 + 45) / 16;
  script_.click(x2 - 18, 16 * r + 8).click(x2 - 36, y1 + 15);
  session_.rect.x0 -= 1;
  session_.rect.x1 += 1;
  ClickExcerptEntry(10);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(Header().columns, w.right - w.left + 2);
}

TEST_F(ReliefExcerptDialogs, TheEllipseKeepsItsInsideAndMarksTheCorners) {
  ClickExcerptEntry(1);
  session_.settings.Shape = 1;
  ClickExcerptEntry(10);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  const Rows16 cut = test::ReadRows(kWorkReliefName);
  ASSERT_GT(cut.size(), 4u);
  const std::size_t mid = cut.size() / 2, cols = cut[0].size();
  EXPECT_EQ(cut[0][0], -1);
  EXPECT_EQ(cut.back()[cols - 1], -1);
  EXPECT_GE(cut[mid][cols / 2], 0);
  EXPECT_EQ(Header().rawMin, -1);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before_);
}

TEST_F(ReliefLimitsDialogs, ContourCropStoppedByEscPutsTheReliefBack) {
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f);
  const std::string before = test::readFileBytes(kWorkReliefName);
  const std::vector<PathRecord> square = {{11, 5.5f, 5.5f, 0},
                                          {10, 12.5f, 5.5f, 0},
                                          {10, 12.5f, 12.5f, 0},
                                          {10, 5.5f, 12.5f, 0},
                                          {10, 5.5f, 5.5f, 0}};
  test::writeFileBytes("VekAR1.TMP", std::string(reinterpret_cast<const char*>(square.data()),
                                                 square.size() * sizeof(PathRecord)));
  test::ServiceRecorder::escAfterCalls = 0;
  ReliefExcerptByPaths(false);
  EXPECT_EQ(OperationState, 1);
  EXPECT_EQ(test::readFileBytes(kWorkReliefName), before);
}

TEST_F(ReliefExcerptDialogs, CancelledDialogChangesNothing) {
  script_.click(500, 500, 4);
  ReliefExcerptCommand();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(test::readFileBytes(kWorkReliefName), before_);
  EXPECT_FALSE(ReliefFileExists("RELAR0.BAK"));
}

TEST_F(ReliefLimitsDialogs, HeightZeroAtTheHighestPointAndAtAPickedHeight) {
  test::WriteRelief(kWorkReliefName, {{0, 25500}, {100, 200}}, 1.0f, 0.001f);
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefZZeroList(list, texts);
  ClickEntry(list, 1);
  ReliefZZeroMenu();
  EXPECT_FLOAT_EQ(Header().zOrigin, -25.5f);

  // The point of raw 100 (-25.4 mm) gets 2 mm: the zero moves by 27.4 mm.
  test::WriteRelief(kWorkReliefName, Ramp(20, 30), 1.0f, 0.01f);
  const ReliefHeader h = Header();
  CrossX = 300;
  CrossY = 300;
  ClickEntry(list, 3);
  script_.click(Sx(ReliefCellX(h, 10)), Sy(ReliefCellY(h, 0)));
  script_.text("2").keys({test::kEnter});
  ReliefZZeroMenu();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_NEAR(Header().zOrigin, 2 - 1.0f, 1e-5);
  EXPECT_EQ(test::ReadRows(kWorkReliefName), Ramp(20, 30));
}

TEST_F(ReliefLimitsDialogs, InterpolationRampsTheDraggedRectangleAndPaintsIt) {
  Rows16 rows = Ramp(20, 30);
  for (auto& r : rows) r[12] = 900;  // a ridge across the rectangle
  test::WriteRelief(kWorkReliefName, rows, 1.0f);
  test::WriteRelief("EXP.TMR", rows, 1.0f);
  const ReliefRasterWindow w = WindowOf(8.2f, 2.2f, 16.2f, 17.2f);
  ASSERT_TRUE(ReliefInterpolateWindow("EXP.TMR", w.left, w.top, w.right, w.bottom));
  const ReliefHeader h = Header();
  const int px = Sx(ReliefCellX(h, 12)), py = Sy(ReliefCellY(h, 10));
  const ColorRef painted = screen_.pixel(px, py);
  ClickRectangle(8.2f, 2.2f, 16.2f, 17.2f);
  ReliefInterpolateRectangle();
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_EQ(test::ReadRows(kWorkReliefName), test::ReadRows("EXP.TMR"));
  EXPECT_NE(test::ReadRows(kWorkReliefName), rows);
  EXPECT_EQ(test::ReadRows("RELAR0.BAK"), rows);
  EXPECT_NE(screen_.pixel(px, py), painted) << "the changed cells are painted";
}

}  // namespace
}  // namespace pelo
