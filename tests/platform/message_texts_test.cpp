/*
 * Checks reading numbered texts from the message file, the boxes built from them and the string
 * helpers. The message file stays open between calls and errors go to the global ErrorState, so
 * tests close the file and reset the state around their work. A capture replaces the real boxes,
 * recording what was asked and giving prepared answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// A message file with "Fehler" as message 1 and "Abbruch?" as message 2.
std::string MessageFixture() {
  // The subtraction is unsigned, so a text must not exceed 40 characters. The blank first line is
  // message 0, which makes the line index equal the message number.
  auto line = [](std::string text) { return text.append(40 - text.size(), ' ') + "\r\n"; };
  return line("") + line("Fehler") + line("Abbruch?");
}

class MessageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFileBytes(kMessageTextFileName, MessageFixture());
    test::writeFileBytes(kEventLogName, "");
    // Drops a file that may still be open from an earlier test, so that the one just written is
    // read.
    CloseMessageTextFile();
    OpenMessageTextFile();
    ErrorState = 0;
  }
  // Runs before folder_ is destroyed, so the file is closed before its folder goes.
  void TearDown() override { CloseMessageTextFile(); }
  test::TempProgramFolder folder_;
};

TEST_F(MessageTextTest, LengthSignDecidesTrimming) {
  EXPECT_EQ(GetMessageText(1, -39), "Fehler");
  // A positive length pads with blanks, 6 + 33 = 39; a negative one trims them and still limits
  // the length, as -3 shows.
  EXPECT_EQ(GetMessageText(1, 39), "Fehler" + std::string(33, ' '));
  EXPECT_EQ(GetMessageText(2, -3), "Abb");
  std::string raw;
  GetMessageTextRaw(2, raw);
  EXPECT_EQ(raw.size(), 39u);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(MessageTextTest, NumberBeyondTheFileGivesBlankTextAndBlockReadError) {
  EXPECT_EQ(GetMessageText(50, 20), std::string(20, ' '));
  EXPECT_EQ(ErrorState, 1011);
  // Cleared so that the second call has to raise the error by itself.
  ErrorState = 0;
  EXPECT_EQ(GetMessageText(-1, -20), "");
  EXPECT_EQ(ErrorState, 1011);
}

TEST_F(MessageTextTest, ErrorNoShowsMessageOrFileError) {
  test::MessageBoxCapture boxes;
  ShowErrorNo(1);
  // From 10000 up the number carries an I/O result: 10005 - 10000 = 5, right-aligned in three
  // places.
  ShowErrorNo(10005);
  ShowErrorNo(10103);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].text, "Fehler");
  EXPECT_EQ(boxes.boxes[0].caption, "Error");
  EXPECT_EQ(boxes.boxes[1].text, " File-Error IOResult=  5");
  EXPECT_EQ(boxes.boxes[2].text, " File-Error IOResult=103");
}

TEST_F(MessageTextTest, QuestionsAnswerFromTheBox) {
  test::MessageBoxCapture boxes;
  boxes.answers = {true, false};
  bool answer = false;
  // The answer comes back twice, as return value and through the reference.
  EXPECT_TRUE(AskYesNoMsg(2, answer));
  EXPECT_TRUE(answer);
  EXPECT_FALSE(AskYesNoTwoLines("a", "b", answer));
  EXPECT_EQ(boxes.boxes[0].text, "Abbruch?");
  EXPECT_EQ(boxes.boxes[0].caption, kProductName);
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_EQ(boxes.boxes[1].text, "a\r\nb");
}

TEST(BuiltMessageFile, HoldsTheGermanTextsInTheDosCodePage) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
  CloseMessageTextFile();
  // No explicit open comes first: the read opens the file on demand.
  EXPECT_EQ(GetMessageText(10, -39), "Programm beenden?");
  EXPECT_EQ(GetMessageText(598, -29),
            "\x99"
            "ffnen");
  EXPECT_EQ(test::readFileBytes(kMessageTextFileName).size() % kMessageLineSize, 0u);
  CloseMessageTextFile();
}

TEST(StringHelpers, PadTrimAndSpace) {
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  // The count wraps at 256, so 258 gives 2 blanks.
  EXPECT_EQ(SpaceString(258), "  ");
  std::string t = "ab  cd";
  // Counted from 1, position 5 is the "c". Nothing from there on is kept, and the blanks before it
  // are trimmed.
  TrimRightTo(t, 5);
  EXPECT_EQ(t, "ab");
  t = "   x";
  TrimRightTo(t, 3);
  EXPECT_EQ(t, "");
}

TEST(StringHelpers, UpperCaseDETurnsLatin1UmlautsAndKeepsSharpS) {
  std::string t = "abz\xE4\xF6\xFC\xDF\x84";
  // 0x84 is a-umlaut in the DOS code page, not in Latin-1, and stays as it is.
  UpperCaseDE(t);
  EXPECT_EQ(t, "ABZ\xC4\xD6\xDC\xDF\x84");
}

TEST(StringHelpers, TextBufAppendNeverPassesTheBuffer) {
  char buf[kTextBufSize];
  std::uint16_t used = 0;
  TextBufAppend(buf, used, "abc");
  EXPECT_EQ(used, 3);
  EXPECT_STREQ(buf, "abc");
  // Jumps close to the end: of ten characters only three fit before the terminator at 1023, and a
  // further append changes nothing.
  used = 1020;
  TextBufAppend(buf, used, "0123456789");
  EXPECT_EQ(used, 1023);
  EXPECT_EQ(std::string(buf + 1020, 3), "012");
  EXPECT_EQ(buf[1023], '\0');
  TextBufAppend(buf, used, "x");
  EXPECT_EQ(used, 1023);
}

}  // namespace
}  // namespace pelo
