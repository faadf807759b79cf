#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/file_filters.h"
#include "dialogs/note_form.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::kEnter;
using test::kEsc;
using test::kTab;

// The dialog classes with the tests' own code after each hook.
template <class Base>
struct Observed : Base {
  Observed(FileDialogRequest& request, std::uint32_t options) : Base(request, options) {}
  std::function<void()> onShow, onSelection, onType, onClose;
  void DoShow() override {
    Base::DoShow();
    if (onShow) onShow();
  }
  void DoSelectionChange() override {
    Base::DoSelectionChange();
    if (onSelection) onSelection();
  }
  void DoTypeChange() override {
    Base::DoTypeChange();
    if (onType) onType();
  }
  void DoClose() override {
    Base::DoClose();
    if (onClose) onClose();
  }
};

std::string NoteFileBytes(std::size_t offset, const std::vector<std::string>& lines) {
  FileNote note{};
  FileNoteSetLines(note, lines);
  return std::string(offset, 'h') + std::string(reinterpret_cast<const char*>(&note), sizeof note);
}

std::string Filter(std::int16_t type, const std::string& extension = "") {
  std::string filter, list;
  BuildFileFilter(extension, type, filter, list);
  return filter;
}

std::vector<std::string> PreviewCalls;
void RecordPreview(DeviceContext&, const FormRect&, const std::string& name) {
  PreviewCalls.push_back(name);
}

struct LibraryCall {
  std::string folder, pattern;
};
std::vector<LibraryCall> LibraryCalls;
std::string LibraryAnswer;  // the name of the second call
bool RecordLibrary(const std::string& folder, const std::string& pattern, std::string& name) {
  LibraryCalls.push_back({folder, pattern});
  if (LibraryCalls.size() < 2) return false;
  name = LibraryAnswer;
  return true;
}

class FileDialogForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ProgramFolder = folder.dir();
    fs::create_directories(folder.path() / "plans");
    PreviewCalls.clear();
    LibraryCalls.clear();
  }
  void TearDown() override {
    CloseMessageTextFile();
    FilePreviewRoutineSlot = nullptr;
    FileLibraryRoutineSlot = nullptr;
    CurrentFileNote = FileNote{};
  }
  std::string plans() const { return folder.dir() + "plans"; }
  void Touch(const std::string& name, const std::string& bytes = "x") {
    test::writeFileBytes(folder.path() / name, bytes);
  }
  // Clicks on list entry i (scrolled into view first); only while shown.
  void ClickEntry(StandardFileDialog& d, int i) {
    FormListBox& list = d.FileList();
    const int keep = list.ItemIndex;
    list.SetItemIndex(i);
    list.ItemIndex = keep;
    const FormRect r = list.ItemRect(i);
    script.click(r.x1 + 20, r.CentreY());
  }
  void ClickOn(const FormControl& c) {
    const FormRect r = c.ScreenRect();
    script.click(r.CentreX(), r.CentreY());
  }
  // The key buffer holds 16 codes: long texts go in several steps.
  void Type(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i += 12) script.text(text.substr(i, 12));
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
};

