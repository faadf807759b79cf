// Single steps of start-up on the headless host and in a fresh folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_halt.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"
#include "vector/document_state.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Splits at line feeds and drops a carriage return before them. A line end at the very end of the
// file adds no empty last line, so the number of lines can be checked exactly.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(test::readFileBytes(file));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "alt " + std::to_string(i) + "\r\n";
  return text;
}

TEST(StartSessionLogTest, KeepsTheLast800LinesThenWritesTheStartLines) {
  // With 1000 old lines the first 200 go, so "alt 201" leads and "alt 1000" is at index 799.
  // Exactly 800 is the limit at which nothing may be dropped. Either way the new start lines begin
  // at index 800.
  for (int count : {1000, 800}) {
    test::TempProgramFolder folder;
    test::writeFileBytes(folder.path() / "MENUREC.TXT", NumberedLines(count));
    StartSessionLog();
    const std::vector<std::string> lines = Lines(folder.path() / "MENUREC.TXT");
    ASSERT_GE(lines.size(), 805u) << count;
    EXPECT_EQ(lines[0], count == 1000 ? "alt 201" : "alt 1") << count;
    EXPECT_EQ(lines[799], "alt " + std::to_string(count)) << count;
    EXPECT_EQ(lines[800].rfind("#0000 : Start ", 0), 0u) << lines[800];
    EXPECT_EQ(lines[801].rfind("#0000 : AktVerz=", 0), 0u) << lines[801];
    EXPECT_EQ(lines[802].rfind("#9800 : EPar KA=", 0), 0u) << lines[802];
    EXPECT_EQ(lines[803].rfind("#9801 : EPar FR=", 0), 0u) << lines[803];
    EXPECT_EQ(lines[804], "#9802 : FPar LF=0 FS=0 FK=0 KF=0");
    EXPECT_FALSE(fs::exists(folder.path() / "MENUREC.BAK"));
  }
}

TEST(StartSessionLogTest, AMissingLogIsCreated) {
  test::TempProgramFolder folder;
  StartSessionLog();
  const std::vector<std::string> lines = Lines(folder.path() / "MENUREC.TXT");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("#0000 : Start ", 0), 0u);
}

const char* const kRequiredFiles[] = {"QZSBiPrg.DAT", "Font.HZE",  "V4Irad.TXT",
                                      "PELO.TX0",     "PELO.TXT",  "Resourc1.DLL",
                                      "VHF.DEV",      "ZUORD.ASC", "QZSBild.DAT"};

TEST(CheckInstallationTest, AMissingFileIsListedAndReported) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  for (const char* name : kRequiredFiles) {
    // VHF.DEV stays absent as the one file that is really missing, and PELO.TX0 keeps the real
    // texts copied above instead of dummy content.
    if (std::string(name) == "VHF.DEV" || std::string(name) == "PELO.TX0") continue;
    test::writeFileBytes(folder.path() / name, "more than ten bytes");
  }
  // A file of ten bytes counts as missing.
  test::writeFileBytes(folder.path() / "ZUORD.ASC", "0123456789");
  test::MessageBoxCapture boxes;
  test::TextEditorCapture editor;
  CheckInstallation();
  // The list opens in the text editor under its full name.
  ASSERT_EQ(editor.files.size(), 1u);
  EXPECT_EQ(fs::path(editor.files[0]), fs::current_path() / "FehlerDatei.TXT");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_EQ(text.rfind("Zur korrekten \"Minimal-Installation\"\r\n", 0), 0u);
  // The box shows the list of what is missing, and only that.
  const std::size_t list = text.find("Es fehlen:");
  ASSERT_NE(list, std::string::npos) << text;
  // The searches start at the heading of the list, so a file name in the text before it does not
  // count.
  EXPECT_NE(text.find("VHF.DEV", list), std::string::npos) << text;
  EXPECT_NE(text.find("ZUORD.ASC", list), std::string::npos) << text;
  EXPECT_EQ(text.find("QZSBild.DAT", list), std::string::npos) << text;
  const std::vector<std::string> lines = Lines(folder.path() / "FehlerDatei.TXT");
  // One line for each of the nine required files, present or not; unlike the box, the list file
  // also names what was found.
  ASSERT_EQ(lines.size(), 9u);
  // The separator stands in a fixed column, whatever the lengths of name and description.
  for (const std::string& line : lines) EXPECT_EQ(line.substr(40, 3), " : ") << line;
  EXPECT_EQ(lines[6], "\"VHF.DEV\"            Direktausgabe vhf   :  0 = fehlt");
  EXPECT_EQ(lines[7].substr(0, 11), "\"ZUORD.ASC\"");
  EXPECT_EQ(lines[7].substr(lines[7].size() - 10), " 0 = fehlt");
  // The font is listed by the pattern *.HZE, not by the name of the file created here.
  EXPECT_EQ(lines[1], "\"*.HZE\"              Font(s)             :  1 = vorhanden");
}

