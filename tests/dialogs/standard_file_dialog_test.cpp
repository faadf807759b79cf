/*
 * Tests the file dialog from its text helpers up to whole runs of Execute on a temporary folder.
 * Execute blocks, so each run queues its clicks and keys in the show hook, when the controls have
 * their places and the list is filled. RecordingDialog notes the order of the hooks and passes
 * them on to the test's own functions. An accepted name passes the checks on existence,
 * overwriting and program files as well as the closing hook, and a refusal leaves the dialog open
 * for the next queued input.
 */
#include "dialogs/standard_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::HeadlessScreen;
using test::InputScript;
using test::kEnter;
using test::kEsc;
using test::kTab;
using test::MessageBoxCapture;
using test::TempProgramFolder;

// Creates the missing parent folders too, so tests can name nested files directly. The content "x"
// serves later to show that a file was not overwritten.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  test::writeFileBytes(p, "x");
}

TEST(FileDialogHelpers, MaskListsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* masks;
    bool match;
  };
  // Masks are separated by semicolons, blanks around them are dropped and empty pieces match
  // nothing. A mask must cover the whole name, so *.sld refuses plan.sldx, while *.* also accepts
  // a name without a dot.
  const Case cases[] = {
      {"plan.SLD", "*.sld", true},
      {"plan.sld", "*.lg1;*.SLD", true},
      {"plan.txt", "*.sld; *.lg1", false},
      {"plan.lg1", " *.sld ; *.lg1 ", true},
      {"noext", "*.*", true},
      {"noext", "*", true},
      {"plan.sld", "", false},
      {"a1.nc", "a?.NC", true},
      {"plan.sldx", "*.sld", false},
      {"plan.sld", ";;*.sld", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMaskList(c.name, c.masks), c.match) << c.name << " " << c.masks;
}

TEST(FileDialogHelpers, FilterPairsAndFolderPaths) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(SplitFileFilter("SLD|*.SLD|Alle|*.*|"), (Pairs{{"SLD", "*.SLD"}, {"Alle", "*.*"}}));
  EXPECT_EQ(SplitFileFilter("Bilder|*.bmp;*.gif"), (Pairs{{"Bilder", "*.bmp;*.gif"}}));
  // A label without a mask makes no pair, and a bar at the end does not start a new one.
  EXPECT_EQ(SplitFileFilter("nur|"), Pairs{});
  EXPECT_EQ(SplitFileFilter(""), Pairs{});

  // The paths are resolved as text, without needing the folders to exist. A ".." at the root is
  // dropped, but one that climbs out of a relative path is kept, so a/../.. becomes "..".
  const std::pair<const char*, const char*> paths[] = {
      {"/a/./b/../c/", "/a/c"}, {"/..", "/"}, {"//x//y", "/x/y"},
      {"a/../..", ".."},        {"/", "/"},   {"", ""},
  };
  for (const auto& [in, out] : paths) EXPECT_EQ(NormalizeFolderPath(in), out) << in;
}

TEST(FileDialogHelpers, NamesOutsideAsciiFollowOneRule) {
  // ASCII round-trips; German letters become the code page and back; what
  // the code page lacks shows as "?" and is typed as "_".
  EXPECT_EQ(FileNameToDisplay("Plan-1 (a).sld"), "Plan-1 (a).sld");
  EXPECT_EQ(DisplayToFileName("Plan-1 (a).sld"), "Plan-1 (a).sld");
  // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
  // would become part of \x9F.
  const std::string utf8 =
      "Gr\xC3\xB6\xC3\x9F"
      "e.sld";  // Größe
  EXPECT_EQ(FileNameToDisplay(utf8),
            "Gr\x94\xE1"
            "e.sld");
  EXPECT_EQ(DisplayToFileName("Gr\x94\xE1"
                              "e.sld"),
            utf8);
  // One whole letter of three bytes gives a single question mark, whereas in the next line each
  // broken byte gives its own.
  EXPECT_EQ(FileNameToDisplay("\xE6\x97\xA5.sld"), "?.sld");
  EXPECT_EQ(FileNameToDisplay("\xFF\xC3.sld\xC3"), "??.sld?");
  EXPECT_EQ(DisplayToFileName("\xB3x"), "_x");
}

