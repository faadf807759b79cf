/*
 * Runs the interactive path listing on a headless screen and checks it by pixels, pointer position
 * and the record file left behind. A test writes a record file, queues keys, clicks and callbacks
 * in script_, then calls ListingRun or ShowPathListing, which consumes the script while it waits
 * for input. Callbacks observe the listing in mid-run; Note stores pointer and marker row in seen_
 * for checks after the return. Scripts end with Esc or another way out, since the call returns
 * when the listing ends. The derived fixtures add the undo store for edits and a screen of ten
 * lines.
 */
#include "formats/ui/path_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "tests/formats/path_view_400x300.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

// Differs from the highlight colour 13, so a restored segment can be told from a highlighted one.
constexpr ColorCode kFileColour = 10;

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// Two pieces: a move and two draws each.
const std::vector<PathRecord> kTwoPieces = {R(11, 10, 10),   R(10, 100, 10),  R(10, 100, 100),
                                            R(11, 200, 200), R(10, 250, 200), R(10, 250, 250)};

// Saves the view globals before changing them and restores them on destruction. Setup is done in
// the constructor so that derived fixtures can pass a screen size and build on a finished state.
class PathListingTest : public ::testing::Test {
 public:
  // Members are built in the order of their declaration, so screen_ exists by the time script_
  // takes it.
  explicit PathListingTest(int width = 1024, int height = 768)
      : screen_(width, height), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParImageAllocate();
    ParDefaults();
    // The order has to match the members of saved_. This comes before the view is switched to the
    // test view, or the test's own values would be saved.
    saved_ = {WorkTop, SidePanelX, ViewRect, CursorType, ViewState, SelectionActive};
    savedWindow_ = {{kPathBoundsMin, WorldMinX, WorldMinY}, {kPathBoundsMax, WorldMaxX, WorldMaxY}};
    test::UsePathView400x300();
    CursorType = 4;
    // A background of its own colour in every pixel, so that a restore
    // at a wrong place shows.
    test::DialogScript::PaintPattern();
  }
  ~PathListingTest() override {
    WorkTop = saved_.workTop;
    SidePanelX = saved_.sidePanelX;
    ViewRect = saved_.viewRect;
    CursorType = saved_.cursorType;
    ViewState = saved_.viewState;
    SelectionActive = saved_.selection;
    SetWorldWindow(savedWindow_);
    // Keys a listing left unread would otherwise reach the next test.
    ClearKeyBuffer();
    ParImageFree();
  }

  // Left edge of the list: the smaller of two positions, so there is room for the sample line and
  // the side panel is covered as well. Tests derive it anew because it depends on the screen
  // width.
  static std::int16_t ListLeft() {
    return static_cast<std::int16_t>(
        std::min<int>(ScreenMaxX - TextWidthUI("PE 999.999 999.999 99.999"), SidePanelX + 1));
  }
  // The list row whose marker lines are drawn (-1 none): the marker is
  // XOR over the white list background at the panel's right end.
  int MarkerRow() const {
    // List rows are 16 pixels high and start at row 8. For row 8 the marker lines are looked for
    // at y = 132 and y = 146, and both must differ from white, so a single stray pixel does not
    // count as a marker.
    const int rows = ScreenMaxY / 16;
    for (int n = 8; n < rows; ++n)
      if (screen_.pixel(ScreenMaxX - 2, 16 * n + 4) != ColorCodeToRGB(kColorWhite) &&
          screen_.pixel(ScreenMaxX - 2, 16 * n + 18) != ColorCodeToRGB(kColorWhite))
        return n;
    return -1;
  }
  // Whether anything is written on list row n.
  bool RowWritten(int n) const {
    // Looks between the two marker lines (offsets 6 to 16, the lines being at 4 and 18), so the
    // marker by itself does not count as writing.
    for (int y = 16 * n + 6; y < 16 * n + 17; ++y)
      for (int x = ListLeft() + 2; x < ListLeft() + 60; ++x)
        if (screen_.pixel(x, y) != ColorCodeToRGB(kColorWhite)) return true;
    return false;
  }
  static std::pair<int, int> Screen(float x, float y) {
    std::int16_t sx = 0, sy = 0;
    WorldToScreen(x, y, sx, sy);
    return {sx, sy};
  }
  // The colour of a segment in the view, read at its middle.
  ColorRef SegmentColour(const PathRecord& a, const PathRecord& b) const {
    // The middle keeps clear of the end points, where neighbouring segments meet and the colour
    // could belong to either.
    const auto [sx, sy] = Screen((a.x + b.x) / 2, (a.y + b.y) / 2);
    return screen_.pixel(sx, sy);
  }
  std::pair<int, int> Pointer() {
    return {screen_.window().PointerX(), screen_.window().PointerY()};
  }
  // Records the pointer and the marker row while the listing waits.
  test::InputScript& Note() {
    // Queues the observation and returns the script, so Note().keys(...) records the state before
    // those keys act. The entry after a key therefore comes from the next Note.
    return script_.then([this] { seen_.push_back({Pointer(), MarkerRow()}); });
  }
  struct Seen {
    std::pair<int, int> pointer;
    int row;
  };

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::InputScript script_;
  std::vector<Seen> seen_;
  // Filled by position in the constructor; a change of order here has to be made there too.
  struct {
    std::int16_t workTop, sidePanelX;
    ScreenRect viewRect;
    std::uint8_t cursorType, viewState;
    bool selection;
  } saved_;
  PathBounds2D savedWindow_{};
};

