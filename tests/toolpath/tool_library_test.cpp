/*
 * Checks how tool libraries move between files and the tool table, which is held in the settings
 * image and reached through copies with ToolTableGet and ToolTablePut. A library file is a note of
 * 204 bytes followed by tool records of 140 bytes each. The first fixture calls the reading and
 * writing functions directly with whole, short, damaged and missing files, and with the start
 * library that fills default entries. The second builds on it and runs the save and load commands
 * through a scripted file dialog, also watching the remembered folder and the drawing's own note.
 */
#include "toolpath/tool_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_notes.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/pstring.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/module_init.h"
#include "toolpath/tool_table.h"
#include "toolpath/ui/tool_library_commands.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// Every test starts with a new settings image, a cleared global ErrorState and its own temporary
// folder. As a member, folder_ exists before SetUp writes the event log and is still there when
// TearDown frees the image.
class ToolLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    writeFileBytes(kEventLogName, "");
    InitToolpathModule();
    // The image must be allocated before ParDefaults can fill it.
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }

  static ToolRecord Numbered(int n) {
    ToolRecord t;
    // Records are compared with memcmp, so every byte has to be defined, including those that
    // InitToolRecord may not set.
    std::memset(&t, 0, sizeof t);
    InitToolRecord(t, 3);
    // Name, radius and station all depend on n, so a record in the wrong place is noticed: n = 7
    // gives Werkzeug 7, radius 7.5 and station 8.
    t.Name.set("Werkzeug " + std::to_string(n));
    t.TipRadius = 0.5f + n;
    t.ChangeStation = static_cast<std::uint16_t>(n + 1);
    return t;
  }
  // A library file of a note and the given records.
  static std::string Library(const std::vector<ToolRecord>& tools, std::size_t extraBytes = 0) {
    // The note begins with a length byte and its characters, here 4 and Test, and the rest stays
    // zero. Extra bytes after the last record stand for a record that was cut off, and their value
    // 7F would show up if they were taken over.
    std::string bytes(kWzbNoteBytes, '\0');
    bytes[0] = 4;
    bytes.replace(1, 4, "Test");
    for (const ToolRecord& t : tools) bytes.append(reinterpret_cast<const char*>(&t), sizeof t);
    bytes.append(extraBytes, '\x7F');
    return bytes;
  }
  test::TempProgramFolder folder_;
};

TEST_F(ToolLibraryTest, SaveAndLoadGiveBackTheTable) {
  ToolTable table;
  ToolTableGet(table);
  // Every seventh tool is changed and the others stay default, so a shifted table cannot compare
  // equal.
  for (int n = 0; n < kToolCount; n += 7) table.tools[n] = Numbered(n);
  ToolTablePut(table);
  FileNote note{};
  note.lines[0].set("Meine Fraeser");
  note.lines[3].set("Zeile 4");
  WriteToolLibraryFile("MEINE.WZB", note);
  std::string bytes = readFileBytes("MEINE.WZB");
  ASSERT_EQ(bytes.size(), kWzbFileBytes);
  EXPECT_EQ(std::memcmp(bytes.data(), &note, sizeof note), 0);

  // The reset clears tools 0 to 49. The numbered ones among them, 0, 7 and so on up to 49, can
  // match again only through the load.
  ResetFirstFiftyTools();
  ReadToolLibraryFile("meine.wzb");  // names ignore case
  ToolTable back;
  ToolTableGet(back);
  EXPECT_EQ(std::memcmp(&back, &table, sizeof back), 0);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(ToolLibraryTest, ShortFileReplacesOnlyTheWholeRecordsItHolds) {
  ToolTable before;
  ToolTableGet(before);
  // The file ends in the middle of record 10. Giving that tool values of its own makes even a
  // partial overwrite visible.
  before.tools[10] = Numbered(99);
  ToolTablePut(before);
  std::vector<ToolRecord> ten;
  for (int n = 0; n < 10; ++n) ten.push_back(Numbered(n));
  // 204 + 1400 bytes and then half a record.
  writeFileBytes("ZEHN.WZB", Library(ten, 70));
  ReadToolLibraryFile("ZEHN.WZB");
  ToolTable after;
  ToolTableGet(after);
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(std::memcmp(&after.tools[n], &ten[n], sizeof(ToolRecord)), 0) << n;
  for (int n = 10; n < kToolCount; ++n)
    EXPECT_EQ(std::memcmp(&after.tools[n], &before.tools[n], sizeof(ToolRecord)), 0) << n;
}

TEST_F(ToolLibraryTest, OldAndDamagedRecordsAreMadeSound) {
  std::vector<ToolRecord> tools;
  for (int n = 0; n < 3; ++n) {
    ToolRecord t = Numbered(n);
    // A record of version 52 is raised to 53 on loading, and its plunge angle and two extra fields
    // are cleared. Other values such as the tip radius have to survive that step.
    t.Version = 52;
    t.PlungeAngle = 45;
    t.Extra107 = 9;
    t.Extra128 = 1;
    tools.push_back(t);
  }
  // Values that are not finite are replaced field by field: the NaN feed becomes 2 and the
  // infinite pass depth becomes 0, while the rest of the record is kept.
  tools[1].FeedXY = std::nanf("");
  tools[2].PassDepths[0] = INFINITY;
  writeFileBytes("ALT.WZB", Library(tools));
  ReadToolLibraryFile("ALT.WZB");
  ToolTable after;
  ToolTableGet(after);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(after.tools[n].Version, 53);
    EXPECT_EQ(after.tools[n].PlungeAngle, 0);
    EXPECT_EQ(after.tools[n].Extra107, 0);
    EXPECT_EQ(after.tools[n].Extra128, 0);
    EXPECT_EQ(+after.tools[n].TipRadius, 0.5f + n);
  }
  EXPECT_EQ(+after.tools[1].FeedXY, 2.0f);
  EXPECT_EQ(+after.tools[2].PassDepths[0], 0.0f);
}

