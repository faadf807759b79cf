/*
 * Opens, reads, writes and closes data files through numbered slots: 1 to 8 hold disk files and 9
 * to 16 hold memory files. DatOpen hands out a slot number, or 0 when it fails, and DatRead and
 * DatWrite move records between that slot and a global block buffer chosen by the file's kind. The
 * buffer must therefore be in use before records can move, which the fixture sees to for the path
 * records. Failures show up in ErrorState, in the event log and in captured message boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_slots.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

class FileSlotTest : public ::testing::Test {
 protected:
  // The fixture's members already exist here, so the log is written into the temporary folder. It
  // has to be created because logging does not create it.
  void SetUp() override {
    ErrorState = 0;
    writeFileBytes(kEventLogName, "");
    DatBuffers(1, true);
  }
  // Runs before the members are destroyed, so open files are closed while their folder still
  // exists. Releasing the buffer balances the request in SetUp.
  void TearDown() override {
    DatCloseAll();
    DatBuffers(1, false);
  }
  std::string log() const { return readFileBytes(kEventLogName); }
  test::TempProgramFolder folder_;
  test::MessageBoxCapture boxes_;
};

TEST_F(FileSlotTest, KindFollowsTheFirstExtensionTextInTheName) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"Bild.TMP.BAK", 1}, {"x.lg1", 1}, {"a.h2r", 3}, {"r.Rlf", 9},
               {"r.hrl", 11},       {"w.tmr", 9}, {"d.sld", 5}, {"p.PLI", 3}};
  // The extension counts anywhere in the name and in any case: Bild.TMP.BAK is of kind 1 because
  // of its .TMP, whatever follows.
  for (const Case& c : cases) EXPECT_EQ(FileKindByExt(c.name), c.kind) << c.name;
  EXPECT_TRUE(boxes_.boxes.empty());
  // An unknown extension gives kind 0 and also one message box, which is why the empty list is
  // checked before this call.
  EXPECT_EQ(FileKindByExt("x.txt"), 0);
  EXPECT_EQ(boxes_.texts().size(), 1u);
}

TEST_F(FileSlotTest, ReadsInBlocksUntilTheEnd) {
  writeFileBytes("big.TMP", std::string(12000 * 13, '\0'));
  std::int16_t slot = 0;
  DatOpen("big.TMP", kDatPathOpen, slot, 0);
  ASSERT_GE(slot, 1);
  std::vector<std::int32_t> got;
  std::int32_t done = 0;
  do {
    DatRead(slot, kDatBlockRecords, done);
    got.push_back(done);
  } while (done == kDatBlockRecords);
  // The loop ends at the first short block, here 2000 of 5000; one more read at the end must give
  // 0 and not an error.
  DatRead(slot, kDatBlockRecords, done);
  got.push_back(done);
  EXPECT_EQ(got, (std::vector<std::int32_t>{5000, 5000, 2000, 0}));
  DatClose(slot);
  EXPECT_EQ(log(), "");
}

TEST_F(FileSlotTest, WriteAppendsAfterSeekEnd) {
  std::int16_t slot = 0;
  DatOpen("out.tmp", kDatPathCreate, slot);
  PathBlockBuffer[0] = {kPathMove, 1, 2, 3};
  std::int32_t done = 0;
  DatWrite(slot, 1, done);
  DatClose(slot);
  DatOpen("OUT.TMP", kDatPathOpen, slot);
  // Moves behind the record written before, so the second write adds to the file and the count
  // becomes 2.
  DatSeekEnd(slot);
  DatWrite(slot, 1, done);
  DatClose(slot);
  EXPECT_EQ(DatRecordCount("out.tmp"), 2);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(FileSlotTest, NinthDiskOpenFailsQuietlyAndLeavesTheOthers) {
  std::vector<std::int16_t> slots;
  for (int i = 0; i < 8; ++i) {
    std::int16_t s = 0;
    DatOpen("f" + std::to_string(i) + ".tmp", kDatPathCreate, s);
    slots.push_back(s);
  }
  EXPECT_EQ(slots, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Starts at a number other than 0, so the check below proves that the failed open itself set it
  // to 0.
  std::int16_t ninth = 5;
  EXPECT_EQ(DatOpen("f9.tmp", kDatPathCreate, ninth), 0);
  EXPECT_EQ(ninth, 0);
  EXPECT_TRUE(boxes_.boxes.empty());
  for (std::int16_t s : slots) EXPECT_TRUE(DatSlotFile(s).isOpen());
  // Slots are given in order from 1, so the third file opened, f2.tmp, is in slot 3 and was not
  // disturbed.
  EXPECT_EQ(DatSlotFile(3).name, "f2.tmp");
}

TEST_F(FileSlotTest, FailedOpenReportsAndFreesTheSlot) {
  ErrorState = 1001;  // left from an earlier step; this open succeeds anyway
  writeFileBytes("there.tmp", "");
  std::int16_t slot = 0;
  DatOpen("there.tmp", kDatPathOpen, slot);
  EXPECT_EQ(slot, 1);
  DatClose(slot);
  EXPECT_TRUE(boxes_.boxes.empty());

  ErrorState = 0;
  writeFileBytes(kEventLogName, "");
  DatOpen("missing.tmp", kDatPathOpen, slot);
  EXPECT_EQ(slot, 0);
  // ErrorState ends as 1, while the cause 1001 is kept in the message text and in the log line.
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{" File-Error IOResult=1001"});
  EXPECT_NE(log().find("#0000 : IOFehler(1) 1001\r\n"), std::string::npos);
  // Kind 0 marks a free slot, so the failed open has not used one up.
  EXPECT_EQ(DatSlotKind(1), 0);
}

TEST_F(FileSlotTest, FailedCreateFreesItsSlot) {
  std::int16_t slot = 0;
  DatOpen("no/such/folder/x.tmp", kDatPathCreate, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(ErrorState, 1008);
  EXPECT_EQ(DatSlotKind(1), 0);
}

TEST_F(FileSlotTest, CloseOfAnythingButAnOpenDiskSlotIsLogged) {
  // 0 and 17 lie outside the slots, and 9 belongs to the memory files; each is logged under its
  // own number.
  DatClose(0);
  DatClose(9);
  DatClose(17);
  EXPECT_EQ(log(),
            "#0000 : Fehler CloseFile 0\r\n#0000 : Fehler CloseFile 9\r\n"
            "#0000 : Fehler CloseFile 17\r\n");
}

TEST_F(FileSlotTest, RecordCountsByKind) {
  writeFileBytes("p.h2r", std::string(900, '\0'));
  writeFileBytes("d.sld", std::string(379, '\0'));
  // A record of this kind takes 9 bytes, so 900 bytes are 100 records; the .sld kind below counts
  // single bytes.
  EXPECT_EQ(DatRecordCount("P.H2R"), 100);
  EXPECT_EQ(DatRecordCount("d.sld"), 379);
  EXPECT_EQ(DatRecordCount("x.txt"), 0);
  EXPECT_EQ(boxes_.boxes.size(), 2u);  // message 1, then message 3
  EXPECT_EQ(FileSizeByName(""), 0);
  EXPECT_EQ(FileSizeByName("P.h2r"), 900);
}

TEST_F(FileSlotTest, MemoryFilesLiveInSlotsNineToSixteen) {
  DatRamSlotsClear();
  std::int16_t slot = 0;
  DatOpen("Scratch", kDatRamNew, slot);
  EXPECT_EQ(slot, 9);
  PathBlockBuffer[0] = {kPathDraw, 5, 6, 7};
  std::int32_t done = 0;
  DatWrite(slot, 1, done);
  EXPECT_EQ(done, 1);

  std::int16_t again = 0;
  DatOpen("Scratch", kDatPathOpen, again);
  EXPECT_EQ(again, 9);
  // Clears the record in the buffer, so the 6 checked below can only have come from the memory
  // file.
  PathBlockBuffer[0] = {};
  DatRead(again, 5000, done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(float(PathBlockBuffer[0].y), 6.0f);
  EXPECT_EQ(DatRecordCount("Scratch.tmp"), 0);  // a disk name, not the memory file
  DatRamSlotsClear();
  EXPECT_EQ(DatSlotRamFile(9), nullptr);
}

TEST_F(FileSlotTest, EachKindMovesThroughTheBufferOfItsRecordSize) {
  DatBuffers(3, true);
  std::int16_t slot = 0;
  DatOpen("p.h2r", kDatPath2DCreate, slot);
  PathBlockBuffer2D[0] = {kPathMove, 1, 2};
  PathBlockBuffer2D[1] = {kPathDraw, 3, 4};
  std::int32_t done = 0;
  DatWrite(slot, 2, done);
  EXPECT_EQ(done, 2);
  DatClose(slot);
  // Two records of 9 bytes each; the three-dimensional path records take 13.
  EXPECT_EQ(readFileBytes("p.h2r").size(), 18u);
  DatBuffers(3, false);
  EXPECT_EQ(PathBlockBuffer2D, nullptr);

  // Relief rows go through the height row buffer, which the relief code
  // owns; without it nothing moves.
  writeFileBytes("r.tmr", std::string(10, '\x01'));
  DatOpen("r.tmr", kDatReliefOpen, slot, 0);
  // A value that no read of this file could give, so the 0 below shows that DatRead set it even
  // without a buffer.
  done = 9;
  DatRead(slot, 5, done);
  EXPECT_EQ(done, 0);
  std::int16_t rows[8] = {};
  HeightRowBuffer = rows;
  DatSeek(slot, 0);
  DatRead(slot, 8, done);
  // Eight values are asked for, but the 10 bytes hold five of two bytes each, every one 0x0101.
  EXPECT_EQ(done, 5);
  EXPECT_EQ(rows[4], 0x0101);
  // The buffer is a local array, so the global pointer must be cleared before the test returns.
  HeightRowBuffer = nullptr;
  DatClose(slot);
}

TEST_F(FileSlotTest, ANewMemoryFileOfAHeldNameReusesItsSlotEmptied) {
  DatRamSlotsClear();
  std::int16_t a = 0, b = 0;
  DatOpen("Temp", kDatRamNew, a);
  std::int32_t done = 0;
  DatWrite(a, 3, done);
  // Names of memory files are compared without regard to case, so TEMP finds the slot of Temp and
  // empties it of its three records.
  DatOpen("TEMP", kDatRamNew, b);
  EXPECT_EQ(b, a);
  EXPECT_EQ(DatSlotRamFile(b)->size, 0);
  // Seven more files fill slots 10 to 16, so the next new name finds no slot and gets 0.
  for (int i = 0; i < 7; ++i) DatOpen("other" + std::to_string(i), kDatRamNew, b);
  EXPECT_EQ(b, 16);
  DatOpen("one too many", kDatRamNew, b);
  EXPECT_EQ(b, 0);
  DatRamSlotsClear();
}

TEST_F(FileSlotTest, NestedBufferUseKeepsTheOuterBuffer) {
  PathRecord* outer = PathBlockBuffer;
  // A second request while the first is still in force must leave the buffer where it is, and its
  // release must not take the buffer from the outer user.
  DatBuffers(2, true);
  EXPECT_EQ(PathBlockBuffer, outer);
  DatBuffers(2, false);
  EXPECT_EQ(PathBlockBuffer, outer);
  std::int32_t done = 3;
  DatRead(0, 10, done);
  EXPECT_EQ(done, 3);  // slot 0 leaves it alone
  DatRead(4, 10, done);
  EXPECT_EQ(done, 0);  // a free slot
}

}  // namespace
}  // namespace pelo