TEST(FileDialogHelpers, ListFolderSortsFoldersAndMatchingFiles) {
  TempProgramFolder dir;
  for (const char* f : {"b.SLD", "A.sld", "c.txt", ".x.sld", "alpha/in.sld"}) Touch(dir.path() / f);
  fs::create_directories(dir.path() / "Beta");
  fs::create_directories(dir.path() / ".hidden");
  const FolderListing l = ListFolder(dir.path().string(), "*.sld");
  EXPECT_TRUE(l.ok);
  // Sorting ignores case, since by byte value "Beta" would come before "alpha". Names that begin
  // with a dot are left out, apart from the entry for the parent folder.
  EXPECT_EQ(l.folders, (std::vector<std::string>{"..", "alpha", "Beta"}));
  EXPECT_EQ(l.files, (std::vector<std::string>{"A.sld", "b.SLD"}));
  EXPECT_FALSE(ListFolder((dir.path() / "missing").string(), "*").ok);
  const FolderListing root = ListFolder("/", "*");
  EXPECT_TRUE(root.ok);
  // What the root holds depends on the machine, so only the absence of a parent entry is checked.
  EXPECT_TRUE(root.folders.empty() || root.folders.front() != "..");
}

// A dialog that records its hooks; each hook may also run a test's code.
struct RecordingDialog : StandardFileDialog {
  using StandardFileDialog::StandardFileDialog;
  // Hook names in the order they were called. Each is noted before the test's function runs, so a
  // hook that closes the dialog is recorded as well.
  std::vector<std::string> calls;
  std::function<void()> onShow, onSelection, onFolder, onType;
  // Left empty it permits closing, so only tests that want a refusal need to set it.
  std::function<bool()> canClose;
  void DoShow() override {
    calls.push_back("show");
    if (onShow) onShow();
  }
  void DoClose() override { calls.push_back("close"); }
  bool DoCanClose() override {
    calls.push_back("canclose");
    return canClose ? canClose() : true;
  }
  void DoSelectionChange() override {
    calls.push_back("selection");
    if (onSelection) onSelection();
  }
  void DoFolderChange() override {
    calls.push_back("folder");
    if (onFolder) onFolder();
  }
  void DoTypeChange() override {
    calls.push_back("type");
    if (onType) onType();
  }
  int Count(const std::string& hook) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), hook));
  }
};

// Opening insists on an existing file, whereas saving asks before it overwrites one. Both sets
// keep the process's current folder unchanged.
constexpr std::uint32_t kOpenOptions =
    kOfHideReadOnly | kOfNoChangeDir | kOfPathMustExist | kOfFileMustExist | kOfEnableSizing;
constexpr std::uint32_t kSaveOptions =
    kOfOverwritePrompt | kOfHideReadOnly | kOfNoChangeDir | kOfPathMustExist | kOfEnableSizing;

struct FileDialogTest : ::testing::Test {
  TempProgramFolder dir;
  // The screen must be declared before the script, which is built on it.
  HeadlessScreen screen{800, 600};
  InputScript script{screen};
  std::string root() const { return dir.path().string(); }
  // Clicks on list entry i (scrolled into view first); only while shown.
  void ClickEntry(StandardFileDialog& d, int i, int times = 1) {
    FormListBox& list = d.FileList();
    // SetItemIndex is called only for its scrolling. The old index is then put back, so that the
    // click itself makes the selection.
    const int keep = list.ItemIndex;
    list.SetItemIndex(i);
    list.ItemIndex = keep;
    // Read after the scrolling, because the rectangle depends on which part of the list is
    // visible.
    const FormRect r = list.ItemRect(i);
    for (int k = 0; k < times; ++k) script.click(r.x1 + 20, r.CentreY());
  }
  // The key buffer holds 16 codes: long texts go in several steps.
  void Type(const std::string& text) {
    // Pieces of 12 stay below the buffer's 16 codes, so a long temporary path is not cut off.
    for (std::size_t i = 0; i < text.size(); i += 12) script.text(text.substr(i, 12));
  }
};