TEST_F(ToolLibraryTest, MissingLibraryLeavesTheTableAndReportsTheOpen) {
  ToolTable before;
  ToolTableGet(before);
  // The load returns nothing, so the failed open shows only in ErrorState, and the table must stay
  // equal byte for byte.
  ReadToolLibraryFile("FEHLT.WZB");
  EXPECT_EQ(ErrorState, kIoOpenExisting);
  ToolTable after;
  ToolTableGet(after);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
}

TEST_F(ToolLibraryTest, StartLibraryFillsDefaultEntriesUpToTheFirstUserTool) {
  std::vector<ToolRecord> many;
  // The library holds 205 records, five more than the table has room for, so the fill also has to
  // stop at the table's end.
  for (int n = 0; n < 205; ++n) many.push_back(Numbered(n));
  writeFileBytes(kStartToolLibraryName, Library(many));

  struct Case {
    int userTool;  // -1 none
    int filledUpTo;
  };
  // Without a user tool all 200 entries are filled. One at 60 stops the fill there, so 0 to 59 are
  // loaded and 61 onwards stay default. One at 49 or at 0, within the first fifty, keeps the whole
  // library out.
  for (Case c : {Case{-1, 200}, Case{60, 60}, Case{49, 0}, Case{0, 0}}) {
    // The case before may have filled the table, so the defaults are set again for each case.
    ParDefaults();
    ToolTable table;
    ToolTableGet(table);
    ToolRecord user = Numbered(1000);
    if (c.userTool >= 0) table.tools[c.userTool] = user;
    ToolTablePut(table);
    LoadStartToolLibrary();
    ToolTableGet(table);
    for (int n = 0; n < kToolCount; ++n) {
      if (n < c.filledUpTo)
        EXPECT_EQ(std::memcmp(&table.tools[n], &many[n], sizeof(ToolRecord)), 0)
            << c.userTool << ": " << n;
      else if (n == c.userTool)
        EXPECT_EQ(table.tools[n].ChangeStation, user.ChangeStation);
      else
        EXPECT_TRUE(ToolRecordIsDefault(table.tools[n])) << c.userTool << ": " << n;
    }
  }
}

TEST_F(ToolLibraryTest, StartLibraryCutShortTakesNoPartialRecord) {
  std::vector<ToolRecord> two = {Numbered(0), Numbered(1)};
  // The 100 bytes after the second record are fewer than the 140 of a whole one, so tool 2 must
  // remain a default record.
  writeFileBytes(kStartToolLibraryName, Library(two, 100));
  LoadStartToolLibrary();
  ToolTable table;
  ToolTableGet(table);
  EXPECT_EQ(std::memcmp(&table.tools[1], &two[1], sizeof(ToolRecord)), 0);
  EXPECT_TRUE(ToolRecordIsDefault(table.tools[2]));
  EXPECT_EQ(table.tools[2].Version, 53);
}

TEST_F(ToolLibraryTest, BuiltStartLibraryGivesACompleteFinishingTool) {
  // This test uses the start library from the program folder instead of one built here, so it
  // depends on that file's content: tool 8 has to be complete.
  ASSERT_TRUE(folder_.copyFromProgramDir(kStartToolLibraryName));
  LoadStartToolLibrary();
  ToolRecord tool;
  GetToolRecord(tool, 8);
  EXPECT_TRUE(ToolValuesComplete(tool));
  EXPECT_TRUE(ToolTableHasUserTools(19));
  // The argument is the last index looked at, so -1 covers no tool and gives false even with a
  // filled table.
  EXPECT_FALSE(ToolTableHasUserTools(-1));
}

