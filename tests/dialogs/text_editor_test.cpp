/*
 * Tests the text editor from the inside out: the search function, the edit control with its
 * positions and undo, the whole form driven by scripted keys and clicks, and the functions that
 * launch it for a file. The form tests fill a request, build the form from it and queue the
 * complete input before ShowModal runs, because the script is played while the form is open. Steps
 * queued with then() look into the form at that moment and store what they see for the checks
 * after closing.
 */
#include "dialogs/text_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/print_state.h"
#include "platform/main_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"

namespace pelo {
namespace {

using test::HeadlessScreen;
using test::InputScript;
using test::MessageBoxCapture;
using test::readFileBytes;
using test::TempProgramFolder;
using test::writeFileBytes;

// Ctrl with a letter arrives as the letter's place in the alphabet: F is 6, N is 14.
constexpr int kCtrlA = 1, kCtrlF = 6, kCtrlN = 14, kCtrlP = 16, kCtrlR = 18, kCtrlS = 19,
              kCtrlZ = 26;

TEST(TextEditorSearch, MatchCaseStartAndEmptyTexts) {
  struct Case {
    const char* text;
    const char* what;
    int start;
    bool matchCase;
    int found;
  };
  // The result is an index into the text, or -1. A line break counts as one position: in
  // "ab\r\nab" the break is at 2, so the search from 1 finds 3. Without match case the bytes 8E
  // and 84 count as the same letter. An empty text, an empty search text and a start at the end
  // all find nothing.
  const Case cases[] = {
      {"xABx", "ab", 0, false, 1}, {"xABx", "ab", 0, true, -1},     {"xABx", "AB", 0, true, 1},
      {"abab", "ab", 1, false, 2}, {"ab\r\nab", "ab", 1, false, 3}, {"", "ab", 0, false, -1},
      {"abc", "", 0, false, -1},   {"x\x8E", "\x84", 0, false, 1},  {"abc", "ab", 3, false, -1}};
  for (const Case& c : cases) {
    FormTextEdit edit;
    edit.SetText(c.text);
    EXPECT_EQ(SearchText(edit, c.what, c.start, c.matchCase), c.found) << c.text << " / " << c.what;
  }
}

TEST(TextEditControl, EditsUndoAndPositions) {
  FormTextEdit edit;
  // Both kinds of line end split the text, but Text() joins the lines with \r\n only.
  edit.SetText("eins\r\nzwei\ndrei");
  EXPECT_EQ(edit.Lines.size(), 3u);
  // "eins" takes 0 to 3 and its break 4, so the second line starts at 5 and its column 2 is 7.
  EXPECT_EQ(edit.IndexOf({1, 2}), 7);
  EXPECT_EQ(edit.PositionOf(7), (TextPosition{1, 2}));
  // The second argument is a length, not an end: six positions from 2 are n, s, the break, z, w
  // and e.
  edit.SetSelection(2, 6);
  EXPECT_EQ(edit.SelectedText(), "ns\r\nzwe");
  edit.ReplaceSelection("X\r\nY");
  EXPECT_EQ(edit.Text(), "eiX\r\nYi\r\ndrei");
  EXPECT_TRUE(edit.Modified);
  edit.Undo();
  EXPECT_EQ(edit.Text(), "eins\r\nzwei\r\ndrei");
  EXPECT_FALSE(edit.CanUndo());
  edit.SelectAll();
  EXPECT_EQ(edit.SelectedText(), edit.Text());
  // Replacing the whole text is one step of undo.
  edit.ReplaceAllLines({"neu"});
  EXPECT_EQ(edit.Text(), "neu");
  edit.Undo();
  EXPECT_EQ(edit.Text(), "eins\r\nzwei\r\ndrei");
}

class EditorTest : public testing::Test {
 protected:
  TempProgramFolder folder;
  // The order of the members matters: script is built on screen, and file takes its path from
  // folder, so both have to come after what they use.
  HeadlessScreen screen{800, 600};
  InputScript script{screen};
  MessageBoxCapture boxes;
  TextEditorRequest request;
  std::string file = folder.dir() + "text.txt";