TEST(CheckInstallationTest, WithEveryFileInPlaceNothingIsShownOrWritten) {
  test::TempProgramFolder folder;
  // Dummy content is enough even for PELO.TX0: the 19 bytes are over the limit of ten.
  for (const char* name : kRequiredFiles)
    test::writeFileBytes(folder.path() / name, "more than ten bytes");
  test::MessageBoxCapture boxes;
  CheckInstallation();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(fs::exists(folder.path() / "FehlerDatei.TXT"));
}

TEST(CheckFolderWritableTest, AWritableFolderPassesAndKeepsNoTestFile) {
  test::TempProgramFolder folder;
  test::MessageBoxCapture boxes;
  CheckFolderWritable();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(fs::exists(folder.path() / "PL-TestNam.bak"));
}

// In a child process that may not write the folder (root is made the nobody
// user for it): the write test shows its message and ends the program.
TEST(CheckFolderWritableTest, AReadOnlyFolderShowsTheMessageAndShutsDown) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  // Read and search permission only. The copy above has to come first, since no file can be
  // created in the folder after this.
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // The tested function ends the program and the switch to another user cannot be undone, so both
  // happen in a child. It reports the box texts through the pipe and the outcome through its exit
  // code: 90 user switch failed, 91 pipe write failed, 92 wrong program exit code, 93 no exit at
  // all.
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    // Root ignores the permission bits, so it has to be given up. The group goes first, because
    // after setuid the process may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    // The exit handler below captures nothing, so what it uses must be static.
    static int out;
    out = pipeFds[1];
    static test::MessageBoxCapture* boxes = new test::MessageBoxCapture;
    ProcessExit = [](int code) {
      for (const std::string& t : boxes->texts()) {
        const std::string line = t + "\n";
        if (write(out, line.data(), line.size()) < 0) _exit(91);
      }
      // _exit skips the destructors and exit handlers inherited from the parent, which would
      // otherwise run a second time in the child.
      _exit(code == 0 ? 0 : 92);
    };
    CommandNumber = 0;
    CheckFolderWritable();
    _exit(93);  // the program went on
  }
  // While the parent holds the write end open, read never reports the end of the data and the loop
  // below would not finish.
  close(pipeFds[1]);
  std::string texts;
  char buf[256];
  // The pipe is emptied before waiting for the child; a child blocked on a full pipe would never
  // exit.
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) texts.append(buf, n);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes the folder writable again before the next assertion can leave the test, so that its
  // files can be removed.
  chmod(folder.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The handler adds one line feed per box, so this also shows that there was exactly one box,
  // with both messages in it.
  EXPECT_EQ(texts, GetMessageText(4021, -40) + "\r\n" + GetMessageText(4022, -40) + "\n");
  EXPECT_FALSE(fs::exists(folder.path() / "PL-TestNam.bak"));
}