TEST_F(FileDialogTest, OpenListsTheFolderAndAClickedFileIsChosen) {
  for (const char* f : {"plan.sld", "Bild.SLD", "note.txt", "sub/inner.sld"}) Touch(dir.path() / f);
  RecordingDialog d(FileDialogKind::Open, kOpenOptions);
  d.Filter = "SLD|*.SLD|Text|*.txt|";
  d.InitialDir = root();
  d.UserAreaHeight = 140;
  d.UserAreaWidth = 510;
  std::string underCursor;
  // Taken at the moment of the click, to show that the full name is already known before Enter
  // accepts it.
  d.onSelection = [&] { underCursor = d.CurrentFileName(); };
  std::vector<std::string> shown;
  d.onShow = [&] {
    shown = d.FileList().Items;
    // Entries count from 0 and folders come first, so 3 is plan.sld.
    ClickEntry(d, 3);
    script.keys({kEnter});
  };
  const fs::path cwd = fs::current_path();
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(shown, (std::vector<std::string>{"[..]", "[sub]", "Bild.SLD", "plan.sld"}));
  EXPECT_EQ(d.FileName, root() + "/plan.sld");
  EXPECT_EQ(underCursor, root() + "/plan.sld");
  EXPECT_EQ(d.NameBoxText(), "plan.sld");
  EXPECT_EQ(d.FilterIndex, 1);
  EXPECT_EQ(d.calls.front(), "show");
  EXPECT_EQ(d.calls.back(), "close");
  EXPECT_EQ(d.Count("canclose"), 1);
  EXPECT_EQ(fs::current_path(), cwd);
  EXPECT_EQ(script.overruns, 0);
  // It fits an 800 x 600 screen with its user area below the standard controls.
  const FormRect w = d.WindowRect(), u = d.UserArea();
  EXPECT_GE(w.x1, 0);
  EXPECT_GE(w.y1, 0);
  EXPECT_LE(w.x2, 799);
  EXPECT_LE(w.y2, 599);
  // The requested height is kept exactly, while the width is only a minimum that the standard
  // controls may exceed.
  EXPECT_EQ(u.Height(), 140);
  EXPECT_GE(u.Width(), 510);
  EXPECT_GT(u.y1, d.CancelButtonControl().ScreenRect().y2);
  EXPECT_EQ(u.y2, d.ClientRect().y2);
}