  void SetUp() override { request.fileName = file.c_str(); }
  // Runs the editor with the script; the form for looking into it.
  bool Run(TTextEditorQZ& form) {
    form.FormShow();
    form.ShowModal();
    return form.RichEdit.Modified;
  }
};

TEST_F(EditorTest, FindSelectsWithAndWithoutMatchCase) {
  writeFileBytes(file, "xABx");
  TTextEditorQZ form(request);
  std::string selected[3];
  // Without match case "ab" finds AB; with it nothing (the selection stays).
  script.keys({kCtrlF}).text("ab").keys({kEnter}).idle().then([&] {
    selected[0] = form.RichEdit.SelectedText();
    // Clears the first hit, so that an "AB" seen after the second search could only come from that
    // search.
    form.RichEdit.SetSelection(0, 0);
  });
  // No text is typed this time, as the dialog still holds "ab"; Tab goes on to match case and the
  // blank switches it on.
  script.keys({kCtrlF}).keys({kTab, ' ', kEnter}).idle().then([&] {
    selected[1] = form.RichEdit.SelectedText();
  });
  // F3 finds again with what the dialog holds: "AB" with match case.
  script.then([&] {
          form.Find = {"AB", "", true};
        })
      .extended(61)
      .idle()
      .then([&] { selected[2] = form.RichEdit.SelectedText(); });
  script.keys({kEsc});
  EXPECT_FALSE(Run(form));
  EXPECT_EQ(selected[0], "AB");
  EXPECT_EQ(selected[1], "");
  EXPECT_EQ(selected[2], "AB");
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EditorTest, WeitersuchenWalksTheOccurrencesAndStopsAtTheLast) {
  writeFileBytes(file, "ab ab ab");
  TTextEditorQZ form(request);
  std::vector<int> starts;
  auto record = [&] { starts.push_back(form.RichEdit.IndexOf(form.RichEdit.SelectionStart())); };
  script.keys({kCtrlF}).text("ab").keys({kEnter}).idle().then(record);
  // The first two presses reach 3 and 6. The third finds nothing more and has to leave the
  // selection at 6 instead of starting again from the top.
  for (int i = 0; i < 3; ++i) script.extended(61).idle().then(record);
  script.keys({kEsc});
  Run(form);
  EXPECT_EQ(starts, (std::vector<int>{0, 3, 6, 6}));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(EditorTest, ReplaceAllAByAaGivesSixAAndSavesOnYes) {
  writeFileBytes(file, "aaa");
  TTextEditorQZ form(request);
  // Find, replace, match case, Weitersuchen, Ersetzen, Alle ersetzen.
  script.keys({kCtrlR}).text("a").keys({kTab}).text("aa").keys({kTab, kTab, kTab, kTab, kEnter});
  // The changed text is saved on closing: Yes is the first button.
  script.idle().keys({kEsc}).idle().keys({kEnter});
  EXPECT_TRUE(Run(form));
  // Each of the three letters is replaced once and the inserted "aa" is not searched again, which
  // gives six. Saving also ends the last line with \r\n, which the file did not have.
  EXPECT_EQ(readFileBytes(file), "aaaaaa\r\n");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(EditorTest, ClosingAsksOnlyAfterAChangeAndNoLeavesTheFile) {
  writeFileBytes(file, "bleibt\r\n");
  {
    TTextEditorQZ form(request);
    script.keys({kEsc});
    EXPECT_FALSE(Run(form));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.overruns, 0) << "an unchanged text asks nothing";
  }
  {
    // After Neu the empty text asks: Cancel keeps the editor open, No closes.
    TTextEditorQZ form(request);
    bool openAfterCancel = false;
    // The first Esc wants to close and brings up the question, the second answers it with Cancel.
    // Later Esc asks again, and Tab moves from Yes to No.
    script.keys({kCtrlN}).idle().keys({kEsc}).idle().keys({kEsc}).idle().then(
        [&] { openAfterCancel = form.Showing(); });
    script.keys({kEsc}).idle().keys({kTab, kEnter});
    EXPECT_TRUE(Run(form));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(readFileBytes(file), "bleibt\r\n");
    EXPECT_EQ(script.overruns, 0);
  }
}

TEST_F(EditorTest, YesOnAWriteProtectedFileShowsTheSaveErrorAndStaysOpen) {
  // A file that can be read but not written, for every user.
  const std::string protectedFile = "/proc/version";
  // Replaces the name given in SetUp, and has to come before the form is built from the request.
  request.fileName = protectedFile.c_str();
  TTextEditorQZ form(request);
  bool openAfterError = false;
  script.text("x").keys({kEsc}).idle().keys({kEnter}).idle().then(
      [&] { openAfterError = form.Showing(); });
  script.keys({kEsc}).idle().keys({kTab, kEnter});
  Run(form);
  EXPECT_TRUE(openAfterError);
  // The question about saving is answered by the scripted keys and is not captured, so the single
  // box is the save error.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Fehler:\r\nDie Textdaten konnten nicht geschrieben werden!\r\n" + protectedFile);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(EditorTest, AMissingFileShowsTheLoadErrorOfTheRequest) {
  request.fileName = "fehlt.txt";
  request.errorCaption = "Fehler";
  request.loadErrorText = "Datei nicht lesbar";
  TTextEditorQZ form(request);
  script.keys({kEsc});
  Run(form);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The message is made of the caption with a colon, the text of the request and the file name,
  // each on its own line. The editor still opens, with an empty text.
  EXPECT_EQ(boxes.boxes[0].text, "Fehler:\r\nDatei nicht lesbar\r\nfehlt.txt");
  EXPECT_TRUE(form.RichEdit.Empty());
}

TEST_F(EditorTest, SaveAsWithoutExtensionWritesATxtFileAndKeepsTheModifiedState) {
  writeFileBytes(file, "inhalt");
  TTextEditorQZ form(request);
  script.keys({kCtrlS}).idle().text("kopie").keys({kEnter}).idle().keys({kEsc});
  // Saving under another name does not mark the text as changed, so Esc closes without a question.
  EXPECT_FALSE(Run(form));
  EXPECT_EQ(readFileBytes(folder.path() / "kopie.txt"), "inhalt\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kopie"));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(EditorTest, MenuClicksUndoAndPrintToAFile) {
  writeFileBytes(file, "zeile");
  const std::string printed = folder.dir() + "druck.prn";
  // EditorPrinter is shared by the whole program, so the old value is kept here and put back as
  // soon as the form has closed.
  const std::string savedPrinter = EditorPrinter;
  EditorPrinter = std::string("file:") + printed;
  TTextEditorQZ form(request);
  // Run() is not used here: the menu rectangles are needed for the clicks, so the form is shown
  // first and made modal only when the script is complete.
  form.FormShow();
  const FormRect edit = form.MainMenu.TitleRect(1);
  std::string afterTyping, afterUndo;
  bool undoEnabled = false;
  script.text("X").idle().then([&] {
    afterTyping = form.RichEdit.Text();
    undoEnabled = form.MainMenu.Item("RueckgaengigMenuItem")->Enabled;
  });
  // Bearbeiten, then Rückgängig, its first item.
  const FormRect undo = form.MainMenu.ItemRect(1, 0);
  script.click(edit.CentreX(), edit.CentreY()).idle().click(undo.CentreX(), undo.CentreY());
  script.idle().then([&] { afterUndo = form.RichEdit.Text(); });
  // Ctrl+P and OK in the print dialog.
  script.keys({kCtrlP}).idle().keys({kEnter}).idle().keys({kEsc}).idle().keys({kTab, kEnter});
  form.ShowModal();
  EditorPrinter = savedPrinter;
  EXPECT_EQ(afterTyping, "Xzeile");
  EXPECT_TRUE(undoEnabled);
  EXPECT_EQ(afterUndo, "zeile");
  EXPECT_EQ(readFileBytes(printed), "zeile\r\n");
  // A save would have added a line end, so the bare text shows that the file was not written.
  EXPECT_EQ(readFileBytes(file), "zeile");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(EditorTest, ThePlaceOfTheRequestIsUsedOnlyWhenValid) {
  writeFileBytes(file, "");
  struct Case {
    int left, top, width, height;
    bool used;
    int shownHeight;
  };
  // The screen is 800 x 600. From top 400 only 200 of the 300 rows fit. The refused places are too
  // narrow, too low, left of the screen, too near its right edge or one pixel wider than it; the
  // form then takes its own size of 536 x 351.
  const Case cases[] = {{10, 20, 400, 300, true, 300},
                        // Valid, but reaching below the screen: the form ends there.
                        {10, 400, 400, 300, true, 200},
                        {10, 20, 50, 300, false, 0},
                        {10, 20, 400, 50, false, 0},
                        {-1, 20, 400, 300, false, 0},
                        {760, 20, 400, 300, false, 0},
                        {10, 20, 801, 300, false, 0}};
  for (const Case& c : cases) {
    // All four are set anew for each case, because closing the form before has written its place
    // into the request.
    request.left = c.left, request.top = c.top, request.width = c.width, request.height = c.height;
    TTextEditorQZ form(request);
    form.FormShow();
    const FormRect w = form.WindowRect();
    if (c.used) {
      EXPECT_EQ(w.x1, c.left);
      EXPECT_EQ(w.Width(), c.width);
      EXPECT_EQ(w.Height(), c.shownHeight);
    } else {
      EXPECT_EQ(form.ClientWidth, 536) << c.width;
      EXPECT_EQ(form.ClientHeight, 351) << c.height;
    }
    script.keys({kEsc});
    form.ShowModal();
    // The place goes back into the request.
    EXPECT_EQ(request.left, w.x1);
    EXPECT_EQ(request.width, w.Width());
  }
}

TEST(EditProgramTextFileTest, OpensTheEventLogAndCreatesAMissingFile) {
  TempProgramFolder folder;
  test::TextEditorCapture editor;
  writeFileBytes(folder.path() / "MENUREC.TXT", "#1 : Start\r\n");
  EditProgramTextFile(5);
  // LAYERINH.TXT does not exist yet: it is created empty and then opened. EditTextFileIfExists
  // below opens nothing for a missing file, so the count stays at 2.
  EditProgramTextFile(2);
  ASSERT_EQ(editor.files.size(), 2u);
  EXPECT_EQ(editor.files[0], folder.dir() + "MENUREC.TXT");
  EXPECT_EQ(editor.files[1], folder.dir() + "LAYERINH.TXT");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "LAYERINH.TXT"));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "LAYERINH.TXT"), 0u);
  EditTextFileIfExists("fehlt.txt");
  EXPECT_EQ(editor.files.size(), 2u);
  std::string path = "bleibt";
  FindWordPad(path);
  EXPECT_EQ(path, "bleibt");
}

TEST(EditTextFileTest, TheLauncherTakesItsTextsFromTheMessageFile) {
  TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  struct Seen {
    std::string caption, filter, datei, question;
  };
  // Static, because the presenter below captures nothing and can still reach it. The texts are
  // copied out while the request is at hand.
  static Seen seen;
  const auto previous = TextEditorPresenter;
  TextEditorPresenter = [](TextEditorRequest& r) {
    seen = {r.caption, r.filter, r.menuCaptions[kEdDatei], r.questionText};
    return true;
  };
  EXPECT_TRUE(EditTextFile("a.txt", 75, 0));
  TextEditorPresenter = previous;
  // The ending " - [a.txt]" is 10 characters long, so it has to start 10 before the end.
  EXPECT_EQ(seen.caption.rfind(" - [a.txt]"), seen.caption.size() - 10);
  EXPECT_LE(seen.filter.size(), 40u);
  EXPECT_NE(seen.filter.find("(*.txt)|*.txt|"), std::string::npos);
  EXPECT_NE(seen.filter.find("|*.*"), std::string::npos);
  EXPECT_FALSE(seen.datei.empty());
  EXPECT_FALSE(seen.question.empty());
}

}  // namespace
}  // namespace pelo