// The two menu commands, answered through the file dialog.
class ToolLibraryCommandTest : public ToolLibraryTest {
 protected:
  void SetUp() override {
    // The base part goes first because SetLastFolder below stores into the settings image it
    // allocates. TearDown runs the other way round and frees the image last.
    ToolLibraryTest::SetUp();
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ProgramFolder = folder_.dir();
    std::filesystem::create_directories(folder_.path() / "libs");
    std::filesystem::create_directories(folder_.path() / "other");
    SetLastFolder(libs());
    CurrentFileNote = FileNote{};
    // The global note gets a text of its own, so a command that replaces or clears it is noticed.
    CurrentFileNote.lines[0].set("Notiz der Zeichnung");
  }
  void TearDown() override {
    CurrentFileNote = FileNote{};
    CloseMessageTextFile();
    ToolLibraryTest::TearDown();
  }
  std::string libs() const { return folder_.dir() + "libs/"; }
  static void SetLastFolder(const std::string& folder) {
    // The whole string buffer is stored, not just the used part, so it is zeroed before the text
    // is set.
    PString<255> text{};
    text.set(folder);
    ParPut(kParToolLibraryFolderSection, &text, sizeof text);
  }
  static std::string LastFolder() {
    PString<255> text{};
    ParGet(kParToolLibraryFolderSection, &text, sizeof text);
    return text.str();
  }
  static std::string NoteOf(const FileNote& note) {
    // As a string of all its bytes, zeros included, a note can be compared with EXPECT_EQ.
    return std::string(reinterpret_cast<const char*>(&note), sizeof note);
  }

  // The script is built on the screen, and members are constructed in the order they are declared,
  // so the screen has to stay first.
  test::HeadlessScreen screen_{800, 600};
  test::InputScript script_{screen_};
};

TEST_F(ToolLibraryCommandTest, SaveWritesTheTableWithAnEmptyNoteAndKeepsTheDrawingsNote) {
  ToolTable table;
  ToolTableGet(table);
  table.tools[3] = Numbered(3);
  ToolTablePut(table);
  const FileNote drawingNote = CurrentFileNote;
  // The dialog starts in other, while the typed path leads to libs. The folder remembered
  // afterwards must therefore come from the chosen file. The name is typed without an extension,
  // and the file gets .WZB.
  SetLastFolder(folder_.dir() + "other/");

  script_.text("../libs/satz").keys({test::kEnter});
  SaveToolLibraryAs();

  const std::string bytes = readFileBytes(folder_.path() / "libs" / "satz.WZB");
  ASSERT_EQ(bytes.size(), kWzbFileBytes);
  // The four lines of the note take 51 bytes each, so their length bytes lie at 0, 51, 102 and
  // 153. Zero there means an empty line.
  for (int line = 0; line < 4; ++line) EXPECT_EQ(bytes[51 * line], 0) << line;
  EXPECT_EQ(std::memcmp(bytes.data() + kWzbNoteBytes, &table, sizeof table), 0);
  EXPECT_EQ(LastFolder(), libs());
  EXPECT_EQ(NoteOf(CurrentFileNote), NoteOf(drawingNote));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ToolLibraryCommandTest, LoadReplacesTheRecordsTheChosenFileHolds) {
  std::vector<ToolRecord> ten;
  for (int n = 0; n < 10; ++n) ten.push_back(Numbered(n));
  writeFileBytes(folder_.path() / "libs" / "zehn.wzb", Library(ten));
  ToolTable before;
  ToolTableGet(before);

  // The file holds ten records, so the command must replace tools 0 to 9 and leave 10 to 199 as
  // they were.
  script_.text("zehn.wzb").keys({test::kEnter});
  LoadToolLibraryFile();

  ToolTable after;
  ToolTableGet(after);
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(std::memcmp(&after.tools[n], &ten[n], sizeof(ToolRecord)), 0) << n;
  for (int n = 10; n < kToolCount; ++n)
    EXPECT_EQ(std::memcmp(&after.tools[n], &before.tools[n], sizeof(ToolRecord)), 0) << n;
  EXPECT_EQ(LastFolder(), libs());
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ToolLibraryCommandTest, CancellingChangesNothing) {
  writeFileBytes(folder_.path() / "libs" / "zehn.wzb", Library({Numbered(0)}));
  ToolTable before;
  ToolTableGet(before);
  const FileNote drawingNote = CurrentFileNote;
  SetLastFolder(libs());

  // Each command gets its own Esc just before it runs, and both must leave the table, the folder
  // and the note alone.
  script_.keys({test::kEsc});
  SaveToolLibraryAs();
  script_.keys({test::kEsc});
  LoadToolLibraryFile();

  ToolTable after;
  ToolTableGet(after);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  EXPECT_EQ(std::filesystem::directory_iterator(folder_.path() / "libs")->path().filename(),
            "zehn.wzb");
  EXPECT_EQ(LastFolder(), libs());
  EXPECT_EQ(NoteOf(CurrentFileNote), NoteOf(drawingNote));
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