TEST_F(FileDialogTest, NamesOutsideAsciiComeBackAsTheirBytes) {
  const std::string umlauts =
      "Gr\xC3\xB6\xC3\x9F"
      "e.sld";                                     // Größe.sld in UTF-8
  const std::string foreign = "\xE6\x97\xA5.sld";  // a letter the code page lacks
  Touch(dir.path() / umlauts);
  Touch(dir.path() / foreign);
  std::vector<std::string> chosen, shown;
  // Both ways of choosing are tried on the same two files, each with a fresh dialog.
  for (int run = 0; run < 2; ++run) {
    RecordingDialog d(FileDialogKind::Open, kOpenOptions);
    d.Filter = "SLD|*.sld|";
    d.InitialDir = root();
    d.onShow = [&] {
      shown = d.FileList().Items;
      if (run == 0) {
        // A double click picks the entry shown as "?.sld"; it is not taken
        // as a pattern.
        ClickEntry(d, 2, 2);
      } else {
        // The name typed in the code page finds the UTF-8 name.
        script
            .text(
                "Gr\x94\xE1"
                "e.sld")
            .keys({kEnter});
      }
    };
    ASSERT_TRUE(d.Execute()) << run;
    // The double click closed it with the button down; it is let go first.
    EXPECT_EQ(GetMouseButtons(), 0) << run;
    chosen.push_back(d.FileName);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"[..]",
                                             "Gr\x94\xE1"
                                             "e.sld",
                                             "?.sld"}));
  EXPECT_EQ(chosen, (std::vector<std::string>{root() + "/" + foreign, root() + "/" + umlauts}));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(FileDialogTest, FoldersAreEnteredByDoubleClickEnterAndTypedPaths) {
  for (const char* f : {"a/one.sld", "a/b/two.sld", "c/three.sld", "c/four.txt"})
    Touch(dir.path() / f);
  RecordingDialog d(FileDialogKind::Open, kOpenOptions);
  d.Filter = "SLD|*.sld|";
  d.InitialDir = root();
  std::vector<std::string> folders;
  std::vector<std::string> inC;
  d.onFolder = [&] {
    folders.push_back(d.CurrentFolder());
    // The third change of folder is the one into c. Its list is copied here because the typed
    // pattern soon replaces it.
    if (folders.size() == 3) inC = d.FileList().Items;
  };
  d.onShow = [&] {
    // [..], [a], [c]: a double click on [a]; in it Home, Down to [b], Enter.
    ClickEntry(d, 1, 2);
    script.extended(71).extended(80).keys({kEnter});
    // A typed relative path with "..", a typed pattern, a typed absolute path.
    script.keys({kTab}).text("../../c").keys({kEnter});
    script.text("*.txt").keys({kEnter});
    // Five backspaces remove the five characters of *.txt, which stay in the box after the pattern
    // was applied.
    script.keys({8, 8, 8, 8, 8});
    Type(root() + "/a");
    script.keys({kEnter});
  };
  const fs::path cwd = fs::current_path();
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(script.overruns, 1);  // the script's Esc ended it
  // Four entries for five inputs that end in Enter or a double click: the typed pattern refills
  // the list without counting as a change of folder.
  EXPECT_EQ(folders, (std::vector<std::string>{root() + "/a", root() + "/a/b", root() + "/c",
                                               root() + "/a"}));
  EXPECT_EQ(inC, (std::vector<std::string>{"[..]", "three.sld"}));
  // The typed pattern stays in force in the next folder.
  EXPECT_EQ(d.CurrentPattern(), "*.txt");
  // The file one.sld is in this folder, but *.txt hides it.
  EXPECT_EQ(d.FileList().Items, (std::vector<std::string>{"[..]", "[b]"}));
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(FileDialogTest, TheTypeBoxChangesThePattern) {
  for (const char* f : {"a.sld", "b.lg1", "c.LG1", "d.txt"}) Touch(dir.path() / f);
  RecordingDialog d(FileDialogKind::Open, kOpenOptions);
  d.Filter = "SLD|*.sld|LG1|*.lg1|Alle|*.*|";
  d.InitialDir = root();
  std::vector<std::string> listed;
  int indexAtChange = 0;
  d.onType = [&] {
    listed = d.FileList().Items;
    indexAtChange = d.CurrentFilterIndex();
  };
  d.onShow = [&] {
    const FormRect box = d.TypeBox().ScreenRect();
    // Drop-down items count from 0, so this is the LG1 filter, which FilterIndex reports as 2
    // because it counts from 1.
    const FormRect second = d.TypeBox().DropItemRect(1);
    // The first click opens the drop-down, and the second picks from it.
    script.click(box.CentreX(), box.CentreY()).click(second.CentreX(), second.CentreY());
    script.keys({kEsc});
  };
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "b.lg1", "c.LG1"}));
  EXPECT_EQ(indexAtChange, 2);
  EXPECT_EQ(d.Count("type"), 1);
  // The chosen type is kept although the dialog was cancelled.
  EXPECT_EQ(d.FilterIndex, 2);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(FileDialogTest, OpenRefusesMissingFilesAndFolders) {
  Touch(dir.path() / "here.sld");
  MessageBoxCapture boxes;
  RecordingDialog d(FileDialogKind::Open, kOpenOptions);
  d.Filter = "SLD|*.sld|";
  d.InitialDir = root();
  d.onShow = [&] {
    script.text("gone.sld").keys({kEnter});
    // Both refused names have eight characters, so eight backspaces empty the box each time.
    script.keys({8, 8, 8, 8, 8, 8, 8, 8}).text("no/x.sld").keys({kEnter});
    // A typed name finds the file whatever its case.
    script.keys({8, 8, 8, 8, 8, 8, 8, 8}).text("HERE.SLD").keys({kEnter});
  };
  ASSERT_TRUE(d.Execute());
  // The result carries the spelling found on disk, not the one typed.
  EXPECT_EQ(d.FileName, root() + "/here.sld");
  ASSERT_EQ(boxes.texts().size(), 2u);
  EXPECT_NE(boxes.texts()[0].find("gone.sld"), std::string::npos);
  EXPECT_NE(boxes.texts()[1].find("/no"), std::string::npos);
  // The two refused names never reached the closing hook, so a hook for opening sees only files
  // that exist.
  EXPECT_EQ(d.Count("canclose"), 1);
}

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingAndCompletesTheExtension) {
  Touch(dir.path() / "plan.sld");
  MessageBoxCapture boxes;
  // No to the first question keeps the dialog open, and Yes to the second lets it close.
  boxes.answers = {false, true};
  RecordingDialog d(FileDialogKind::Save, kSaveOptions);
  d.Filter = "SLD|*.sld|";
  d.DefaultExt = "sld";
  // A proposed full name opens its folder with the name in the box.
  d.FileName = root() + "/plan.sld";
  std::string boxAtShow;
  d.onShow = [&] {
    boxAtShow = d.NameBoxText();
    script.keys({kEnter}).keys({kEnter});
  };
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(boxAtShow, "plan.sld");
  EXPECT_EQ(d.FileName, root() + "/plan.sld");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_NE(boxes.texts()[0].find("plan.sld"), std::string::npos);
  // The hook also ran for the attempt that No then stopped, so it may be called more than once per
  // run and must not treat its call as the final decision.
  EXPECT_EQ(d.Count("canclose"), 2);

  // A bare new name gets the default extension and no question.
  RecordingDialog n(FileDialogKind::Save, kSaveOptions);
  n.Filter = "SLD|*.sld|";
  n.DefaultExt = "sld";
  n.InitialDir = root();
  n.onShow = [&] { script.text("drawing").keys({kEnter}); };
  ASSERT_TRUE(n.Execute());
  EXPECT_EQ(n.FileName, root() + "/drawing.sld");
  // The count is still that of the first dialog, so the new name raised no question.
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

// The program's own files (menus, settings, fonts...) are refused as a name
// to save under, however the name is spelled; the same name elsewhere and
// any other name in the program folder are taken.
TEST_F(FileDialogTest, SaveRefusesTheProgramsOwnFiles) {
  for (const char* f : {"PELO.TXT", "PELO.PAR", "G1500010.HZE", "sub/PELO.TXT"})
    Touch(dir.path() / f);
  MessageBoxCapture boxes;
  // Only Yes is on offer, so a refusal cannot come from a declined overwrite question.
  boxes.answers = {true, true, true, true, true, true};
  // A refused name leaves the dialog open; Esc then leaves it.
  const auto save = [&](const std::string& typed, bool refused = true) {
    RecordingDialog d(FileDialogKind::Save, kSaveOptions);
    d.Filter = "Alle|*.*|";
    d.InitialDir = root();
    d.onShow = [&] {
      Type(typed);
      script.keys({kEnter});
      // Queued only for refused names. After an accepted one the dialog is gone and the Esc would
      // be left over for the next.
      if (refused) script.keys({kEsc});
    };
    return d.Execute() ? d.FileName : std::string("refused");
  };
  // The exact name, another case, a leading "./" and a detour through a subfolder all lead to a
  // protected file in the program folder.
  for (const char* name : {"PELO.TXT", "pelo.txt", "./PELO.PAR", "sub/../g1500010.hze"}) {
    SCOPED_TRACE(name);
    // Starts the count afresh, so that each name must raise exactly one message.
    boxes.boxes.clear();
    EXPECT_EQ(save(name), "refused");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::Ok);
    EXPECT_NE(boxes.texts()[0].find("Datei des Programms"), std::string::npos);
  }
  EXPECT_EQ(test::readFileBytes(dir.path() / "PELO.TXT"), "x");
  boxes.boxes.clear();
  // This file exists as well, so the overwrite question comes up and is answered from the queued
  // Yes answers.
  EXPECT_EQ(save("sub/PELO.TXT", false), root() + "/sub/PELO.TXT");
  EXPECT_EQ(save("out1.nc", false), root() + "/out1.nc");
}