TEST_F(FileDialogForms, SaveOpensTheProposedNameAndOpenTheFolder) {
  struct Seen {
    std::string name, folder, ok, folderLabel, caption;
    bool noteButton = false, projectButton = false, libraryButton = false;
    bool previewEnabled = false, previewChecked = false;
    std::vector<std::string> memo;
  };
  auto look = [](TOpenDialogQZ& d, Seen& seen) {
    seen = {d.NameBoxText(),
            d.CurrentFolder(),
            d.OkButton().Caption,
            d.ControlById(kFileDialogFolderLabel)->Caption,
            d.Caption,
            d.EditButton->Enabled,
            d.ProjectButton->Enabled,
            d.LibraryButton->Enabled,
            d.PaintCheckBox->Enabled,
            d.PaintCheckBox->Checked,
            d.TextMemo->Lines};
  };
  FileNoteSetLines(CurrentFileNote, {"eins", "", "drei"});

  FileDialogRequest save;
  FillFileDialogRequest(save, plans() + "/plan.sld", "SLD|*.SLD|", PreviewDefault(".SLD", 0, 1),
                        FileDialogTitle(1), 1);
  Observed<TSaveDialogQZ> s(save, kFileSaveOptions);
  Seen seenSave;
  s.onShow = [&] {
    look(s, seenSave);
    script.keys({kEsc});
  };
  EXPECT_FALSE(s.Execute());
  EXPECT_EQ(seenSave.name, "plan.sld");
  EXPECT_EQ(seenSave.folder, plans());
  EXPECT_EQ(seenSave.ok, GetMessageText(739, -12));
  EXPECT_EQ(seenSave.folderLabel, GetMessageText(739, -12));
  EXPECT_EQ(seenSave.caption, GetMessageText(739, -12));
  EXPECT_TRUE(seenSave.noteButton);
  // Saving never previews.
  EXPECT_FALSE(seenSave.previewEnabled);
  EXPECT_FALSE(seenSave.previewChecked);
  EXPECT_EQ(seenSave.memo, (std::vector<std::string>{"eins", "", "drei", ""}));

  // A folder, or a pattern in the name part, opens that folder with an
  // empty name; without a PROJECT folder and a library routine their
  // buttons are disabled.
  for (const std::string& start : {plans() + "/", plans() + "/*.sld"}) {
    SCOPED_TRACE(start);
    FileDialogRequest open;
    FillFileDialogRequest(open, start, "SLD|*.SLD|", 1, FileDialogTitle(0), 0);
    Observed<TOpenDialogQZ> o(open, kFileOpenOptions);
    Seen seen;
    o.onShow = [&] {
      look(o, seen);
      script.keys({kEsc});
    };
    EXPECT_FALSE(o.Execute());
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(seen.folder, plans());
    EXPECT_EQ(seen.ok, GetMessageText(598, -29));
    EXPECT_EQ(seen.folderLabel, GetMessageText(3304, -12));
    EXPECT_FALSE(seen.noteButton);
    EXPECT_FALSE(seen.projectButton);
    EXPECT_FALSE(seen.libraryButton);
    EXPECT_TRUE(seen.previewEnabled);
    EXPECT_TRUE(seen.previewChecked);
  }
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(FileDialogForms, SelectFileNameCompletesAndChecksTheTypedName) {
  Touch("plans/a.txt");
  test::MessageBoxCapture boxes;
  // A bare name in a save dialog of "*.SLD" gets the extension, upper-cased.
  script.text("drawing").keys({kEnter});
  std::string name;
  SelectFileName(plans() + "/", ".SLD", 0, 1, name);
  EXPECT_EQ(name, plans() + "/drawing.SLD");
  EXPECT_TRUE(boxes.boxes.empty());

  // A name of another type is refused after the dialog.
  script.text("a.txt").keys({kEnter});
  // Whatever folder was current, the program folder is afterwards.
  fs::current_path(folder.path() / "plans");
  name = "ignored in open mode";
  SelectFileName(plans() + "/", ".SLD", 0, 0, name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(fs::current_path(), folder.path());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1091, -29));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(FileDialogOpen, 0);
}