TEST(LoadSessionStateTest, ReadsTheFirstTextObjectOrRepairsAShortFile) {
  test::TempProgramFolder folder;
  // A file with a header that counts one object, and the object.
  std::string file(379 + 219, '\0');
  file[35] = 1;
  // Object 1 starts right behind the 379 header bytes. The first 160 of its 219 bytes are the text
  // object, the remaining 59 the frame.
  file[379] = 'T';
  file[379 + 160] = 'F';
  test::writeFileBytes(folder.path() / "HS01.TMP", file);
  LoadTextObjectHeader();
  std::int16_t number = 1;
  LoadSessionState(number);
  EXPECT_EQ(CurrentTextObject[0], 'T');
  EXPECT_EQ(CurrentTextFrame[0], 'F');

  // Too short: the header of a new drawing and a fresh object 1 behind it.
  test::writeFileBytes(folder.path() / "HS01.TMP", std::string(100, '\x01'));
  LoadTextObjectHeader();
  LoadSessionState(number);
  const std::string repaired = test::readFileBytes(folder.path() / "HS01.TMP");
  // 379 header bytes and one object of 219.
  ASSERT_EQ(repaired.size(), 598u);
  float gr = 0;
  // Copied out byte by byte because offset 37 is not aligned for a float. The short file held only
  // bytes of value 1, so 150 must come from the rewritten header.
  std::memcpy(&gr, repaired.data() + 37, 4);
  EXPECT_EQ(gr, 150.0f);
  EXPECT_EQ(repaired.substr(379, 160),
            std::string(reinterpret_cast<const char*>(CurrentTextObject), 160));
  EXPECT_EQ(CurrentTextObject[57], 0);
}

TEST(ScreenLayoutTest, LegendAndRulersPlaceTheView) {
  WorkTop = 51;
  SidePanelX = 847;
  ScreenMaxY = 767;
  // Expected are shown, left, top, right and bottom. Rulers take 14 pixels at the left and at the
  // top (51 + 14 = 65), the legend 21 at the left, and both together 35. The right edge is one
  // pixel short of the side panel at 847.
  struct Case {
    bool legend, rulers;
    ScreenRect view;
  } cases[] = {
      {false, false, {0, 0, 51, 846, 767}},
      {false, true, {1, 14, 65, 846, 767}},
      {true, false, {0, 21, 51, 846, 767}},
      {true, true, {1, 35, 65, 846, 767}},
  };
  for (const Case& c : cases) {
    SetScreenLayout(c.legend, c.rulers);
    EXPECT_EQ(ViewRect.shown, c.view.shown);
    EXPECT_EQ(ViewRect.left, c.view.left) << c.legend << c.rulers;
    EXPECT_EQ(ViewRect.top, c.view.top) << c.legend << c.rulers;
    EXPECT_EQ(ViewRect.right, c.view.right);
    EXPECT_EQ(ViewRect.bottom, c.view.bottom);
    EXPECT_EQ(LegendRect.shown, c.legend ? 1 : 0);
    // A hidden legend has its bottom at WorkTop, 51, instead of the bottom of the screen.
    EXPECT_EQ(LegendRect.bottom, c.legend ? 767 : 51);
    EXPECT_EQ(TopRulerRect.shown, c.rulers ? 1 : 0);
  }
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(ExitKeepDataDialogTest, TheQuestionNamesTheWorkDataThatExist) {
  struct Case {
    bool drawing, texts, relief;
    int messages[3];  // of the list, 0 for none
    // joins[i] stands between message i and the next: a comma between earlier names, a plus before
    // the last, as in "738, 2885 + 697".
    const char* joins[2];
  } cases[] = {
      {false, false, false, {0, 0, 0}, {"", ""}},
      {true, false, false, {738, 0, 0}, {"", ""}},
      {false, true, true, {2885, 697, 0}, {" + ", ""}},
      {true, true, true, {738, 2885, 697}, {", ", " + "}},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    // 13 bytes are one layer record, enough for the drawing to count as existing.
    if (c.drawing) test::writeFileBytes(folder.path() / "Layer0.TMP", std::string(13, '\x0a'));
    if (c.relief) test::writeFileBytes(folder.path() / "RELAR0.TMR", std::string(65, '\0'));
    SldHeader.TextCount = c.texts ? 1 : 0;
    test::MessageBoxCapture boxes(false);
    const int result = ExitKeepDataDialog();
    // With no work data there is nothing to ask: the result is 2 at once and no box appears.
    if (!c.drawing && !c.texts && !c.relief) {
      EXPECT_EQ(result, 2);
      EXPECT_TRUE(boxes.boxes.empty());
      continue;
    }
    std::string list = GetMessageText(c.messages[0], -40);
    for (int i = 1; i < 3 && c.messages[i]; ++i)
      list += c.joins[i - 1] + GetMessageText(c.messages[i], -40);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, list + "\r\n" + GetMessageText(40, -40));
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  }
  // The header is a global, so the count is cleared for the tests that run later.
  SldHeader.TextCount = 0;
}

}  // namespace
}  // namespace pelo