TEST_F(FileDialogTest, HooksCanRefuseRenameControlsFillTheUserAreaAndClose) {
  Touch(dir.path() / "a.sld");
  RecordingDialog d(FileDialogKind::Open, kOpenOptions);
  d.Filter = "SLD|*.sld|";
  d.InitialDir = root();
  d.UserAreaHeight = 140;
  int refusals = 0;
  bool shownWhenRefused = false;
  // Notes whether the dialog is still on screen while the hook decides, since a hook may need to
  // show a message over it.
  d.canClose = [&] {
    ++refusals;
    shownWhenRefused = d.Showing();
    return false;
  };
  ColorRef userAreaPixel = 0;
  // A click on the entry calls the selection hook, which closes the dialog
  // as a window close.
  d.onSelection = [&] {
    const FormRect u = d.UserArea();
    // Read while the dialog is up, because its pixels are gone once Execute returns. UserArea
    // gives screen coordinates, as a pixel lookup needs.
    userAreaPixel = screen.pixel(u.x1 + 20, u.y1 + 20);
    // Ends the run as a cancel without asking the closing hook again, which is why only one
    // refusal is counted.
    d.CloseDialog();
  };
  d.onShow = [&] {
    d.SetControlText(kFileDialogOk, "Laden");
    d.SetControlText(kFileDialogFolderLabel, "Ordner:");
    FormPanel& panel = d.Add<FormPanel>();
    // Bounds of a control are relative to the dialog's client area, hence UserAreaClient here and
    // not UserArea.
    const FormRect u = d.UserAreaClient();
    panel.SetBounds(u.x1, u.y1, u.Width(), u.Height());
    panel.Color = MakeRgb(0, 0, 255);
    d.SetNameBoxText("a.sld");
    // Enter comes first and is refused by the closing hook. Only then does the click select the
    // entry and close the dialog.
    script.keys({kEnter});
    ClickEntry(d, 1);
  };
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(shownWhenRefused);
  EXPECT_EQ(userAreaPixel, MakeRgb(0, 0, 255));
  EXPECT_EQ(d.OkButton().Caption, "Laden");
  EXPECT_EQ(d.ControlById(kFileDialogFolderLabel)->Caption, "Ordner:");
  // The close hook comes last after a cancel too, so clean-up placed there also runs when no file
  // was chosen.
  EXPECT_EQ(d.calls.back(), "close");
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
