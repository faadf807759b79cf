/*
 * Checks the rules behind the file dialog without showing it: how names are matched, completed and
 * renamed, how start texts and filters are split, and when the preview, the note and the buttons
 * are on. Most tests run a table of cases through one function, with a trace that names the
 * failing case. The last test follows the data through both stages: FillFileDialogRequest turns
 * arguments into a request, and ComputeFileDialogSetup derives the dialog's setup from it.
 * Refusals and captions are compared with message texts, so the fixture opens the text file first.
 */
#include "dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/file_filters.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class FileDialogRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
  }
  void TearDown() override { CloseMessageTextFile(); }
  test::TempProgramFolder folder;
};

// The list is a row of extensions, each led by a dot and padded with blanks where short. Case does
// not matter for a match, and only the extension of the name is rewritten. A part of an entry is
// not enough: "plan.lg" fails against ".LG1", and "photo.jpe" fails although ".JPEG" is listed.
// ".*" accepts even a name without an extension.
TEST_F(FileDialogRules, CheckChosenNameUpperCasesTheExtensionOrRefusesTheName) {
  struct Case {
    const char* list;
    const char* name;
    const char* result;  // empty: refused with message 1091
  };
  const Case cases[] = {
      {".SLD", "dir/a.sld", "dir/a.SLD"},
      {".SLD", "a.txt", ""},
      {".SLD", "a", ""},
      {".*  ", "a.txt", "a.TXT"},
      {".*  ", "noext", "noext"},
      {".LG1.H2R", "dir.x/plan.h2r", "dir.x/plan.H2R"},
      {".LG1.H2R", "plan.lg", ""},
      {".EPS.AI ", "logo.ai", "logo.AI"},
      {".NC .DXF", "cut.nc", "cut.NC"},
      {".PCX.BMP.GIF.JPG.JPEG.TIF.TIFF", "photo.tiff", "photo.TIFF"},
      {".PCX.BMP.GIF.JPG.JPEG.TIF.TIFF", "photo.jpe", ""},
      {".???", "a.q", "a.Q"},
      {".", "bare.", "bare."},
      // Umlauts of the extension are upper-cased as well.
      {".\xC4X", "a.\xE4x", "a.\xC4X"},
      // Blanks end the walk: what follows them is never a candidate.
      {".AB    .CD", "a.cd", ""},
      {".AB    .CD", "a.ab", "a.AB"},
      // A doubled dot ends the walk as well.
      {".AB..CD", "a.cd", ""},
      {".AB..CD", "a.ab", "a.AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.name);
    // Created anew for each case, so that the count of boxes starts at zero.
    test::MessageBoxCapture boxes;
    std::string name = c.name;
    CheckChosenName(name, c.list);
    EXPECT_EQ(name, c.result);
    if (std::string(c.result).empty()) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1091, -29));
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
  // An empty name is no refusal: it stays empty and no message appears.
  test::MessageBoxCapture boxes;
  std::string empty;
  CheckChosenName(empty, ".SLD");
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

// A file that exists keeps its spelling on disk, so that the caption and
// the stored folder name a file that is there.
TEST_F(FileDialogRules, CheckChosenNameKeepsTheSpellingOfAnExistingFile) {
  test::MessageBoxCapture boxes;
  const std::string onDisk = folder.dir() + "logo.jpg";
  // The temporary stream closes at the end of this statement, so the file exists before the name
  // is checked.
  std::ofstream(onDisk) << "x";
  std::string name = onDisk;
  CheckChosenName(name, ".PCX.BMP.GIF.JPG.JPEG.TIF.TIFF");
  EXPECT_EQ(name, onDisk);
  // This file was never created, so the usual upper-casing applies.
  name = folder.dir() + "other.jpg";
  CheckChosenName(name, ".PCX.BMP.GIF.JPG.JPEG.TIF.TIFF");
  EXPECT_EQ(name, folder.dir() + "other.JPG");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FileDialogRules, CheckChosenNameOfNothingIsNothing) {
  test::MessageBoxCapture boxes;
  std::string empty;
  CheckChosenName(empty, ".SLD");
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

// The walk stays inside the list: a last window shorter than five
// characters, and a list longer than its 255 characters, whose tail is never
// looked at. Names longer than the result are cut to it.
TEST_F(FileDialogRules, CheckChosenNameStaysWithinItsBounds) {
  test::MessageBoxCapture boxes;
  std::string list;
  // 50 entries of 5 characters fill 250. ".XYZ" then ends at 254, still inside the limit, and is
  // found through a window of only four characters.
  for (int i = 0; i < 50; ++i) list += ".ABCD";
  std::string name = "a.xyz";
  CheckChosenName(name, list + ".XYZ");
  EXPECT_EQ(name, "a.XYZ");
  // ".XY" is just the beginning of the last entry, so the short window must not accept it.
  name = "a.xy";
  CheckChosenName(name, list + ".XYZ");
  EXPECT_EQ(name, "");
  name = "a.qq";
  // The extra ".ABCD" fills the list up to character 255, so ".QQ" lies wholly in the tail and the
  // name is refused.
  CheckChosenName(name, list + ".ABCD.QQ");
  EXPECT_EQ(name, "");

  // The name has 304 characters; the cut to 255 takes the extension with it.
  name = std::string(300, 'n') + ".sld";
  CheckChosenName(name, ".*  ");
  EXPECT_EQ(name, std::string(255, 'n'));
}

TEST_F(FileDialogRules, PreviewDefaultByModeTypeAndExtension) {
  struct Case {
    const char* extension;
    std::int16_t type;
    std::uint8_t mode;
    std::uint8_t preview;
  };
  // Mode 1 turns the preview off even for ".SLD" with type 0, which has it on in mode 0. The
  // extension counts only with type 0, as ".SLD" with type 10 shows, and its case matters: ".sld"
  // gives 0.
  const Case cases[] = {
      {"", 1, 0, 1},     {"", 8, 2, 1},     {"", 9, 0, 0},      {"", 13, 0, 1},
      {"", 16, 3, 1},    {"", 17, 0, 0},    {"", 18, 0, 1},     {"", 19, 0, 0},
      {"", 20, 0, 1},    {"", 22, 0, 1},    {"", 27, 0, 1},     {"", 28, 0, 0},
      {"", 4, 1, 0},     {".SLD", 0, 0, 1}, {".STL", 0, 0, 1},  {".sld", 0, 0, 0},
      {".DXF", 0, 0, 0}, {".SLD", 0, 1, 0}, {".SLD", 10, 0, 0}, {"", 29, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + std::to_string(c.type) + " " +
                 std::to_string(c.mode));
    EXPECT_EQ(PreviewDefault(c.extension, c.type, c.mode), c.preview);
  }
}

// A proposed name keeps its full path, while the folder loses its closing slash unless it is the
// root. A "*" in the last part makes it a pattern, so the name comes back empty and only the
// folder is used.
TEST_F(FileDialogRules, StartTextGivesAProposedNameOrAFolder) {
  struct Case {
    const char* start;
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"/data/plans/", "", "/data/plans"},
      {"/data/plans/plan.sld", "/data/plans/plan.sld", "/data/plans"},
      {"/data/plans/*.sld", "", "/data/plans"},
      {"/data/p*n.sld", "", "/data"},
      {"/", "", "/"},
      {"", "", ""},
      {"plan.sld", "plan.sld", ""},
      {"/data/plan", "/data/plan", "/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Both start as "x", so that a result left unwritten would show in the cases that expect an
    // empty text.
    std::string name = "x", folderPart = "x";
    SplitStartText(c.start, name, folderPart);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(folderPart, c.folder);
  }
}

TEST_F(FileDialogRules, PatternsAndDefaultExtensionsOfTheFilterPairs) {
  std::string filter, list;
  BuildFileFilter("", 15, filter, list);
  std::vector<std::string> patterns, exts;
  SplitFilterPatterns(filter, patterns, exts);
  // The first pair joins the patterns of all the others. A pair with several patterns takes its
  // default extension from the first: "*.jpg;*.jpeg" gives "jpg".
  EXPECT_EQ(patterns,
            (std::vector<std::string>{"*.pcx;*.bmp;*.gif;*.jpg;*.jpeg;*.tif;*.tiff", "*.pcx",
                                      "*.bmp", "*.gif", "*.jpg;*.jpeg", "*.tif;*.tiff"}));
  EXPECT_EQ(exts, (std::vector<std::string>{"pcx", "pcx", "bmp", "gif", "jpg", "tif"}));

  // "*.*" has no default extension. The vectors still hold the six entries of the call before, so
  // this also checks that they are replaced and not appended to.
  SplitFilterPatterns("*.*|*.*|", patterns, exts);
  EXPECT_EQ(patterns, std::vector<std::string>{"*.*"});
  EXPECT_EQ(exts, std::vector<std::string>{""});

  // Upper-case patterns are taken in lower case; a padded one without its
  // blank, so that a typed name never ends in one.
  SplitFilterPatterns("SLD|*.SLD|NC  - x|*.nc |", patterns, exts);
  EXPECT_EQ(patterns, (std::vector<std::string>{"*.sld", "*.nc"}));
  EXPECT_EQ(exts, (std::vector<std::string>{"sld", "nc"}));

  // Preview extensions keep their dot, unlike the default extensions above.
  EXPECT_EQ(SplitPreviewExtensions(".H2R.pli.jpeg"),
            (std::vector<std::string>{".h2r", ".pli", ".jpeg"}));
}

TEST_F(FileDialogRules, NameCompletionOnOkAndRenameOnTypeChange) {
  struct Case {
    const char* name;
    const char* ext;
    const char* completed;
    const char* renamed;
  };
  // Completion adds the extension only where the name has none; a closing dot is used and not
  // doubled. Renaming needs a dot and replaces what follows the last one: "a.b.c" becomes
  // "a.b.lg1". A dot in the folder counts for neither, and an empty extension changes nothing.
  const Case cases[] = {
      {"drawing", "sld", "drawing.sld", "drawing"},
      {"/d/drawing.", "sld", "/d/drawing.sld", "/d/drawing.sld"},
      {"plan.sld", "lg1", "plan.sld", "plan.lg1"},
      {"/d.x/plan", "lg1", "/d.x/plan.lg1", "/d.x/plan"},
      {"a.b.c", "lg1", "a.b.c", "a.b.lg1"},
      {"a", "", "a", "a"},
      {"a.", "", "a.", "a."},
      {"a.txt", "", "a.txt", "a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompleteChosenName(c.name, c.ext), c.completed);
    EXPECT_EQ(RenameForTypeChange(c.name, c.ext), c.renamed);
  }
  // The completed name would have 1034 characters and is cut to 1023.
  EXPECT_EQ(CompleteChosenName(std::string(1030, 'a'), "sld").size(), 1023u);
}

TEST_F(FileDialogRules, RequestCarriesTheNoteOnlyForSavingNotedFiles) {
  struct Case {
    const char* filter;
    std::int32_t kind;
    bool note;
  };
  // Kind 1 alone is not enough: the filter text must match in its exact case, so "*.wzb" carries
  // the note and "*.WZB" does not.
  const Case cases[] = {
      {"SLD|*.SLD|", 1, true},  {"WZB|*.wzb|", 1, true},  {"AKV|*.akv|", 1, true},
      {"SLD|*.SLD|", 0, false}, {"WZB|*.WZB|", 1, false}, {"LG1|*.lg1|", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + std::to_string(c.kind));
    FileDialogRequest request;
    FillFileDialogRequest(request, "/d/", c.filter, 1, "T", c.kind);
    EXPECT_EQ(request.note, c.note ? &CurrentFileNote : nullptr);
  }
}

TEST_F(FileDialogRules, RequestAndSetupFromTheArguments) {
  // Must be set before the request is filled, because the PROJECT path is built from it.
  ProgramFolder = folder.dir();
  FileDialogRequest request;
  FillFileDialogRequest(request, std::string(2000, 'a'), "SLD|*.sld|LG1|*.lg1|", 1, "Titel", 0);
  EXPECT_EQ(request.fileName.size(), 1023u);
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.previewOn, 1);
  EXPECT_EQ(request.previewAllowed, 1);
  EXPECT_EQ(request.projectFolder, folder.dir() + "PROJECT/");
  EXPECT_EQ(request.captions[kCaptionSaveFolderLabel], GetMessageText(739, -12));
  EXPECT_EQ(request.captions[kCaptionLibraryButton], GetMessageText(2044, -20));
  EXPECT_EQ(request.captions[kCaptionNoteQuestion], GetMessageText(3306, -39));
  for (const std::string& caption : request.captions) EXPECT_LE(caption.size(), 40u);

  request.fileName = "/d/*.sld";
  // The index counts from 1, so 2 picks the LG1 pair, although the name pattern says "*.sld".
  request.filterIndex = 2;
  FileDialogSetup setup = ComputeFileDialogSetup(request);
  EXPECT_EQ(setup.fileName, "");
  EXPECT_EQ(setup.initialFolder, "/d");
  EXPECT_EQ(setup.defaultExtension, "lg1");
  EXPECT_EQ(setup.currentPattern, "*.lg1");
  EXPECT_EQ(setup.previewExtensions.size(), 16u);
  // All three are off: the PROJECT folder does not exist yet, the kind is 0 without a note, and no
  // library routine is set.
  EXPECT_FALSE(setup.projectButtonEnabled);
  EXPECT_FALSE(setup.noteButtonEnabled);
  EXPECT_FALSE(setup.libraryButtonEnabled);

  std::filesystem::create_directory(folder.path() / "PROJECT");
  request.kind = 1;
  // Set by hand, since the request was filled with kind 0 and so got no note.
  request.note = &CurrentFileNote;
  // The routine answers false, yet its button is enabled: it is enough that one is set.
  request.libraryRoutine = [](const std::string&, const std::string&, std::string&) {
    return false;
  };
  setup = ComputeFileDialogSetup(request);
  EXPECT_TRUE(setup.projectButtonEnabled);
  EXPECT_TRUE(setup.noteButtonEnabled);
  EXPECT_TRUE(setup.libraryButtonEnabled);
}

}  // namespace
}  // namespace pelo
