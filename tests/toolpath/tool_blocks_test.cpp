/*
 * Sorts, reads and rewrites the tool blocks of real path files and compares the files byte for
 * byte. Block builds one block whose draws carry its number, so a misplaced or torn block shows up
 * in the comparison. The fixture supplies a temporary folder, the message texts and a capture of
 * message boxes. A derived fixture adds a headless screen and scripted input to choose the sort
 * key from the list.
 */
#include "toolpath/tool_blocks.h"
#include "toolpath/ui/tool_block_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/tool_header_records.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// One tool block: the header records, the tool records, a few paths marked
// with the block's number in x, and the end record.
std::vector<PathRecord> Block(int mark, std::uint16_t station, float tip = 0.5f) {
  std::vector<PathRecord> r = {{kPathBoundsMin, 0, 0, 0},
                               {kPathBoundsMax, 9, 9, 0},
                               {kPathHeader6, 0, 0, 0},
                               {kPathHeader7, 0, 0, 0}};
  PathRecord tools[8] = {};
  for (int n = 0; n < 8; ++n) tools[n].type = static_cast<std::uint8_t>(kPathTool150 + n);
  ToolRecord t;
  std::memset(&t, 0, sizeof t);
  InitToolRecord(t, 1);
  t.Name.set("T" + std::to_string(mark));
  t.ChangeStation = station;
  t.TipRadius = tip;
  ToolToHeaderToolRecords(t, tools);
  r.insert(r.end(), tools, tools + 8);
  // One to three draws depending on the number, so neighbouring blocks differ in length. Block 0
  // has 4 header, 8 tool, 1 draw and 1 end record, 14 in all.
  for (int n = 0; n <= mark % 3; ++n)
    r.push_back({kPathDraw, static_cast<float>(mark), static_cast<float>(n), 0});
  r.push_back({kPathBlockEnd, 0, 0, 0});
  return r;
}

// The records' memory image, which is what the path files hold.
std::string Bytes(const std::vector<PathRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * sizeof(PathRecord));
}

std::string FileOf(const std::vector<std::vector<PathRecord>>& blocks) {
  std::string s;
  for (const auto& b : blocks) s += Bytes(b);
  return s;
}

class ToolBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    writeFileBytes(kEventLogName, "");
    ASSERT_TRUE(folder_.copyFromProgramDir(kMessageTextFileName));
  }
  // Runs before the members are destroyed, so the text file is closed while its folder still
  // exists.
  void TearDown() override {
    CloseMessageTextFile();
    ErrorState = 0;
  }
  test::TempProgramFolder folder_;
  test::MessageBoxCapture boxes_;
};

TEST_F(ToolBlocksTest, SortByStationWritesEqualStationsLastBlockFirst) {
  auto a = Block(0, 5), b = Block(1, 5), c = Block(2, 2);
  writeFileBytes("BAHN.TMP", FileOf({a, b, c}));
  // Equal stations come out last block first, so 5, 5, 2 is written as c, b, a.
  SortPathFileToolBlocksByKey("BAHN.TMP", kSortByStation);
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({c, b, a}));
  EXPECT_FALSE(FileExistsEx("BAHN.BAK"));
  // Blocks a and b share station 5 and differ in name, yet no warning appears: a different name
  // alone is no conflict.
  EXPECT_TRUE(boxes_.boxes.empty());

  writeFileBytes("BAHN.TMP", FileOf({Block(0, 250), Block(1, 3)}));
  SortPathFileToolBlocksByKey("BAHN.TMP", kSortByStation);
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({Block(1, 3), Block(0, 250)}));

  writeFileBytes("BAHN.TMP", FileOf({a, b, c}));
  SortPathFileToolBlocksByKey("BAHN.TMP", kSortReversed);
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({c, b, a}));
}

TEST_F(ToolBlocksTest, CollectingReadsToolsAndPositions) {
  std::vector<PathRecord> lead = {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}};
  writeFileBytes("BAHN.TMP", Bytes(lead) + FileOf({Block(0, 4, 0.25f), Block(1, 7)}));
  // Static arrays outlive the test and keep the table off the stack, so the tools are initialised
  // explicitly each time.
  static ToolRecord tools[kToolCount];
  static std::int32_t positions[kToolCount];
  for (auto& t : tools) InitToolRecord(t, 0);
  std::int16_t slot = 0;
  ASSERT_NE(DatOpen("BAHN.TMP", kDatPathOpen, slot, 0), 0);
  std::uint16_t count = 0;
  ReadToolsFromElementFile(tools, positions, count, slot);
  DatClose(slot);
  ASSERT_EQ(count, 2);
  // Positions count records from 0 and point at a block's first tool record: 2 leading records
  // plus 4 header records give 6.
  EXPECT_EQ(positions[0], 6);
  EXPECT_EQ(positions[1], 6 + 14);  // the first block holds 14 records
  EXPECT_EQ(tools[0].ChangeStation, 4);
  EXPECT_EQ(+tools[0].TipRadius, 0.25f);
  EXPECT_EQ(tools[1].Name.str(), "T1");
  EXPECT_EQ(tools[1].ChangeStation, 7);
}

TEST_F(ToolBlocksTest, MoreBlocksThanTheTableTravelWithTheLast) {
  std::vector<std::vector<PathRecord>> blocks;
  // Stations run from 300 down to 100 without a repeat, so no conflict warning comes up.
  for (int k = 0; k < 201; ++k) blocks.push_back(Block(k, static_cast<std::uint16_t>(300 - k)));
  writeFileBytes("VIEL.TMP", FileOf(blocks));
  SortPathFileToolBlocksByKey("VIEL.TMP", kSortByStation);
  // Stations fall with the block number, so the order is reversed; blocks
  // 199 and 200 stay behind block 198, whose entry they share.
  std::vector<std::vector<PathRecord>> expected = {blocks[198], blocks[199], blocks[200]};
  for (int k = 197; k >= 0; --k) expected.push_back(blocks[k]);
  EXPECT_EQ(readFileBytes("VIEL.TMP"), FileOf(expected));
}

