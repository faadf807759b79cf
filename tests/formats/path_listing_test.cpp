#include "formats/ui/path_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

constexpr ColorCode kFileColour = 10;

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// Two pieces: a move and two draws each.
const std::vector<PathRecord> kTwoPieces = {R(11, 10, 10),   R(10, 100, 10),  R(10, 100, 100),
                                            R(11, 200, 200), R(10, 250, 200), R(10, 250, 250)};

class PathListingTest : public ::testing::Test {
 public:
  explicit PathListingTest(int width = 1024, int height = 768)
      : screen_(width, height), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParImageAllocate();
    ParDefaults();
    saved_ = {WorkTop, SidePanelX, ViewRect, CursorType, ViewState, SelectionActive};
    savedWindow_ = {{kPathBoundsMin, WorldMinX, WorldMinY}, {kPathBoundsMax, WorldMaxX, WorldMaxY}};
    WorkTop = 51;
    SidePanelX = 848;
    ViewRect = {0, 0, 51, 847, static_cast<std::int16_t>(ScreenMaxY)};
    PathBounds2D window{};
    window.max.x = 400;
    window.max.y = 300;
    SetWorldWindow(window);
    CursorType = 4;
    test::UseStandardPalette();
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
    ClearKeyBuffer();
    ParImageFree();
  }

  static std::int16_t ListLeft() {
    return static_cast<std::int16_t>(
        std::min<int>(ScreenMaxX - TextWidthUI("PE 999.999 999.999 99.999"), SidePanelX + 1));
  }
  // The list row whose marker lines are drawn (-1 none): the marker is
  // XOR over the white list background at the panel's right end.
  int MarkerRow() const {
    const int rows = ScreenMaxY / 16;
    for (int n = 8; n < rows; ++n)
      if (screen_.pixel(ScreenMaxX - 2, 16 * n + 4) != ColorCodeToRGB(kColorWhite) &&
          screen_.pixel(ScreenMaxX - 2, 16 * n + 18) != ColorCodeToRGB(kColorWhite))
        return n;
    return -1;
  }
  // Whether anything is written on list row n.
  bool RowWritten(int n) const {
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
    const auto [sx, sy] = Screen((a.x + b.x) / 2, (a.y + b.y) / 2);
    return screen_.pixel(sx, sy);
  }
  std::pair<int, int> Pointer() {
    return {screen_.window().PointerX(), screen_.window().PointerY()};
  }
  // Records the pointer and the marker row while the listing waits.
  test::InputScript& Note() {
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
  struct {
    std::int16_t workTop, sidePanelX;
    ScreenRect viewRect;
    std::uint8_t cursorType, viewState;
    bool selection;
  } saved_;
  PathBounds2D savedWindow_{};
};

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
  const int rows[] = {8, 9, 10, 9, 8, 8};
  const int records[] = {0, 1, 2, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(seen_[i].row, rows[i]) << i;
    EXPECT_EQ(seen_[i].pointer, Screen(p[records[i]].x, p[records[i]].y)) << i;
  }
  EXPECT_EQ(firstSegment, (std::vector<ColorRef>{highlight, highlight, highlight, file}));
  ASSERT_EQ(secondSegment.size(), 4u);
  EXPECT_EQ(std::vector<ColorRef>(secondSegment.begin() + 1, secondSegment.end()),
            (std::vector<ColorRef>{highlight, file, file}));
}

TEST_F(PathListingTest, PieceEndAndPickedRecord) {
  test::WritePathRecords("job.TMP", kTwoPieces);
  const auto& p = kTwoPieces;
  Note().keys({'A'});  // on to the next move, the page refilled from it
  script_.then([&] {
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
  const int rows[] = {8, 8, 8, 12, 8, 8};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(seen_[i].pointer, Screen(p[records[i]].x, p[records[i]].y)) << i;
    EXPECT_EQ(seen_[i].row, rows[i]) << i;
  }
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