// Space and H both meet a border at once, so the three observations must agree: row 8 and the
// pointer on the one record.
TEST_F(PathListingTest, OneRecordIsSteppedOntoAndNoFurther) {
  test::WritePathRecords("job.TMP", {R(11, 100, 100)});
  Note().keys({' '});
  Note().keys({'H'});
  Note().keys({27});
  ListingRun("job.TMP", kFileColour);
  ASSERT_EQ(seen_.size(), 3u);
  for (const Seen& s : seen_) {
    EXPECT_EQ(s.row, 8);
    EXPECT_EQ(s.pointer, Screen(100, 100));
  }
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(PathListingTest, LinesForwardAndBackHighlightAndRestoreTheSegments) {
  test::WritePathRecords("job.TMP", kTwoPieces);
  const auto& p = kTwoPieces;
  const ColorRef highlight = test::Drawn(13), file = test::Drawn(kFileColour);
  std::vector<ColorRef> firstSegment, secondSegment;
  // Queued after a key, this sees the screen once the key has been handled, unlike Note, which is
  // queued before it.
  const auto look = [&] {
    firstSegment.push_back(SegmentColour(p[0], p[1]));
    secondSegment.push_back(SegmentColour(p[1], p[2]));
  };
  Note().keys({' '});  // onto record 1
  script_.then(look);
  Note().keys({'p'});  // onto record 2, lower case as well
  script_.then(look);
  Note().keys({'H'});  // back to 1
  script_.then(look);
  Note().keys({'H'});  // back to 0
  script_.then(look);
  Note().keys({'H'});  // nothing before record 0
  Note().keys({27});
  ListingRun("job.TMP", kFileColour);
  ASSERT_EQ(seen_.size(), 6u);
  // Record n stands on row 8 + n while the page starts at record 0. The last two entries are equal
  // because H on record 0 does nothing.
  const int rows[] = {8, 9, 10, 9, 8, 8};
  const int records[] = {0, 1, 2, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(seen_[i].row, rows[i]) << i;
    EXPECT_EQ(seen_[i].pointer, Screen(p[records[i]].x, p[records[i]].y)) << i;
  }
  // The segment leading to record 1 stays highlighted while the listing is on record 1 or 2 and
  // returns to the file colour on stepping back to record 0.
  EXPECT_EQ(firstSegment, (std::vector<ColorRef>{highlight, highlight, highlight, file}));
  ASSERT_EQ(secondSegment.size(), 4u);
  // The first look, taken on record 1, is left out. After it the second segment is highlighted on
  // record 2 and restored as soon as H leaves it.
  EXPECT_EQ(std::vector<ColorRef>(secondSegment.begin() + 1, secondSegment.end()),
            (std::vector<ColorRef>{highlight, file, file}));
}

TEST_F(PathListingTest, PieceEndAndPickedRecord) {
  test::WritePathRecords("job.TMP", kTwoPieces);
  const auto& p = kTwoPieces;
  Note().keys({'A'});  // on to the next move, the page refilled from it
  script_.then([&] {
    // The refilled page shows records 3, 4 and 5 on rows 8 to 10, so row 11 stays blank.
    EXPECT_TRUE(RowWritten(10));
    EXPECT_FALSE(RowWritten(11));
  });
  Note().keys({'A'});  // the last piece: stops at the last record
  Note().keys({'H'});  // back over the page start: the page is refilled before it
  Note().keys({'L'});  // to the end, the page refilled from the last record
  script_.then([&] {
    EXPECT_TRUE(RowWritten(8));
    EXPECT_FALSE(RowWritten(9));
  });
  Note().keys({'M'});
  // The click lands beside the first piece's second draw.
  const auto [cx, cy] = Screen(103, 60);
  script_.click(cx, cy);
  Note().keys({27});
  ListingRun("job.TMP", kFileColour);
  ASSERT_EQ(seen_.size(), 6u);
  const int records[] = {0, 3, 5, 4, 5, 2};
  // Row 12 belongs to H from record 5, which was alone at the top of its page: the page is
  // refilled from record 0, and record 4 lands on 8 + 4. The other jumps put their record on the
  // top row.
  const int rows[] = {8, 8, 8, 12, 8, 8};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(seen_[i].pointer, Screen(p[records[i]].x, p[records[i]].y)) << i;
    EXPECT_EQ(seen_[i].row, rows[i]) << i;
  }
  EXPECT_EQ(script_.overruns, 0);
}