TEST_F(ToolBlocksTest, FewerThanTwoBlocksLeaveTheFile) {
  std::vector<PathRecord> plain = {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}};
  writeFileBytes("LEER.TMP", Bytes(plain));
  SortPathFileToolBlocksByKey("LEER.TMP", kSortByStation);
  writeFileBytes("EINS.TMP", Bytes(Block(0, 1)));
  SortPathFileToolBlocksByKey("EINS.TMP", kSortByName);
  // No block and a single block each have their own message, and neither file may be touched.
  ASSERT_EQ(boxes_.boxes.size(), 2u);
  EXPECT_EQ(boxes_.boxes[0].text, GetMessageText(2625, -39));
  EXPECT_EQ(boxes_.boxes[1].text, GetMessageText(2626, -39));
  EXPECT_EQ(readFileBytes("LEER.TMP"), Bytes(plain));
  EXPECT_EQ(readFileBytes("EINS.TMP"), Bytes(Block(0, 1)));
}

// Two tools with different tip radii share station 5. The warning names the station once, and the
// blocks are still written in sorted order.
TEST_F(ToolBlocksTest, StationConflictIsWarnedAndTheSortGoesOn) {
  writeFileBytes("BAHN.TMP", FileOf({Block(0, 5, 0.5f), Block(1, 5, 1.0f), Block(2, 2)}));
  SortPathFileToolBlocksByKey("BAHN.TMP", kSortByStation);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  // Searches for the line with the station instead of comparing the whole text, so the rest of the
  // message may vary.
  EXPECT_NE(boxes_.boxes[0].text.find(GetMessageText(1608, -39) + " 5\r\n"), std::string::npos);
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({Block(2, 2), Block(1, 5, 1.0f), Block(0, 5, 0.5f)}));
}

TEST_F(ToolBlocksTest, HeaderFileAndRewriteInPlace) {
  writeFileBytes("WZ.TMP", FileOf({Block(0, 6, 0.75f), Block(1, 8)}));
  ToolRecord t;
  ReadToolHeaderFile("WZ.TMP", t);
  EXPECT_EQ(t.ChangeStation, 6);
  EXPECT_EQ(+t.TipRadius, 0.75f);
  EXPECT_EQ(t.ToolColor, 1);  // read back through the RGB record

  t.ChangeStation = 12;
  t.Name.set("Neu");
  std::int16_t slot = 0;
  ASSERT_NE(DatOpen("WZ.TMP", kDatPathOpen, slot, 2), 0);
  // Record 18 is the first tool record of the second block: 14 records of the first block, then 4
  // header records. Record 2 in the next call is a header record of the first block, which must
  // stay as it is.
  RewriteToolHeaderBlockInSlot(slot, 14 + 4, t);
  RewriteToolHeaderBlockInSlot(slot, 2, t);  // not a tool block: nothing written
  DatClose(slot);
  std::string bytes = readFileBytes("WZ.TMP");
  std::string firstBlock = Bytes(Block(0, 6, 0.75f));
  EXPECT_EQ(bytes.substr(0, firstBlock.size()), firstBlock);
  ToolRecord back;
  // ReadToolHeaderFile returned the first block's tool above, so the second block is put into a
  // file of its own to be read.
  writeFileBytes("ZWEI.TMP", bytes.substr(firstBlock.size()));
  ReadToolHeaderFile("ZWEI.TMP", back);
  EXPECT_EQ(back.ChangeStation, 12);
  EXPECT_EQ(back.Name.str(), "Neu");

  // A missing file sets ErrorState and resets the tool, although back still held the values read
  // before.
  ReadToolHeaderFile("FEHLT.TMP", back);
  EXPECT_EQ(ErrorState, kIoOpenExisting);
  EXPECT_TRUE(ToolRecordIsDefault(back));
}

class ToolBlockOrderListTest : public ToolBlocksTest {
 protected:
  // The base class copies the text file into the folder, so it has to run before the file is
  // opened.
  void SetUp() override {
    ToolBlocksTest::SetUp();
    OpenMessageTextFile();
  }
  // The middle of entry n, counted from 1. A click there meets the entry only as long as the list
  // is laid out here as the dialog lays it out.
  std::pair<int, int> entryCentre(int n) {
    SelectionList list;
    FillToolBlockOrderList(list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Declared before script, which keeps a reference to it and so must be built after it.
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
};

TEST_F(ToolBlockOrderListTest, ChosenEntryIsTheKeyAndEscLeavesTheFile) {
  auto a = Block(0, 5), b = Block(1, 5), c = Block(2, 2);
  // The entry number is the sort key itself, so the key constant also serves to find the entry to
  // click.
  const auto [x, y] = entryCentre(kSortByStationDescending);
  // Input is queued before the call, because the dialog consumes it while it runs.
  script.click(x, y);
  writeFileBytes("BAHN.TMP", FileOf({a, b, c}));
  SortPathFileToolBlocks("BAHN.TMP");
  // Descending by station with ties last block first: 5, 5, 2 gives b, a, c.
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({b, a, c}));

  script.keys({test::kEsc});
  writeFileBytes("BAHN.TMP", FileOf({a, b, c}));
  SortPathFileToolBlocks("BAHN.TMP");
  EXPECT_EQ(readFileBytes("BAHN.TMP"), FileOf({a, b, c}));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace pelo