TEST_F(FileDialogForms, TypeChangeInASaveDialogRenamesTheProposedName) {
  FileDialogRequest request;
  FillFileDialogRequest(request, plans() + "/plan.sld", Filter(4), 0, "T", 1);
  request.filterIndex = 2;  // "*.sld"
  Observed<TSaveDialogQZ> d(request, kFileSaveOptions);
  std::string before, after;
  d.onShow = [&] {
    before = d.NameBoxText();
    ClickOn(d.TypeBox());
    const FormRect lg1 = d.TypeBox().DropItemRect(2);
    script.click(lg1.CentreX(), lg1.CentreY()).keys({kEnter});
  };
  d.onType = [&] { after = d.NameBoxText(); };
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(before, "plan.sld");
  EXPECT_EQ(after, "plan.lg1");
  EXPECT_EQ(request.fileName, plans() + "/plan.lg1");
  EXPECT_EQ(request.filterIndex, 3);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(FileDialogForms, OpenDialogShowsTheNoteOfTheSelectedFileAndPreviews) {
  Touch("plans/a.sld", NoteFileBytes(175, {"Kunde", "Meier", "", "4"}));
  Touch("plans/b.lg1");
  Touch("plans/c.wzb", NoteFileBytes(0, {"Werkzeuge"}));
  FilePreviewRoutineSlot = RecordPreview;
  FileDialogRequest request;
  FillFileDialogRequest(request, plans() + "/", Filter(0, ".SLD") + Filter(2) + "WZB|*.wzb|", 1,
                        "T", 0);
  request.filterIndex = 1;
  Observed<TOpenDialogQZ> d(request, kFileOpenOptions);
  std::vector<std::string> memos;
  std::vector<std::size_t> previews;
  d.onSelection = [&] {
    memos.push_back(d.TextMemo->Text());
    previews.push_back(PreviewCalls.size());
  };
  d.onShow = [&] {
    // With the preview switched off, [..] a.sld shows its note; switched on,
    // it is previewed.
    ClickOn(*d.PaintCheckBox);
    ClickEntry(d, 1);
    ClickOn(*d.PaintCheckBox);
    // The LG1 pair lists b.lg1, which has no note.
    ClickOn(d.TypeBox());
    const FormRect lg1 = d.TypeBox().DropItemRect(1);
    script.click(lg1.CentreX(), lg1.CentreY());
  };
  d.onType = [&] {
    ClickEntry(d, 1);
    if (d.CurrentFilterIndex() == 2) {
      ClickOn(d.TypeBox());
      const FormRect wzb = d.TypeBox().DropItemRect(2);
      script.click(wzb.CentreX(), wzb.CentreY());
    } else {
      script.keys({kEsc});
    }
  };
  EXPECT_FALSE(d.Execute());
  ASSERT_EQ(memos.size(), 3u);
  EXPECT_EQ(memos[0], "Kunde\r\nMeier\r\n\r\n4");
  EXPECT_EQ(memos[1], "");
  EXPECT_EQ(memos[2], "Werkzeuge\r\n\r\n\r\n");
  // Only a.sld was drawn, and only while the preview was on; the preview
  // routine draws no LG1 or WZB files.
  EXPECT_EQ(previews[0], 0u);
  EXPECT_GT(previews[1], 0u);
  EXPECT_EQ(previews[2], previews[1]);
  for (const std::string& name : PreviewCalls) EXPECT_EQ(name, plans() + "/a.sld");
  EXPECT_EQ(request.previewOn, 1);
  EXPECT_EQ(request.filterIndex, 3);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(FileDialogForms, SavingTakesTheMemoIntoTheNoteAndTheNoteDialogEditsTheMemo) {
  FileNoteSetLines(CurrentFileNote, {"eins", "zwei", "drei"});
  FileDialogRequest request;
  FillFileDialogRequest(request, plans() + "/", "SLD|*.SLD|", 0, "T", 1);
  ASSERT_EQ(request.note, &CurrentFileNote);

  // The note dialog's OK button, where it shows over this screen.
  TKTextForm probe;
  const FormRect noteOk = probe.OKButton.ScreenRect();

  // Cancel: the note button's result reached the memo, the note stays.
  {
    Observed<TSaveDialogQZ> d(request, kFileSaveOptions);
    std::vector<std::string> memo;
    d.onShow = [&] {
      ClickOn(*d.EditButton);
      script.text("!");
      script.click(noteOk.CentreX(), noteOk.CentreY());
      script.keys({kEsc});
    };
    d.onClose = [&] { memo = d.TextMemo->Lines; };
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(memo, (std::vector<std::string>{"!eins", "zwei", "drei", ""}));
    EXPECT_EQ(FileNoteText(CurrentFileNote), "eins\r\nzwei\r\ndrei\r\n");
  }

  // A refused overwrite question and then cancel: the note stays.
  {
    Touch("plans/old.sld");
    test::MessageBoxCapture boxes;
    boxes.answers = {false};
    Observed<TSaveDialogQZ> d(request, kFileSaveOptions);
    d.onShow = [&] {
      const FormRect r = d.TextMemo->TextRect();
      script.click(r.x1 + 2, r.y1 + 2).text("X");
      ClickOn(d.NameBox());
      script.text("old").keys({kEnter}).keys({kEsc});
    };
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(FileNoteText(CurrentFileNote), "eins\r\nzwei\r\ndrei\r\n");
  }

  // OK: lines 1 to 4 of the memo, each cut to 50 characters.
  request.fileName = plans() + "/";
  Observed<TSaveDialogQZ> d(request, kFileSaveOptions);
  d.onShow = [&] {
    const FormRect r = d.TextMemo->TextRect();
    script.click(r.x1 + 2, r.y1 + 2).extended(71).text("X");
    script.extended(80).extended(79);
    Type(std::string(55, 'y'));
    script.extended(80).extended(80).extended(79).keys({kEnter}).text("f\x81nf");
    ClickOn(d.NameBox());
    script.text("plan").keys({kEnter});
  };
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(request.fileName, plans() + "/plan.sld");
  EXPECT_EQ(CurrentFileNote.lines[0].str(), "Xeins");
  EXPECT_EQ(CurrentFileNote.lines[1].str(), ("zwei" + std::string(55, 'y')).substr(0, 50));
  EXPECT_EQ(CurrentFileNote.lines[2].str(), "drei");
  EXPECT_EQ(CurrentFileNote.lines[3].str(), "");
  EXPECT_EQ(script.overruns, 0);
}

// The project button reopens the dialog in PROJECT with the filter and
// preview state of the first; a library browser that chooses nothing
// reopens it too, and one that chooses a name ends the dialog with it.
TEST_F(FileDialogForms, ProjectAndLibraryButtonsReopenTheDialog) {
  fs::create_directories(folder.path() / "work");
  fs::create_directories(folder.path() / "PROJECT");
  FileLibraryRoutineSlot = RecordLibrary;
  LibraryAnswer = folder.dir() + "PROJECT/p.lg1";
  FileDialogRequest request;
  FillFileDialogRequest(request, folder.dir() + "work/", Filter(4), 1, "T", 0);

  // Where the user panel's buttons lie while such a dialog is shown.
  FileDialogRequest probeRequest = request;
  TOpenDialogQZ probe(probeRequest, kFileOpenOptions);
  const FormRect area = probe.UserAreaClient();
  probe.ClientWidth = area.x2 + 1;
  probe.ClientHeight = area.y2 + 1;
  const FormRect check = probe.PaintCheckBox->ScreenRect();
  const FormRect project = probe.ProjectButton->ScreenRect();
  const FormRect library = probe.LibraryButton->ScreenRect();

  // First dialog: the LG1 pair (the type box follows the name box), the
  // preview off, then the project button. Second and third: the library.
  script.keys({kTab}).extended(80).extended(80);
  script.click(check.CentreX(), check.CentreY());
  script.click(project.CentreX(), project.CentreY());
  script.click(library.CentreX(), library.CentreY());
  script.click(library.CentreX(), library.CentreY());
  EXPECT_TRUE(RunFileDialogLoop(request));
  EXPECT_EQ(request.fileName, folder.dir() + "PROJECT/p.lg1");
  ASSERT_EQ(LibraryCalls.size(), 2u);
  for (const LibraryCall& call : LibraryCalls) {
    EXPECT_EQ(call.folder, folder.dir() + "PROJECT/");
    EXPECT_EQ(call.pattern, "*.lg1");
  }
  EXPECT_EQ(request.filterIndex, 3);
  EXPECT_EQ(request.previewOn, 0);
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