// Replaces the text of the record editor (cursor at its end) and ends it,
// a few keys at a time as the key buffer holds 16.
void TypeEdit(test::InputScript& script, const std::string& text) {
  // The 40 backspaces have to outnumber the characters in the editor, or old text would remain in
  // front of the new. "PA 10 20" makes 40 + 8 + 1 = 49 keys, sent as six groups of 8 and one of 1.
  const std::string keys = std::string(40, '\b') + text + "\r";
  for (std::size_t i = 0; i < keys.size(); i += 8) script.text(keys.substr(i, 8));
}

// Adds an undo store and an active selection for edits of the selection file. The base has saved
// SelectionActive by then and restores it; the undo store is freed before the base gives up the
// settings image.
class PathListingEdit : public PathListingTest {
 protected:
  PathListingEdit() {
    UndoInit();
    SelectionActive = true;
  }
  ~PathListingEdit() override { UndoFree(); }
  bool UndoHeld(int generation) const { return UndoGenerationSize(UndoStore[generation]) > 0; }
};

TEST_F(PathListingEdit, AMoveReplacesADrawAndItsOldSegmentsGo) {
  const std::vector<PathRecord> before = {R(11, 10, 10), R(10, 100, 10, -901), R(10, 100, 100)};
  test::WritePathRecords(kSelectionFileName, before);
  // The listing is run on a path already in view, so the old segments have to be drawn first for
  // their removal to be visible. The assertion below makes sure that one was there.
  DrawPathFile(kSelectionFileName, kRopCopyPen, kFileColour, 0);
  const ColorRef file = test::Drawn(kFileColour), gone = test::Drawn(WorkAreaColor);
  ASSERT_EQ(SegmentColour(before[1], before[2]), file);
  // Space steps onto record 1, then E opens its line for editing.
  script_.keys({' ', 'E'});
  TypeEdit(script_, "PA 10 20");
  Note().keys({27});
  ListingRun(kSelectionFileName, kFileColour);
  const auto after = test::ReadPathRecords(kSelectionFileName);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[1].type, kPathMove);
  EXPECT_EQ(+after[1].x, 10.0f);
  EXPECT_EQ(+after[1].y, 20.0f);
  EXPECT_EQ(+after[1].z, 0.0f);
  EXPECT_EQ(test::PathTypes(after), "11 11 10 ");
  // Turning record 1 into a move removes the segment leading to it, and moving its point removes
  // the old segment leaving it. The following draw now starts at (10, 20), so its new segment must
  // appear in the file colour.
  EXPECT_EQ(SegmentColour(before[0], before[1]), gone);
  EXPECT_EQ(SegmentColour(before[1], before[2]), gone);
  EXPECT_EQ(SegmentColour(after[1], after[2]), file);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].row, 9) << "the marker stays on the edited line";
  EXPECT_TRUE(UndoHeld(0));
}

