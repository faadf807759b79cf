/*
 * Drives the mirror and rotate menu by scripted clicks and compares the relief file before and
 * after. Each menu test writes the working relief, queues a click on one entry, runs the menu and
 * reads the heights, range and backups back. Two tests call the transforms directly to reach a
 * wide height range and a file that ends too early. The view rectangle is global and is put back
 * after each test.
 */
#include "relief/ui/relief_mirror_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/relief_backup.h"
#include "platform/view_cursor.h"
#include "relief/relief_io.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Rows16;

// A relief file with the header's range as given (not recounted).
void WriteRawRelief(const std::string& name, const Rows16& rows, std::int16_t lo, std::int16_t hi,
                    std::size_t rowsClaimed = 0) {
  // A rowsClaimed of 0 means the true row count. A larger number makes a file that ends before its
  // header says it should.
  ReliefHeader h = test::HeaderFor(rowsClaimed ? rowsClaimed : rows.size(), rows[0].size());
  h.rawMin = lo;
  h.rawMax = hi;
  h.zMin = lo * h.zStep;
  h.zMax = hi * h.zStep;
  test::writeFileBytes(name, test::FileBytesOf(h, rows));
}

class ReliefMirrorMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    keepView_ = ViewRect;
    ViewRect = {1, 20, 40, 464, 479};
    CrossX = 200;
    CrossY = 200;
    ErrorState = 0;
  }
  void TearDown() override {
    ViewRect = keepView_;
    ErrorState = 0;
  }
  // Chooses entry n of the menu by a click.
  void RunEntry(int n) {
    SelectionList list;
    BuildReliefMirrorList(list);
    // The click position comes from laying out the same list with the same arguments, so these
    // must agree with the menu's own, or the click lands on another entry.
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    test::InputScript script(screen_);
    // The click is queued first because the menu call returns only after a choice has been made.
    script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
    ReliefMirrorRotateMenu();
    EXPECT_EQ(script.overruns, 0);
  }
  static ReliefHeader Header(const std::string& name) {
    ReliefHeader h{};
    ReadReliefFileHeader(name, h);
    return h;
  }

  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
};

TEST_F(ReliefMirrorMenu, InvertingKeepsTheRangeAndTheOldReliefInTheBackup) {
  const Rows16 rows = {{0, 100, 25500}, {200, 300, 400}};
  WriteRawRelief("RELAR0.TMR", rows, 0, 25500);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  RunEntry(3);
  // Each height becomes lowest + highest - height, so 100 turns into 25400 and the range stays 0
  // to 25500.
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{25500, 25400, 0}, {25300, 25200, 25100}}));
  EXPECT_EQ(Header("RELAR0.TMR").rawMin, 0);
  EXPECT_EQ(Header("RELAR0.TMR").rawMax, 25500);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  EXPECT_EQ(test::readFileBytes(ReliefBackupName(0)), before);
}

// Over this range heights only change sign instead of being mirrored within it: 100 becomes -100.
// The value -32767 marks a missing height and must come through unchanged.
TEST_F(ReliefMirrorMenu, WideRangeIsNegatedAndMissingHeightsStayMissing) {
  const Rows16 rows = {{-32767, 100, 25500}, {0, 1, 2}};
  WriteRawRelief("SRC.TMR", rows, -32767, 25500);
  ASSERT_TRUE(ReliefStreamInvert("SRC.TMR", "DST.TMR", kReliefInvertZ));
  EXPECT_EQ(test::ReadRows("DST.TMR"), (Rows16{{-32767, -100, -25500}, {0, -1, -2}}));
  // Mode 4 also reverses every row.
  ASSERT_TRUE(ReliefStreamInvert("SRC.TMR", "DST.TMR", kReliefInvertMirrorX));
  EXPECT_EQ(test::ReadRows("DST.TMR"), (Rows16{{-25500, -100, -32767}, {-2, -1, 0}}));
}

// A failed transform must look as if it never ran: the same bytes under the old name and no backup
// left over.
TEST_F(ReliefMirrorMenu, ShortRowFailsAndTheReliefIsRenamedBack) {
  // The header claims three rows, the file holds two.
  WriteRawRelief("RELAR0.TMR", {{0, 10}, {20, 30}}, 0, 30, 3);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  EXPECT_FALSE(ReliefTransformFile("RELAR0.TMR", kReliefInvertZ));
  EXPECT_EQ(ErrorState, 102);
  EXPECT_EQ(test::ServiceRecorder::errorNumbers, std::vector<int>{8});
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  EXPECT_FALSE(ReliefFileExists("RELAR0.BAK"));
}

TEST_F(ReliefMirrorMenu, MirrorsRecountTheRangeFromAllCells) {
  struct Case {
    int entry;
    Rows16 expected;
  };
  for (const Case& c :
       {Case{1, {{30, 20, 10}, {60, 50, 40}}}, Case{2, {{40, 50, 60}, {10, 20, 30}}}}) {
    SCOPED_TRACE(c.entry);
    // A stale range in the header.
    WriteRawRelief("RELAR0.TMR", {{10, 20, 30}, {40, 50, 60}}, -500, 9000);
    RunEntry(c.entry);
    EXPECT_EQ(test::ReadRows("RELAR0.TMR"), c.expected);
    EXPECT_EQ(Header("RELAR0.TMR").rawMin, 10);
    EXPECT_EQ(Header("RELAR0.TMR").rawMax, 60);
  }
}

TEST_F(ReliefMirrorMenu, QuarterTurnsBothWaysGiveTheReliefBack) {
  ReliefHeader h = test::HeaderFor(2, 3);
  // Unequal steps make it visible if only one of the two turns exchanged them.
  h.xStep = 0.1f;
  h.yStep = 0.25f;
  const Rows16 rows = {{1, 2, 3}, {4, 5, 6}};
  test::writeFileBytes("RELAR0.TMR", test::FileBytesOf(h, rows));
  RunEntry(5);
  // Counter-clockwise: the right edge becomes the top edge.
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{3, 6}, {2, 5}, {1, 4}}));
  RunEntry(6);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), rows);
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").xStep, 0.1f);
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").yStep, 0.25f);
  // Two entries were run, so a second numbered backup exists beside number 0.
  EXPECT_TRUE(ReliefFileExists(ReliefBackupName(1)));
}

TEST_F(ReliefMirrorMenu, WithoutAReliefOnlyTheErrorShows) {
  // No click is queued: the menu must report error 42 and return before it waits for a choice or
  // makes a backup.
  ReliefMirrorRotateMenu();
  EXPECT_EQ(test::ServiceRecorder::errorNumbers, std::vector<int>{42});
  EXPECT_FALSE(ReliefFileExists(ReliefBackupName(0)));
}

}  // namespace
}  // namespace pelo
