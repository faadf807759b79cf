/*
 * Checks how a four-line file note is stored and read back. NoteBytes builds the raw record, the
 * read test places it at the offset that belongs to a file type and compares the text from
 * ReadFileNote, and the last test looks at the record FileNoteSetLines writes. A note that cannot
 * be read has to give an empty text.
 */
#include "platform/file_notes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::string NoteBytes(const std::vector<std::string>& lines) {
  FileNote note{};
  FileNoteSetLines(note, lines);
  return std::string(reinterpret_cast<const char*>(&note), sizeof note);
}

const std::string kFourLines = NoteBytes({"Fr\x84ser 3 mm", "", "Kunde Meier", "Zeile vier"});
const std::string kFourLinesText = "Fr\x84ser 3 mm\r\n\r\nKunde Meier\r\nZeile vier";

TEST(FileNotes, ReadsTheNoteWhereEachFileTypeKeepsIt) {
  test::TempProgramFolder folder;
  std::string damaged = kFourLines;
  damaged[102] = 51;  // line 3 claims 51 characters
  struct Case {
    const char* name;
    const char* extension;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"plan.sld", ".sld", std::string(175, 'h') + kFourLines, kFourLinesText},
      {"lib.wzb", ".wzb", kFourLines + std::string(28000, '\1'), kFourLinesText},
      {"a.akv", ".akv", kFourLines, kFourLinesText},
      // The note of a drawing lies behind its header, not at the start.
      {"front.sld", ".sld", kFourLines + std::string(175, 'h'), ""},
      {"short.sld", ".sld", std::string(300, '\0'), ""},
      {"short.wzb", ".wzb", kFourLines.substr(0, 203), ""},
      {"bad.wzb", ".wzb", damaged, ""},
      {"other.txt", ".txt", kFourLines, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeFileBytes(folder.path() / c.name, c.bytes);
    // The old value shows that a failed read clears the text instead of leaving it.
    std::string text = "old";
    ReadFileNote(c.name, c.extension, text);
    EXPECT_EQ(text, c.expected);
  }
  std::string text = "old";
  ReadFileNote("missing.sld", ".sld", text);
  EXPECT_EQ(text, "");
  // Names are found ignoring case, as on the program's file system.
  ReadFileNote("PLAN.SLD", ".sld", text);
  EXPECT_EQ(text, kFourLinesText);
}

TEST(FileNotes, SettingLinesClearsTheRecordAndCutsEachLine) {
  FileNote note;
  std::memset(&note, 0x55, sizeof note);
  FileNoteSetLines(note, {std::string(60, 'x'), "zwei"});
  EXPECT_EQ(note.lines[0].str(), std::string(50, 'x'));
  EXPECT_EQ(note.lines[1].str(), "zwei");
  EXPECT_EQ(note.lines[2].len, 0);
  EXPECT_EQ(note.lines[3].len, 0);
  const std::string bytes(reinterpret_cast<const char*>(&note), sizeof note);
  // The used bytes are 51 for the full first line and 1 + 4 for "zwei", so the remaining 148 of
  // the 204 have to be zero although the record was filled with 0x55.
  EXPECT_EQ(bytes.substr(51 + 5), std::string(204 - 56, '\0'));
  EXPECT_EQ(FileNoteText(note), std::string(50, 'x') + "\r\nzwei\r\n\r\n");
}

}  // namespace
}  // namespace pelo