TEST_F(PathListingEdit, OnlyWellFormedEditsChangeTheFileAndTheFirstSavesTheUndo) {
  const std::vector<PathRecord> before = {R(11, 10, 10), R(10, 100, 10, -901), R(12, 100, 100, -2),
                                          R(10, 5, 5)};
  test::WritePathRecords(kSelectionFileName, before);
  // The raw bytes serve twice: to show that the refused edit left the file untouched, and to find
  // the original state inside the undo generation.
  const std::string bytes = test::readFileBytes(kSelectionFileName);
  script_.keys({' ', 'E'});
  TypeEdit(script_, "PE 5");  // one number: nothing changes
  script_.then([&] {
    EXPECT_EQ(test::readFileBytes(kSelectionFileName), bytes);
    EXPECT_FALSE(UndoHeld(0));
  });
  script_.keys({'E'});
  // Enter without typing still counts as an accepted edit. The line is read back as a draw and z
  // goes from -901 to 0.
  script_.keys({'\r'});  // the draw as it stands: its object label goes
  script_.keys({' ', 'E'});
  // The equals sign after the label is accepted and passed over; the three numbers replace (100,
  // 100, -2).
  TypeEdit(script_, "P3 = 1 2 3");
  script_.keys({27});
  ListingRun(kSelectionFileName, kFileColour);
  const auto after = test::ReadPathRecords(kSelectionFileName);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[1].type, kPathDraw);
  EXPECT_EQ(+after[1].x, 100.0f);
  EXPECT_EQ(+after[1].y, 10.0f);
  EXPECT_EQ(+after[1].z, 0.0f);
  EXPECT_EQ(after[2].type, kPathDraw3D);
  EXPECT_EQ(+after[2].x, 1.0f);
  EXPECT_EQ(+after[2].y, 2.0f);
  EXPECT_EQ(+after[2].z, 3.0f);
  // One generation for the run: the first accepted edit saved the file as
  // it was, the second did not save again.
  EXPECT_TRUE(UndoHeld(0));
  EXPECT_FALSE(UndoHeld(1));
  EXPECT_NE(UndoGenerationBytes(UndoStore[0]).find(bytes), std::string::npos);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(PathListingTest, EscARightClickAndARepaintEndTheListingAndRestoreTheScreen) {
  test::WritePathRecords("job.TMP", kTwoPieces);
  const int left = ListLeft();
  // Takes the pixels of the list area from y = 32 down to the bottom edge, so a before and after
  // comparison covers whatever the listing painted there.
  const auto panel = [&] {
    std::vector<ColorRef> px;
    for (int y = 32; y <= ScreenMaxY; ++y)
      for (int x = left; x <= ScreenMaxX; ++x) px.push_back(screen_.pixel(x, y));
    return px;
  };
  const auto before = panel();
  // Plain variables: a lambda may not capture a structured binding in C++20.
  const auto click = Screen(300, 150);
  const auto cx = click.first, cy = click.second;
  for (int way = 0; way < 3; ++way) {
    bool drawn = false;
    // Proves that the listing was on the screen; without it, a listing that never drew anything
    // would also leave the pixels unchanged.
    script_.then([&] { drawn = MarkerRow() == 8; });
    if (way == 0) script_.keys({27});
    if (way == 1)
      script_.then(
          [&] { screen_.window().QueueMessage(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(cx, cy)); });
    if (way == 2) script_.then([] { ViewState = 1; });
    ListingRun("job.TMP", kFileColour);
    EXPECT_TRUE(drawn) << way;
    EXPECT_EQ(test::DiffCount(panel(), before), 0) << way;
    // The third way out leaves ViewState at 1 and the second leaves mouse state behind; both are
    // reset so the next run does not start with them.
    ViewState = 0;
    ClearMouseState();
  }
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(PathListingTest, TheToolPanelOnlyForTiltRecordsOnAScreenOfMoreThanTenLines) {
  const int left = ListLeft();
  // A point near the lower end of the list: with ScreenMaxY at 767 there are 47 rows, so y = 16 *
  // 42 + 20 = 692. Few records are listed, so without the panel this spot is blank list
  // background.
  const int x = left + 8, y = 16 * (ScreenMaxY / 16 - 5) + 20;
  for (bool tilt : {false, true}) {
    std::vector<PathRecord> records = kTwoPieces;
    // Goes in after the opening move, so the file still begins with a move.
    if (tilt) records.insert(records.begin() + 1, R(131, 0.5f, 0.25f));
    test::WritePathRecords("job.TMP", records);
    ColorRef under = 0;
    script_.then([&] { under = screen_.pixel(x, y); });
    script_.keys({27});
    ListingRun("job.TMP", kFileColour);
    // The panel's face, or the white of the list running on.
    if (tilt)
      EXPECT_NE(under, test::Drawn(kColorWhite));
    else
      EXPECT_EQ(under, test::Drawn(kColorWhite));
  }
}

// A height of 176 gives exactly ten rows of 16, the largest screen that still gets no tool panel.
class PathListingSmallScreen : public PathListingTest {
 protected:
  PathListingSmallScreen() : PathListingTest(1024, 176) {}
};

TEST_F(PathListingSmallScreen, TenLinesShowNoToolPanel) {
  ASSERT_EQ(ScreenMaxY / 16, 10);
  // Contains a tilt record, so the height alone is what keeps the panel away.
  test::WritePathRecords("job.TMP", {R(11, 1, 1), R(131, 0.5f, 0.25f), R(10, 5, 5)});
  ColorRef under = 0;
  script_.then([&] { under = screen_.pixel(ListLeft() + 8, 16 * 8 + 10); });
  script_.keys({27});
  ListingRun("job.TMP", kFileColour);
  EXPECT_EQ(under, test::Drawn(kColorWhite));
}

TEST_F(PathListingTest, TheFileListedIsTheGivenOneTheSelectionOrTheCurrentLayer) {
  // The three files hold different points (20, 40 and 60), so the pointer position tells which one
  // was listed.
  test::WritePathRecords("job.TMP", {R(11, 20, 20)});
  test::WritePathRecords(kSelectionFileName, {R(11, 40, 40)});
  std::string layer;
  CurrentLayerFileName(layer);
  test::WritePathRecords(layer, {R(11, 60, 60)});
  test::MessageBoxCapture boxes;
  const struct {
    const char* name;
    // A given file wins even with an active selection, and an empty name takes the selection.
    // EMPTY.TMP is not written by this test, and with no selection the choice falls to the current
    // layer.
    bool selection;
    float at;  // the point of the record listed; 0: none listed
  } cases[] = {{"job.TMP", true, 20}, {"", true, 40}, {"EMPTY.TMP", false, 0}};
  for (const auto& c : cases) {
    SelectionActive = c.selection;
    seen_.clear();
    // Where no listing is expected nothing is queued, as an unused Esc would remain for the next
    // run and end it early.
    if (c.at != 0) Note().keys({27});
    ShowPathListing(c.name);
    ASSERT_EQ(seen_.size(), c.at != 0 ? 1u : 0u) << c.name;
    if (c.at != 0) {
      EXPECT_EQ(seen_[0].pointer, Screen(c.at, c.at)) << c.name;
    }
  }
  // The current layer of one record is not listed.
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{ErrorNoText(42)});
  // With a second record the layer is accepted. SelectionActive is still false from the last case,
  // so the empty name now leads to the layer.
  test::WritePathRecords(layer, {R(11, 60, 60), R(10, 70, 60)});
  Note().keys({27});
  ShowPathListing("");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].pointer, Screen(60, 60));
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
