/*
 * Drives the tools that read and change single relief cells: point operations, the two-point line,
 * the block tool, the readouts and the profile view. The plain tests check the arithmetic alone.
 * The fixture tests write a small relief, turn cells into screen points, queue clicks for the tool
 * and then compare the rows in the file. A relief must be written before clicks are placed, since
 * the screen points come from its header. Script steps added with then() run while the tool is
 * active, which lets a test look at the screen or a readout before the tool ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_point_pick.h"
#include "relief/ui/relief_point_tools.h"
#include "relief/ui/relief_profile_view.h"
#include "relief/ui/relief_ui_state.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Rows16;

// A relief of 1 mm cells in a view that shows it with cells of about 20
// pixels.
class ReliefToolView : public ::testing::Test {
 public:
  ReliefToolView() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    savedZ_ = HeightsWithZOrigin;
    savedMax_ = PaletteMaxIndex;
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
  }
  ~ReliefToolView() override {
    HeightsWithZOrigin = savedZ_;
    PaletteMaxIndex = savedMax_;
  }

  // With 1 mm cells and 0.01 mm per raw unit, raw 100 is 1 mm high, so a difference of 100 between
  // neighbours is a slope of 45 degrees.
  void Write(const Rows16& rows) { test::WriteRelief(kWorkReliefName, rows, 1.0f, 0.01f); }
  ReliefHeader Header() {
    ReliefHeader h{};
    ReadReliefFileHeader(kWorkReliefName, h);
    return h;
  }
  // Screen point of a cell.
  void At(int column, int row, int& sx, int& sy) {
    // The header is read on each call, so the point belongs to the relief that is in the file at
    // that moment.
    const ReliefHeader h = Header();
    std::int16_t x, y;
    WorldToScreen(ReliefCellX(h, column), ReliefCellY(h, row), x, y);
    sx = x;
    sy = y;
  }
  // X and Y return one coordinate each, so that a cell can stand directly in a chain of script
  // calls. They are evaluated when the script is built, not when it is played.
  int X(int column, int row) {
    int x, y;
    At(column, row, x, y);
    return x;
  }
  int Y(int column, int row) {
    int x, y;
    At(column, row, x, y);
    return y;
  }

 protected:
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::InputScript script_;
  test::ServiceRecorder services_;
  std::uint8_t savedZ_, savedMax_;
};

// v is the cell's height, p the picked or entered one, and the last argument the top of the range.
// Operation 0 sets p, 1 only raises and 2 only lowers; they return p even when nothing is to be
// written. 3 adds and stops at the top, 4 subtracts and stops at 0. 5 goes a fifth of the way to
// the top and 6 a fifth of the way to 0, in whole numbers: 996 stays because 4 / 5 is 0, and -7
// becomes -6.
TEST(ReliefPointOperation, TableOfOperations) {
  struct Case {
    int op, v, p;
    int value;
    bool write;
  } cases[] = {
      {0, 5, 7, 7, true},        {0, 7, 7, 7, false},      {1, 5, 7, 7, true},
      {1, 9, 7, 7, false},       {2, 9, 7, 7, true},       {2, 5, 7, 7, false},
      {3, 900, 300, 1000, true}, {3, 100, 300, 400, true}, {4, 100, 300, 0, true},
      {4, 500, 300, 200, true},  {5, 0, 0, 200, true},     {5, 996, 0, 996, true},
      {6, 4, 0, 4, true},        {6, -7, 0, -6, true},     {6, 100, 0, 80, true},
  };
  for (const Case& c : cases) {
    const ReliefPointOpResult r = ReliefPointOperation(c.op, c.v, c.p, 1000);
    EXPECT_EQ(r.value, c.value) << c.op << " " << c.v;
    EXPECT_EQ(r.write, c.write) << c.op << " " << c.v;
    EXPECT_EQ(r.pickedColour, c.op <= 2);
  }
}

TEST(ReliefBlockTool, ValuesAndReferenceStayInside) {
  // Mode 1 is the mean: -5 / 4 is -1.25 and gives -1. Mode 3 takes the smallest value and mode 2
  // the largest.
  const std::int16_t four[] = {-1, -1, -1, -2};
  EXPECT_EQ(ReliefBlockValue(1, four, 4), -1);
  EXPECT_EQ(ReliefBlockValue(3, four, 4), -2);
  const std::int16_t nine[] = {3, 9, -4, 7, 12, 0, 5, 5, 1};
  EXPECT_EQ(ReliefBlockValue(2, nine, 9), 12);

  // 6 rows and 8 columns, so the last cell is column 7, row 5.
  ReliefHeader h = test::HeaderFor(6, 8);
  int c, r;
  ReliefBlockReference(h, 2, 0, 0, c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
  // A block of 2 starts one cell before the cursor, here at (3, 2). At the corner (0, 0) there is
  // no cell before it and the reference stays there.
  ReliefBlockReference(h, 2, 4, 3, c, r);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 2);
  // A block of 4 at the last cell moves back so that it ends on it.
  ReliefBlockReference(h, 4, 7, 5, c, r);
  // Columns 4 to 7 and rows 2 to 5 are the last four of each, so the whole block stays in the
  // relief.
  EXPECT_EQ(c, 4);
  EXPECT_EQ(r, 2);
}

TEST(ReliefReadout, TextColourFollowsTheBackground) {
  const std::uint8_t saved = PaletteMaxIndex;
  PaletteMaxIndex = 245;
  // The change lies at the middle of 32 and 245, which is 138.5: from 139 up the text takes the
  // dark index 32, below that the highest palette index.
  EXPECT_EQ(ReadoutTextColour(139), 32);
  EXPECT_EQ(ReadoutTextColour(245), 32);
  EXPECT_EQ(ReadoutTextColour(138), 245);
  EXPECT_EQ(ReadoutTextColour(32), 245);
  PaletteMaxIndex = saved;
}

TEST(ReliefReadout, HeightsOfPickAndCellReadouts) {
  ReliefHeader h = test::HeaderFor(5, 4, 0.5f, 0.01f);
  h.rawMin = 0;
  h.rawMax = 1000;
  h.xOrigin = 10;
  h.yOrigin = 20;
  h.zOrigin = -3;
  // Without the z origin the top is 0 and lower cells are below it.
  EXPECT_NEAR(ReliefPickHeight(h, 1000, false), 0, 1e-9);
  // The pick height counts from the top of the range: (400 - 1000) * 0.01 = -6. With the z origin
  // it is 400 * 0.01 - 3 = 1.
  EXPECT_NEAR(ReliefPickHeight(h, 400, false), -6, 1e-6);
  EXPECT_NEAR(ReliefPickHeight(h, 400, true), 1, 1e-6);
  // The cell height counts from raw 0 instead, so the same cell reads 4 here, while both agree
  // once the z origin is included.
  EXPECT_NEAR(ReliefCellHeight(h, 400, false), 4, 1e-6);
  EXPECT_NEAR(ReliefCellHeight(h, 400, true), 1, 1e-6);

  // Column 1 adds one step of 0.5 to the x origin 10. Row 4 is the last of five and lies at the y
  // origin itself. The two slopes are passed as b, then a, but printed with A first.
  EXPECT_EQ(ReliefPickReadoutText(h, 1, 4, 1000, 2.5f, -1.25f, false),
            "X=10.5mm  Y=20mm  Z=0.0000mm  A=-1.25\xB0  B=2.50\xB0");
  // Row 0 is the top row, four steps of 0.5 above the y origin: 20 + 2 = 22.
  EXPECT_EQ(ReliefCellReadoutText(h, 0, 0, 400, false), "RX=10  RY=22  RZ=4.0000");
}

TEST_F(ReliefToolView, SlopesAreZeroWithoutNeighboursAndOneSidedAtEdges) {
  Write({{0}, {100}, {300}});
  ReliefCellFile file;
  ASSERT_TRUE(file.open(kWorkReliefName, false));
  const ReliefSlopes top = ReliefCellSlopes(file, 0, 0);
  // A single column has no neighbours in x, so b is 0 and not the result of a division by nothing.
  EXPECT_EQ(top.b, 0.0f);
  EXPECT_NEAR(top.a, 45.0, 1e-4);  // 1 mm up over 1 mm toward the next row
  const ReliefSlopes middle = ReliefCellSlopes(file, 0, 1);
  // Between two neighbours the slope spans both cells: 3 mm of height over 2 mm.
  EXPECT_NEAR(middle.a, std::atan(3.0 / 2) / 0.017453292519943295769, 1e-3);
  // The file has to be closed before Write replaces it; the same object is then opened again.
  file.close();

  Write({{0, 100, 300}});
  ASSERT_TRUE(file.open(kWorkReliefName, false));
  const ReliefSlopes row = ReliefCellSlopes(file, 2, 0);
  EXPECT_EQ(row.a, 0.0f);
  // The last column has only its left neighbour: 2 mm up over 1 mm is 63.43 degrees. A rise toward
  // larger x makes b negative, while a rise toward the next row made a positive.
  EXPECT_NEAR(row.b, -63.434948, 1e-3);
}

TEST_F(ReliefToolView, CellFileRefusesPlacesOutsideTheRelief) {
  Write({{1, 2, 3}, {4, 5, 6}});
  const std::string before = test::readFileBytes(kWorkReliefName);
  ReliefCellFile file;
  ASSERT_TRUE(file.open(kWorkReliefName, true));
  // Places are given as column, then row. In a relief of 3 by 2 cells, column 3 and row 2 are the
  // first ones outside.
  EXPECT_FALSE(file.write(3, 0, 99));
  EXPECT_FALSE(file.write(-1, 1, 99));
  EXPECT_FALSE(file.write(0, 2, 99));
  std::int16_t row[3];
  EXPECT_FALSE(file.writeRow(0, 1, 3, row));
  EXPECT_TRUE(file.write(2, 1, 99));
  file.close();
  const std::string after = test::readFileBytes(kWorkReliefName);
  ASSERT_EQ(after.size(), before.size());
  // Together with the equal size, this shows that the refused writes neither lengthened the file
  // nor touched its beginning.
  EXPECT_EQ(after.substr(0, 138), before.substr(0, 138));
  EXPECT_EQ(test::ReadRows(kWorkReliefName), (Rows16{{1, 2, 3}, {4, 5, 99}}));
}

TEST_F(ReliefToolView, TwoPointLineInterpolatesBetweenTheEnds) {
  Write({{0, 7, 7, 7, 100, 7}, {7, 7, 7, 7, 7, 7}});
  // The arguments are column, row and raw height of each end. Going from 0 to 100 over four
  // columns adds 25 a cell, and column 5 beyond the end keeps its 7.
  ReliefLineBetweenCells(0, 0, 0, 4, 0, 100);
  EXPECT_EQ(test::ReadRows(kWorkReliefName), (Rows16{{0, 25, 50, 75, 100, 7}, {7, 7, 7, 7, 7, 7}}));
  // Neighbours: only the second cell gets its height.
  ReliefLineBetweenCells(0, 0, 0, 1, 1, 42);
  EXPECT_EQ(test::ReadRows(kWorkReliefName),
            (Rows16{{0, 25, 50, 75, 100, 7}, {7, 42, 7, 7, 7, 7}}));
}

TEST_F(ReliefToolView, TwoPointLineFromTwoPicks) {
  Write({{0, 7, 7, 7, 100, 7}, {7, 7, 7, 7, 7, 7}});
  // The heights of the ends come from the picked cells themselves, 0 in column 0 and 100 in column
  // 4.
  script_.click(X(0, 0), Y(0, 0)).move(X(2, 0), Y(2, 0)).click(X(4, 0), Y(4, 0));
  ReliefTwoPointLine();
  EXPECT_EQ(test::ReadRows(kWorkReliefName), (Rows16{{0, 25, 50, 75, 100, 7}, {7, 7, 7, 7, 7, 7}}));
  // The undo copy holds the relief as it was.
  EXPECT_EQ(test::ReadRows(GetReliefBackupFileName())[0][1], 7);

  // A second pick ended with the right button changes nothing.
  WaitMouseUp();
  script_.click(X(0, 1), Y(0, 1)).click(X(4, 1), Y(4, 1), 4);
  ReliefTwoPointLine();
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[1], (std::vector<std::int16_t>{7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefToolView, NoReliefShowsMessage42) {
  ReliefPointToolsMenu();
  ReliefTwoPointLine();
  ReliefFourPointCommand();
  ReliefProfileView();
  EXPECT_EQ(services_.errorNumbers, (std::vector<int>{42, 42, 42, 42}));
}

TEST_F(ReliefToolView, PickStartingOnTopLeftCellShowsItsReadoutAtOnce) {
  Write({{500, 10, 0}, {20, 30, 1000}});
  const int x = X(0, 0), y = Y(0, 0);
  // Puts the tracked cursor on the cell before the pick begins. No movement follows, so a readout
  // that waited for one would leave seen empty.
  script_.move(x, y);
  TrackViewCursor();
  TrackViewCursor();
  std::string seen;
  LastReliefReadout.clear();
  // This step runs inside the pick, ahead of the click that ends it.
  script_.then([&] { seen = LastReliefReadout; }).click(x, y);
  float px = 0, py = 0;
  int column = -1, row = -1, raw = 0, colour = 0;
  ASSERT_TRUE(PickReliefPointAt("", px, py, false, false, column, row, raw, colour));
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(raw, 500);
  // Of two rows, row 0 is the upper one and lies one step above the origin.
  EXPECT_FLOAT_EQ(py, 1.0f);
  // Without the z origin the height counts from the top of the range: (500 - 1000) * 0.01 is -5,
  // hence the minus sign.
  EXPECT_EQ(seen.substr(0, 17), "X=0mm  Y=1mm  Z=-");
  EXPECT_EQ(script_.overruns, 0);

  // The right button ends a pick without a point.
  WaitMouseUp();
  script_.click(X(1, 1), Y(1, 1), 4);
  EXPECT_FALSE(PickReliefPoint(raw, colour, false));

  // A left click outside the view picks no cell.
  WaitMouseUp();
  // y 20 lies above the view, whose top is 51. Column and row then come back as -1, not with the
  // values of the earlier pick.
  script_.move(400, 20).click(400, 20);
  EXPECT_FALSE(PickReliefPointAt("", px, py, false, false, column, row, raw, colour));
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
}

TEST_F(ReliefToolView, PointOperationPaintsTheCellBoxAtOnce) {
  Write({{600, 0, 0, 0}, {0, 0, 0, 1000}});
  ColorRef painted = 0;
  int colourOfPick = 0;
  {
    // The colour of raw 600 is looked up beforehand, and f goes out of scope before the tool works
    // on the same file.
    ReliefCellFile f;
    ASSERT_TRUE(f.open(kWorkReliefName, false));
    colourOfPick = f.colour(600);
  }
  // The first click picks the height 600, the second sets it at cell (2, 1), and the right button
  // ends the tool. The pixel is read between the last two, so a box drawn only on leaving would
  // not be seen.
  script_.click(X(0, 0), Y(0, 0))
      .move(X(2, 1), Y(2, 1))
      .click(X(2, 1), Y(2, 1))
      .idle()
      .then([&] { painted = screen_.pixel(X(2, 1) + 3, Y(2, 1) + 3); })
      .click(X(2, 1), Y(2, 1), 4);
  // Three pixels off the middle is still inside the cell box of about 20 pixels.
  const ColorRef before = screen_.pixel(X(2, 1) + 3, Y(2, 1) + 3);
  ReliefPointEdit(0);
  // The box has the colour that the cell box painter gives the picked height.
  DrawReliefCellBox(Header(), 3, 0, 3, 3, 3, 3, static_cast<std::int16_t>(colourOfPick));
  EXPECT_NE(painted, before);
  // Cell (3, 0) has just been painted directly with the expected colour and serves as the
  // reference.
  EXPECT_EQ(painted, screen_.pixel(X(3, 0), Y(3, 0)));
  EXPECT_EQ(test::ReadRows(kWorkReliefName), (Rows16{{600, 0, 0, 0}, {0, 0, 600, 1000}}));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefToolView, HeldButtonAppliesOnceAndEachPressAgain) {
  Write({{0, 0, 0}, {0, 0, 1000}});
  const int x = X(1, 0), y = Y(1, 0);
  // The opening click only picks, and each hold is one press. If the click applied the operation
  // too, the cell would end at 360 + 640 / 5 = 488.
  script_.click(x, y).hold(x, y, 200).idle().hold(x, y, 200).idle().click(x, y, 4);
  // Operation 5 adds a fifth of what is left up to 1000: 200 from 0, then 160 from 200.
  ReliefPointEdit(5);
  // Two presses: 0 -> 200 -> 360.
  EXPECT_EQ(test::ReadRows(kWorkReliefName)[0][1], 360);
  // The header keeps its range.
  EXPECT_EQ(Header().rawMax, 1000);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefToolView, BlockToolSetsAllNineCellsToTheirLargest) {
  Write({{1, 2, 3, 0}, {4, 9, 6, 0}, {7, 8, 5, 0}, {0, 0, 0, 0}});
  // The cursor cell (1, 1) makes (0, 0) the reference of the block.
  script_.move(X(1, 1), Y(1, 1)).click(X(1, 1), Y(1, 1)).idle().click(X(1, 1), Y(1, 1), 4);
  // The mode 2 takes the largest value and 3 is the side of the block. All nine cells get the 9
  // found among them, and the fourth row and column stay.
  ReliefFourPoint(2, 3);
  EXPECT_EQ(test::ReadRows(kWorkReliefName),
            (Rows16{{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefToolView, ProfileViewNeedsARangeAndFollowsTheCursorRow) {
  Write({{5, 5, 5}, {5, 5, 5}});
  ReliefProfileView();  // raw minimum equals maximum: nothing opens
  EXPECT_EQ(script_.overruns, 0);

  Write({{1000, 1000, 1000, 1000}, {250, 250, 250, 250}, {0, 0, 0, 0}});
  // Gives the strip position for the relief just written, so it must follow Write.
  const ReliefScreenWindowInfo w = ReliefScreenWindow(Header());
  // The first line of the strip whose pixel is not the strip's background.
  auto lineY = [&] {
    const int x = w.pictureLeft + w.pictureWidth / 2;
    const ColorRef back =
        screen_.pixel(x, 25) == screen_.pixel(x, 26) ? screen_.pixel(x, 25) : screen_.pixel(x, 10);
    for (int y = 2; y < ViewRect.top - 2; ++y)
      if (screen_.pixel(x, y) != back) return y;
    return -1;
  };
  // -2 means that the step never ran, whereas lineY returns -1 when it finds no line.
  int top = -2, low = -2;
  script_.move(X(1, 0), Y(1, 0))
      .idle()
      .then([&] { top = lineY(); })
      .move(X(1, 1), Y(1, 1))
      .idle()
      .then([&] { low = lineY(); })
      .click(X(1, 1), Y(1, 1), 4);
  ReliefProfileView();
  // Scale 48 pixels over the range 0..1000 from the base line 50.
  EXPECT_EQ(top, 50 - 48);
  // Row 1 has raw 250, a quarter of the range, so the line rises 12 of the 48 pixels.
  EXPECT_EQ(low, 50 - 12);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ReliefToolView, MiddleButtonExportsTheRowAndRedrawsTheView) {
  Rows16 rows(3, std::vector<std::int16_t>(500, 0));
  rows[1][7] = 900;
  Write(rows);
  const std::uint8_t savedType = DisplayType;
  DisplayType = 0;
  const int x = X(3, 1), y = Y(3, 1);
  // Builds the same list as the tool, with its title, caption and icon, to learn where the entry
  // will lie. If the tool's list changes, this one must follow, or the click misses the entry.
  SelectionList probe;
  InitSelectionList(probe);
  probe.x = static_cast<std::int16_t>(x);
  probe.y = static_cast<std::int16_t>(y - 32);
  probe.title = "M1059";
  probe.captions[0] = "M2714";
  probe.iconNames[0] = "RelHoehenLin";
  const SelectionListLayout l = LayOutSelectionList(probe, 21, 2, 0);
  const ClickArea& a = l.entryAreas[0];
  // Button 1 on row 1 opens the list, and the next click takes its first entry.
  script_.move(x, y).click(x, y, 1).click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  ReliefProfileView();
  // Only a few columns are visible; the whole row is exported.
  const std::string bytes = test::readFileBytes(AuxLayerFileName);
  // 500 columns with one record of 13 bytes each.
  ASSERT_EQ(bytes.size(), 6500u);
  PathRecord r;
  // Records lie 13 bytes apart with no padding, so they are copied out instead of being read in
  // place.
  std::memcpy(&r, bytes.data() + 7 * 13, 13);
  // Column 7 holds raw 900, which is 9 mm above the y origin: the height becomes the y of the
  // path.
  EXPECT_FLOAT_EQ(r.y, Header().yOrigin + 9.0f);
  EXPECT_EQ(DisplayType, 7);
  EXPECT_EQ(script_.overruns, 0);
  DisplayType = savedType;
}

TEST_F(ReliefToolView, ProfileExportAppendsTheWholeRow) {
  Rows16 rows(2, std::vector<std::int16_t>(500));
  for (int j = 0; j < 500; ++j) rows[1][j] = static_cast<std::int16_t>(j);
  Write(rows);
  const ReliefHeader h = Header();
  ProfileExportRow(h, 1);
  const std::string bytes = test::readFileBytes(AuxLayerFileName);
  ASSERT_EQ(bytes.size(), 6500u);
  PathRecord first, last;
  std::memcpy(&first, bytes.data(), 13);
  std::memcpy(&last, bytes.data() + 499 * 13, 13);
  // The path starts with a move, and the other 499 records draw from there.
  EXPECT_EQ(first.type, kPathMove);
  EXPECT_EQ(last.type, kPathDraw);
  EXPECT_FLOAT_EQ(last.x, 499.0f);
  // Column 499 holds raw 499, that is 4.99 mm.
  EXPECT_FLOAT_EQ(last.y, 4.99f);
  int draws = 0;
  // The type is the first byte of a record, so stepping by 13 bytes visits the types alone.
  for (int i = 0; i < 500; ++i) draws += bytes[std::size_t(i) * 13] == kPathDraw;
  EXPECT_EQ(draws, 499);
  ProfileExportRow(h, 0);
  // A second export is added behind the first: 2 * 6500 bytes.
  EXPECT_EQ(test::readFileBytes(AuxLayerFileName).size(), 13000u);
}

TEST_F(ReliefToolView, BlockMenuCyclesTheCountAndClosingChoosesNothing) {
  // Each showing stands at the cursor, that is where the last click was.
  int x = 300, y = 300;
  CrossX = static_cast<std::int16_t>(x);
  CrossY = static_cast<std::int16_t>(y);
  // Queues a click on entry n, counted from 1, of the list as it will look with this count in its
  // caption. x and y then move to that click, because the next list opens there; the calls must
  // therefore be made in the order of the showings.
  auto clickEntry = [&](int n, int count, int button = 2) {
    SelectionList probe;
    InitSelectionList(probe);
    probe.x = static_cast<std::int16_t>(x);
    probe.y = static_cast<std::int16_t>(y - 32);
    probe.title = "M1331";
    probe.captions = {"M1332", "M1333", "M1334", "M2465 " + std::to_string(count)};
    probe.iconNames = {"4PktMitte", "4PktMax", "4PktMin", "MinMaxLen"};
    const SelectionListLayout l = LayOutSelectionList(probe, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    x = (a.x1 + a.x2) / 2;
    y = (a.y1 + a.y2) / 2;
    script_.click(x, y, button);
  };
  clickEntry(4, 2);
  clickEntry(4, 3);
  clickEntry(4, 4);
  // Entry 4 has taken the count from 2 to 3, to 4 and back to 2, so the last list shows 2 again.
  // Entry 2 then chooses mode 2.
  clickEntry(2, 2);
  int mode = 0, count = 2;
  FourPointMenu(mode, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(mode, 2);

  // Closed with the right button: the mode stays and no block tool runs.
  Write({{1, 2}, {3, 4}});
  clickEntry(2, 2, 4);
  ReliefFourPointCommand();
  EXPECT_EQ(test::ReadRows(kWorkReliefName), (Rows16{{1, 2}, {3, 4}}));
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
