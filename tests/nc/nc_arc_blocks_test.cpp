/*
 * Writes arcs with WriteNcArc into a new writer state and compares the buffered blocks, the added
 * path length and the state left behind. QuarterArc sets the start, centre, direction and feed; a
 * test changes single fields after that call, which would overwrite them. WriteQuarterArc supplies
 * the end point and returns the blocks. The last test draws, so ScopedWorldView saves and restores
 * the drawing globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_arc_blocks.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/world_view.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::BufferedBlocks;
using test::PrepareState;

using Blocks = std::vector<std::string>;

// The quarter arc from (10, 0) about (0, 0) to (0, -10) at depth 1, with the
// feed 1.5 in effect unless a test changes it.
void QuarterArc(NcWriterState& st, int dialect, bool clockwise = true) {
  PrepareState(st, dialect);
  st.LastPosition = PathRecord{kPathDraw, 10, 0, 1};
  // The third coordinate of the centre record carries the direction: 0 is clockwise, 1
  // counter-clockwise.
  st.ArcAuxPoint = PathRecord{kPathArcMark, 0, 0, clockwise ? 0.0f : 1.0f};
  st.FeedInEffect = 1.5f;
  st.PathLength = 0;
}

Blocks WriteQuarterArc(NcWriterState& st, float feed = 1.5f) {
  // A local record, as WriteNcArc rounds the end point in place.
  PathRecord e{kPathDraw, 0, -10, 1};
  WriteNcArc(st, e, feed);
  return BufferedBlocks(st);
}

TEST(NcArc, LengthOfTheArcByDirection) {
  NcWriterState st;
  QuarterArc(st, 0, true);
  WriteQuarterArc(st);
  // A quarter of the circumference 62.832; counter-clockwise between the same points it is three
  // quarters, 47.124.
  EXPECT_NEAR(st.PathLength, 15.708, 1e-3);

  NcWriterState ccw;
  QuarterArc(ccw, 0, false);
  WriteQuarterArc(ccw);
  EXPECT_NEAR(ccw.PathLength, 47.124, 1e-3);

  // A full circle counts one turn.
  NcWriterState full;
  QuarterArc(full, 0, true);
  PathRecord e{kPathDraw, 10, 0, 1};
  WriteNcArc(full, e, 1.5f);
  EXPECT_NEAR(full.PathLength, 62.832, 1e-3);
  EXPECT_EQ(BufferedBlocks(full), (Blocks{"G2 I-10.0000 J0.0000"}));
}

TEST(NcArc, ArcBlocksByDialect) {
  struct Case {
    int dialect;
    int centreMode;
    float feed;  // 1.5 is the feed in effect
    Blocks blocks;
  };
  // Centre mode 1 gives dialect 0 the centre itself, mode 2 its offset from the start, -10 and 0;
  // dialects 2, 20, 24 and 38 write the offset in mode 1 as well. A feed other than the 1.5 in
  // effect adds F2000 for 2.0, but not in dialect 38. Dialect 9 scales lengths by 1000, dialect 80
  // divides them by 25.4 (10 gives 0.3937), and dialect 44 names the arc's midpoint, 10 times cos
  // 45 degrees = 7.071.
  const std::vector<Case> cases = {
      {0, 1, 1.5f, {"G2 I0.0000 J0.0000 X0 Y-10"}},
      {0, 2, 1.5f, {"G2 X0 Y-10 I-10.0000 J0.0000"}},
      {0, 1, 2.0f, {"G2 I0.0000 J0.0000 X0 Y-10 F2000"}},
      {1, 1, 1.5f, {"G02 I0 J0 X0 Y-10 *"}},
      {22, 1, 1.5f, {"CC X0 Y0", "C X0 Y-10 DR- R F M"}},
      {22, 1, 2.0f, {"CC X0 Y0", "C X0 Y-10 DR- R F2000 M"}},
      {69, 1, 1.5f, {"CC X0 Y0", "C X0 Y-10 DR-"}},
      {69, 1, 2.0f, {"CC X0 Y0", "C X0 Y-10 DR- F2000"}},
      {9, 1, 1.5f, {"CWABS I0 J0 X0 Y-10000"}},
      {42, 1, 1.5f, {"G2 I0 J0 X0.0 Y-10.0"}},
      {20, 1, 1.5f, {"G2 I-10 J0 X0 Y-10"}},
      {2, 1, 1.5f, {"G2 X0 Y-10 I-10.0000 J0.0000"}},
      {24, 1, 1.5f, {"G2 X0 Y-10 I-10 J0;"}},
      {25, 1, 1.5f, {"G02 X0. Y-10. I0. J0."}},
      {11, 1, 1.5f, {"G2 X0 Z-10 I0 K0"}},
      {14, 1, 1.5f, {"G2 X0 I0 Y-10 J0"}},
      {74, 1, 1.5f, {"G2 K=AC(0) J=AC(0) Z0 Y10"}},
      {75, 1, 1.5f, {"G2 I=AC(0) J=AC(0) X0 Y-10"}},
      {80, 1, 1.5f, {"G2 I0.0000 J0.0000 X0 Y-0.3937"}},
      {31, 1, 1.5f, {"SCI", "CIR X0.00 0.00 Y-10.00 0.00 Z1.00"}},
      {44, 1, 1.5f, {"CIRC {X 7.071, Y -7.071},{X 0, Y -10}"}},
      {101, 1, 1.5f, {"M14", "G2 I0.0000 J0.0000 X0 Y-10"}},
      {38, 1, 2.0f, {"G2 X0. Y-10. I-10. J0."}},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    QuarterArc(st, c.dialect);
    st.Settings.ArcCentreMode = static_cast<std::uint8_t>(c.centreMode);
    EXPECT_EQ(WriteQuarterArc(st, c.feed), c.blocks) << "dialect " << c.dialect;
    // The state takes on the feed even where the block has no F word, as in dialect 38.
    EXPECT_EQ(st.FeedInEffect, c.feed) << c.dialect;
    EXPECT_EQ(+st.LastPosition.y, -10) << c.dialect;
  }
}

TEST(NcArc, IselWritesANewFeedAsABlockBeforeTheArc) {
  NcWriterState st;
  QuarterArc(st, 9);
  // Set after QuarterArc, which puts 1.5 here. The new feed 1.5 is written as 1.5 * 1000000 / 60 =
  // 25000.
  st.FeedInEffect = 1.0f;
  EXPECT_EQ(WriteQuarterArc(st, 1.5f), (Blocks{"VEL 25000", "CWABS I0 J0 X0 Y-10000"}));
}

TEST(NcArc, CounterClockwiseWords) {
  for (auto [d, word] : std::vector<std::pair<int, std::string>>{
           {0, "G3"}, {1, "G03"}, {9, "CCWABS"}, {31, "CIL"}}) {
    NcWriterState st;
    QuarterArc(st, d, false);
    const Blocks blocks = WriteQuarterArc(st);
    ASSERT_FALSE(blocks.empty());
    // Compared with the blank behind it, so that a longer word does not pass for G3. The last
    // block is taken because the arc may follow another block, as in dialect 31.
    EXPECT_EQ(blocks.back().substr(0, word.size() + 1), word + " ") << d;
  }
  NcWriterState st;
  QuarterArc(st, 22, false);
  EXPECT_EQ(WriteQuarterArc(st).back(), "C X0 Y-10 DR+ R F M");
}

TEST(NcArc, AnUnchangedEndXWritesNoXWordExceptInDialectsSixAndTwelve) {
  for (auto [d, block] :
       std::vector<std::pair<int, std::string>>{{0, "G2 I0.0000 J0.0000 Y-10"},
                                                {6, "G2 I0.0000 J0.0000 X0 Y-10"},
                                                {12, "G2 I0.0000 J0.0000 X0 Y-10"}}) {
    NcWriterState st;
    QuarterArc(st, d);
    st.Settings.ArcCentreMode = 1;
    // A half circle from (0, 10) to (0, -10): X is 0 at both ends.
    st.LastPosition = PathRecord{kPathDraw, 0, 10, 1};
    PathRecord e{kPathDraw, 0, -10, 1};
    WriteNcArc(st, e, 1.5f);
    EXPECT_EQ(BufferedBlocks(st), (Blocks{block})) << d;
  }
}

TEST(NcArc, EndPointIsRoundedToTheArcResolution) {
  NcWriterState st;
  QuarterArc(st, 0);
  st.Settings.ArcCentreMode = 1;
  // Four decimals remain: 0.00004 becomes 0 and -10.00006 becomes -10.0001.
  PathRecord e{kPathDraw, 0.00004f, -10.00006f, 1};
  WriteNcArc(st, e, 1.5f);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, -10.0001f);
  EXPECT_FLOAT_EQ(+e.x, 0);
}

// The end of each arc is marked in the view and the drawing pen moves there;
// the marker is left out for the piece mode of the NCMind controller.
// Puts the view mapping and the drawing pen back at the end of a test.
struct ScopedWorldView {
  // Read at construction, so the object must stand before the first change to these globals.
  ScreenRect view = ViewRect;
  float minX = WorldMinX, minY = WorldMinY, maxX = WorldMaxX, maxY = WorldMaxY;
  float scaleX = ScaleX, scaleY = ScaleY, penX = PendingX, penY = PendingY;
  std::uint8_t movePending = MovePending, lastOp = LastWorldOp;
  ~ScopedWorldView() {
    ViewRect = view;
    WorldMinX = minX;
    WorldMinY = minY;
    WorldMaxX = maxX;
    WorldMaxY = maxY;
    ScaleX = scaleX;
    ScaleY = scaleY;
    PendingX = penX;
    PendingY = penY;
    MovePending = movePending;
    LastWorldOp = lastOp;
  }
};

TEST(NcArc, TheEndPointIsMarkedInTheView) {
  test::NcTestEnvironment env;
  ScopedWorldView keep;
  // In piece mode dialect 55 leaves its arc ends unmarked; the others mark them.
  struct Case {
    int dialect;
    bool pieceMode, marked;
  };
  for (const Case c : {Case{55, false, true}, Case{55, true, false}, Case{0, true, true}}) {
    test::HeadlessScreen screen;  // a clean screen, where every mark shows
    ViewRect = ScreenRect{1, 100, 100, 300, 300};
    SetWorldWindow(PathBounds2D{{0, -20, -20}, {0, 20, 20}});
    SetDrawMode(kRopCopyPen, 12);
    NcWriterState st;
    QuarterArc(st, c.dialect);
    st.Settings.NcMindPieceMode = c.pieceMode ? 1 : 0;
    const auto before = screen.window().Screen().Pixels();
    WriteQuarterArc(st);
    EXPECT_EQ(screen.window().Screen().Pixels() != before, c.marked) << c.dialect;
    // The pen moves to the arc end even where no mark is drawn.
    EXPECT_EQ(PendingX, 0);
    EXPECT_EQ(PendingY, -10);
    // Moves the pen away, or the next case would find it already at (0, -10).
    WorldMoveTo(5, 5);
  }
}

}  // namespace
}  // namespace pelo
