/*
 * Checks how blocks get their number and block end and how they pass through the output buffer.
 * NcWriteBlock puts both around a text and appends it to a buffer in the writer state, which goes
 * to the file before it would be full or on NcBufferFlush. Tests without a file look at the
 * buffer; a test that reads the file back flushes and closes it first. PrepareState takes the
 * dialect and the numbering mode, and fields such as BlockNumber are set after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/esc_check.h"
#include "nc/nc_block_writer.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::PrepareState;

bool OpenOutput(NcWriterState& st, const std::string& name) {
  FileAssign(st.NcOutputFile, name);
  FileRewrite(st.NcOutputFile, 1);
  return st.NcOutputFile.isOpen();
}

TEST(NcBlockWriter, NumberWordAndBlockEndByDialect) {
  struct Case {
    int dialect;
    const char* block;
  };
  // With number 7 in mode 1, dialects 74 and 75 append a zero, 9 and 106 fill up to six digits, 87
  // to four, and 22 and 105 leave out the N. Dialect 1 ends the block with a blank and a star, 24
  // with a semicolon.
  const std::vector<Case> cases = {
      {0, "N7 G0 X1\r\n"},     {1, "N7 G0 X1 *\r\n"},    {24, "N7 G0 X1;\r\n"},
      {22, "7 G0 X1\r\n"},     {105, "7 G0 X1\r\n"},     {74, ":70 G0 X1\r\n"},
      {75, ":70 G0 X1\r\n"},   {9, "N000007 G0 X1\r\n"}, {106, "N000007 G0 X1\r\n"},
      {87, "N0007 G0 X1\r\n"}, {48, "G0 X1\r\n"},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, c.dialect, 1);
    st.BlockNumber = 7;
    NcWriteBlock(st, " G0 X1");
    EXPECT_EQ(Buffered(st), c.block) << c.dialect;
    // Dialect 48 writes no number in mode 1 and keeps it.
    EXPECT_EQ(st.BlockNumber, c.dialect == 48 ? 7 : 8) << c.dialect;
  }
}

TEST(NcBlockWriter, EmptyTextsWriteNothingAndKeepTheNumber) {
  NcWriterState st;
  PrepareState(st, 0, 1);
  NcWriteBlock(st, "");
  NcWriteBlock(st, " ");
  EXPECT_EQ(Buffered(st), "");
  EXPECT_EQ(st.BlockNumber, 1);
  EXPECT_EQ(st.NcBytesWritten, 0);
  // Only one leading blank is dropped.
  NcWriteBlock(st, "  X");
  // One of the two blanks in the result is the separator after the number.
  EXPECT_EQ(Buffered(st), "N1  X\r\n");
}

TEST(NcBlockWriter, ModeThreeCountsInTens) {
  NcWriterState st;
  PrepareState(st, 0, 3);
  // The counter runs 1, 2, 3 and is written times ten, so the start at 0 below gives 0 and not 00.
  for (int i = 0; i < 3; ++i) NcWriteBlock(st, "M1");
  EXPECT_EQ(Buffered(st), "N10 M1\r\nN20 M1\r\nN30 M1\r\n");

  NcWriterState heid;
  PrepareState(heid, 22, 3);
  heid.BlockNumber = 0;
  for (int i = 0; i < 3; ++i) NcWriteBlock(heid, "L");
  EXPECT_EQ(Buffered(heid), "0 L\r\n10 L\r\n20 L\r\n");

  NcWriterState spinner;
  PrepareState(spinner, 74, 3);
  NcWriteBlock(spinner, "L");
  NcWriterState deckel;
  PrepareState(deckel, 87, 3);
  NcWriteBlock(deckel, "L");
  EXPECT_EQ(Buffered(spinner), ":10 L\r\n");
  EXPECT_EQ(Buffered(deckel), "N0010 L\r\n");
}

TEST(NcBlockWriter, ModeThreeNearTheLargestLimitDoesNotOverflow) {
  NcWriterState st;
  PrepareState(st, 30, 3);
  st.BlockNumberLimit = 999999999;
  st.BlockNumber = 999999999;
  // Ten times the number is beyond a signed 32-bit integer, whose largest value is 2147483647. The
  // number then passes its limit and starts again at 1.
  NcWriteBlock(st, "M1");
  EXPECT_EQ(Buffered(st), "N9999999990 M1\r\n");
  EXPECT_EQ(st.BlockNumber, 1);
}

TEST(NcBlockWriter, ModesTwoAndFourNumberOnlyOnRequest) {
  NcWriterState st;
  PrepareState(st, 0, 2);
  // In mode 2 the first block is numbered without a request here. Blocks without a number use none
  // up, so C gets N2.
  NcWriteBlock(st, "A");
  NcWriteBlock(st, "B");
  st.NumberNextPositioning = true;  // a tool change starts
  NcWriteBlock(st, "C");
  EXPECT_EQ(Buffered(st), "N1 A\r\nB\r\nN2 C\r\n");

  NcWriterState tool;
  PrepareState(tool, 9, 4);
  NcWriteBlock(tool, "A");
  // The request holds for one block: C has no number again.
  tool.NumberNextToolCall = true;  // a tool word was built
  NcWriteBlock(tool, "B");
  NcWriteBlock(tool, "C");
  EXPECT_EQ(Buffered(tool), "A\r\nN1 B\r\nC\r\n");  // plain digits outside mode 1
}

TEST(NcBlockWriter, NumberStartsAgainAfterTheLimit) {
  NcWriterState st;
  PrepareState(st, 87, 1);
  st.BlockNumberLimit = 9999;
  // The limit itself is still written; the number after it is 1.
  st.BlockNumber = 9999;
  NcWriteBlock(st, "A");
  NcWriteBlock(st, "B");
  EXPECT_EQ(Buffered(st), "N9999 A\r\nN0001 B\r\n");

  // The reset also happens when the mode writes no number.
  NcWriterState none;
  PrepareState(none, 0, 0);
  none.BlockNumber = 100000;
  NcWriteBlock(none, "A");
  EXPECT_EQ(none.BlockNumber, 1);
}

// The digits are counted on from block to block; a carry lengthens them, and
// a number set between blocks is spelt afresh.
TEST(NcBlockWriter, NumbersCarryAndFollowANumberSetBetweenBlocks) {
  NcWriterState st;
  PrepareState(st, 0, 1);
  st.BlockNumberLimit = 999999999;
  st.BlockNumber = 9;
  NcWriteBlock(st, "A");
  NcWriteBlock(st, "B");
  st.BlockNumber = 999;
  NcWriteBlock(st, "C");
  NcWriteBlock(st, "D");
  st.BlockNumber = 5;
  NcWriteBlock(st, "E");
  EXPECT_EQ(Buffered(st), "N9 A\r\nN10 B\r\nN999 C\r\nN1000 D\r\nN5 E\r\n");

  NcWriterState padded;
  PrepareState(padded, 87, 1);
  // At a fixed width the carry takes the place of a leading zero: 0099 becomes 0100.
  padded.BlockNumber = 99;
  NcWriteBlock(padded, "A");
  NcWriteBlock(padded, "B");
  EXPECT_EQ(Buffered(padded), "N0099 A\r\nN0100 B\r\n");
}

TEST(NcBlockWriter, BufferFlushesBeforeItWouldBeFull) {
  test::TempProgramFolder folder;
  NcWriterState st;
  PrepareState(st, 0, 0);
  ASSERT_TRUE(OpenOutput(st, "out.nc"));
  constexpr std::size_t full = kNcBufferSize;
  NcBufferAppend(st, std::string(full - 10, 'a'));
  // Leaves one byte free, so nothing is flushed yet. With 10 bytes, as below, the buffer would be
  // exactly full and is flushed first.
  NcBufferAppend(st, std::string(9, 'b'));
  EXPECT_EQ(st.NcBufferFill, full - 1);
  NcBufferFlush(st);
  NcBufferAppend(st, std::string(full - 10, 'a'));
  NcBufferAppend(st, std::string(10, 'b'));
  EXPECT_EQ(st.NcBufferFill, 10);
  // Counts the bytes appended, those still in the buffer included: (full - 1) + (full - 10) + 10.
  EXPECT_EQ(st.NcBytesWritten, static_cast<std::int32_t>(2 * full - 1));
  // A text longer than the buffer goes out in pieces, whole.
  NcBufferAppend(st, std::string(2 * full + 5, 'c'));
  EXPECT_LT(st.NcBufferFill, full);
  NcBufferFlush(st);
  FileClose(st.NcOutputFile);
  EXPECT_EQ(test::readFileBytes("out.nc").size(), 4 * full + 4);
  EXPECT_FALSE(st.NcWriteFailed);
}

TEST(NcBlockWriter, LongBlocksKeepTheirBlockEnd) {
  test::TempProgramFolder folder;
  NcWriterState st;
  PrepareState(st, 1, 1);
  ASSERT_TRUE(OpenOutput(st, "out.nc"));
  const std::string longText(300, 'X');
  const std::string hugeText(12000, 'Y');
  NcWriteBlock(st, longText);
  NcWriteBlock(st, hugeText);
  NcWriteBlock(st, "M30");
  NcBufferFlush(st);
  FileClose(st.NcOutputFile);
  EXPECT_EQ(test::readFileBytes("out.nc"),
            "N1 " + longText + " *\r\nN2 " + hugeText + " *\r\nN3 M30 *\r\n");
}

TEST(NcBlockWriter, RefusedWriteSetsTheFailureForTheRestOfTheRun) {
  NcWriterState st;
  PrepareState(st, 0, 0);
  ErrorState = 0;
  // This Linux device opens normally and refuses writes as if the disk were full.
  ASSERT_TRUE(OpenOutput(st, "/dev/full"));
  NcBufferAppend(st, "G0 X1\r\n");
  NcBufferFlush(st);
  EXPECT_TRUE(st.NcWriteFailed);
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);
  // The buffer is emptied although its bytes were refused.
  EXPECT_EQ(st.NcBufferFill, 0);
  FileClose(st.NcOutputFile);
  ErrorState = 0;
}

TEST(NcBlockWriter, CopiesTextFilesAsBlocks) {
  test::TempProgramFolder folder;
  // Covers an empty line, which uses up no number, a line ended by LF alone and a last line
  // without an end. The missing file adds nothing.
  test::writeFileBytes("ErgaenzKopf.PGM", "G54\r\n\r\nM8\nlast");
  NcWriterState st;
  PrepareState(st, 24, 1);
  NcCopyTextFile(st, "ErgaenzKopf.PGM");
  NcCopyTextFile(st, "Missing.PGM");
  EXPECT_EQ(Buffered(st), "N1 G54;\r\nN2 M8;\r\nN3 last;\r\n");
}

TEST(NcBlockWriter, UpperCaseBlocksTurnUmlautsToo) {
  NcWriterState st;
  PrepareState(st, 0, 0);
  // The umlauts are single bytes: FC becomes DC and E4 becomes C4.
  NcWriteBlockUpper(st,
                    "(werkzeug f\xFC"
                    "r k\xE4"
                    "se)");
  EXPECT_EQ(Buffered(st),
            "(WERKZEUG F\xDC"
            "R K\xC4"
            "SE)\r\n");
}

TEST(NcBlockWriter, EscAbortAsksAndOtherKeysAreSwallowed) {
  test::NcTestEnvironment env;
  ScopedEscAbortCheck esc{AskEscAbort};
  // Used in order: the first Esc is answered no, the second yes.
  env.boxes.answers = {false, true};

  EXPECT_FALSE(NcEscAbortRequested());  // no key
  KeyBufferPut('a');
  EXPECT_FALSE(NcEscAbortRequested());
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(env.boxes.boxes.empty());
  KeyBufferPut(27);
  EXPECT_FALSE(NcEscAbortRequested());  // answered no
  ASSERT_EQ(env.boxes.boxes.size(), 1u);
  EXPECT_EQ(env.boxes.boxes[0].text, GetMessageText(29, -39));
  EXPECT_EQ(ErrorState, 0);
  KeyBufferPut(27);
  EXPECT_TRUE(NcEscAbortRequested());
  // Yes sets ErrorState to 1; it is cleared again for the tests that follow.
  EXPECT_EQ(ErrorState, 1);
  ErrorState = 0;
}

}  // namespace
}  // namespace pelo
