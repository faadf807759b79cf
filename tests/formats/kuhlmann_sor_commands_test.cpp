/*
 * Runs the import and export of SOR programs with the file dialog and the input form replaced by
 * functions that answer from the variables below. An import turns the program into path records
 * and spreads them over the layer files, changing layer at tool statements; the tests read those
 * files back. The export goes the other way, from a path file and the form's answers to program
 * text. A test sets Chosen and the answers before it starts a command, then looks at Rows, Shown
 * and the captured boxes.
 */
#include "formats/ui/kuhlmann_sor_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/sor_program.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/kuhlmann_sor_state.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/path_sections.h"
#include "platform/pen_colors.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/export_menu_settings.h"

namespace pelo {
namespace {

std::vector<std::string> Rows;  // "row: text" of the message area
// Answer of the file dialog for both directions: the program to import or the file to write.
std::string Chosen;
// Copy of the form's items taken before the answers are filled in, so it shows the values the form
// opened with.
InputFormItems Shown{};
int ShownCount = 0;
float FactorAnswer = 0;
bool TwoDAnswer = true;
int FormAnswer = kFormAccepted;

// Saves the global hooks, pen limit, layer and command number and puts them back, since the
// commands read all of them as globals.
class KuhlmannSorCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    folder.copyFromProgramDir("PELO.TX0");
    keptArea_ = MessageAreaServices;
    keptUi_ = KuhlmannSorUi;
    keptPens_ = PenMaxIndex;
    keptLayer_ = CurrentLayer;
    keptCommand_ = CommandNumber;
    // Sets how tool numbers fold into layers: they are taken modulo 15, so -1 becomes layer 14.
    PenMaxIndex = 15;
    CurrentLayer = 0;
    Rows.clear();
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      Rows.push_back(std::to_string(line) + ": " + text);
    };
    KuhlmannSorUi.selectFileName = [](const std::string&, const std::string&, std::int16_t,
                                      std::uint8_t, std::string& name) { name = Chosen; };
    KuhlmannSorUi.runForm = [](const std::string&, InputFormItems& items, int count) {
      Shown = items;
      ShownCount = count;
      // With two items the first is the 2D question and the last the factor; with one item the
      // factor stands alone at index 0. That is why the factor is addressed by count - 1.
      if (count == 2) items[0].value = TwoDAnswer ? 1 : 0;
      items[count - 1].value = FactorAnswer;
      // The form has no return value; whether it was accepted or cancelled goes back in the
      // decimals field of item 19.
      items[19].decimals = static_cast<std::uint8_t>(FormAnswer);
    };
  }
  void TearDown() override {
    MessageAreaServices = keptArea_;
    KuhlmannSorUi = keptUi_;
    PenMaxIndex = keptPens_;
    CurrentLayer = keptLayer_;
    CommandNumber = keptCommand_;
    ParImageFree();
  }
  // Writes the program into the test folder and makes it the file dialog's next answer.
  void Program(const std::string& text) {
    test::writeFileBytes(folder.path() / "PROG.SOR", text);
    Chosen = folder.dir() + "PROG.SOR";
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen_{800, 600};
  MessageAreaSlots keptArea_;
  KuhlmannSorDialogs keptUi_;
  std::uint8_t keptPens_ = 0, keptLayer_ = 0;
  decltype(CommandNumber) keptCommand_ = 0;
};

TEST_F(KuhlmannSorCommandsTest, ImportSwitchesLayersAtToolStatements) {
  test::WritePathRecords("Layer0.TMP", {{kPathMove, 9, 9, 0}});
  // The two records before WZ 2 are appended to the move already in Layer0, giving three there.
  // The next two go to layer 2, and the draw after WZ -1 to layer 14.
  Program("PR MAIN\r\nM 0 0\r\nD 1 0\r\nWZ 2\r\nM 5 5\r\nD 6 6\r\nWZ -1\r\nD 7 7\r\nEND\r\n");
  test::MessageBoxCapture boxes;
  CommandNumber = 3022;
  EXPECT_TRUE(ImportExportDispatch("", 0));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("Layer0.TMP")), "11 11 10 ");
  const auto layer2 = test::ReadPathRecords("Layer2.TMP");
  ASSERT_EQ(test::PathTypes(layer2), "11 10 ");
  EXPECT_EQ(+layer2[1].x, 6);
  // -1 folds into the layers as 14 (the remainder kept in range).
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("Layer14.TMP")), "10 ");
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), folder.dir());
  EXPECT_FALSE(FileExistsEx("Layer-1.TMP"));

  // The records are drawn in the colour of the layer they go to.
  test::WritePathRecords("RESULT.TMP", {{kPathPen, 3, 0, 0}, {kPathDraw, 1, 1, 0}});
  std::int16_t error = 0;
  AppendSorResultToLayers("RESULT.TMP", "Layer0.TMP", error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(GetColor(), PenColorIndex(3));
  EXPECT_EQ(test::ReadPathRecords("Layer3.TMP").size(), 1u);

  // With a limit of 0 a single layer is left. WZ -3 stays in Layer0, whose three records become
  // four.
  PenMaxIndex = 0;
  Program("PR MAIN\r\nWZ -3\r\nD 1 1\r\nEND\r\n");
  ImportKuhlmannSor();
  EXPECT_EQ(test::ReadPathRecords("Layer0.TMP").size(), 4u);
  EXPECT_FALSE(FileExistsEx("Layer-3.TMP"));
}

TEST_F(KuhlmannSorCommandsTest, UnknownKeywordsAndErrorsAreShown) {
  std::string unknown;
  for (int k = 0; k < 30; ++k) unknown += "UNKNOWN" + std::to_string(k % 10) + "\r\n";
  Program("PR MAIN\r\nFOO 1 2\r\n" + unknown + "D 1 1\r\nEND\r\n");
  test::MessageBoxCapture boxes;
  EXPECT_EQ(ImportSorIntoLayers(Chosen), kSorOk);
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(Rows.size(), 5u);
  EXPECT_EQ(Rows[0].substr(0, 3), "2: ");
  // The row is cut after 64 characters, in the middle of a word: "FOO " takes 4, six keywords with
  // their blanks 54, and six letters of the seventh fill the rest. The arguments of FOO are not
  // listed.
  EXPECT_EQ(Rows[1], "3: FOO UNKNOWN0 UNKNOWN1 UNKNOWN2 UNKNOWN3 UNKNOWN4 UNKNOWN5 UNKNOW");
  EXPECT_EQ(Rows[4].substr(0, 3), "6: ");
  // Unknown keywords do not stop the import: the draw that follows them is stored.
  EXPECT_EQ(test::ReadPathRecords("Layer0.TMP").size(), 1u);

  // A null text marks an error that is returned without a box, as for the arc in the sixth
  // program. In the call depth case SUB calls itself, so without a limit it would not end.
  struct Case {
    const char* program;
    std::int16_t error;
    const char* text;
  } cases[] = {
      {"PR MAIN\nD 1 1\nPR SUB\nEND\n", 2, "Schleifenfehler im SOR-Format"},
      {"PR main\nD 1 1\nEND\n", 4, "Schlüsselwort MAIN nicht gefunden"},
      {"PR MAIN\nD 1 1\nD 5\nEND\n", 6, "keine Zahl"},
      {"PR MAIN\nD 1 1\nD 1.2.3 4\nEND\n", 7, "Lesefehler in ZahlString"},
      {"PR MAIN\nM 0 0\nD 10 0\nR 20\nD 10 10\nEND\n", 8, "Verrundungsfehler"},
      {"PR MAIN\nD 1 1\nO 5 0 5 10 0\nEND\n", 1, nullptr},
      {"", 0, nullptr},  // the full section table, below
      {"PR MAIN\nCALL SUB\nEND\nPR SUB\nD 1 1\nCALL SUB\nEND\n", kSorCallDepth,
       "SOR: Unterprogramme zu tief verschachtelt"},
      {"PR MAIN\nCALL SUB 1 1 0 0 X 1000000000\nEND\nPR SUB\nD 1 1\nEND\n", kSorRepeatCount,
       "SOR: zu viele Wiederholungen"},
  };
  std::string subs = "PR MAIN\nD 1 1\nEND\n";
  for (int k = 0; k < 1000; ++k) subs += "PR S" + std::to_string(k) + "\nEND\n";
  const std::string tooMany = subs;
  // MAIN and 1000 further sections exceed the table. The row stores a bare pointer, so tooMany
  // must live until the loop is over.
  cases[6] = {tooMany.c_str(), 3, "zu viele Unterprogramme"};
  for (const Case& c : cases) {
    Program(c.program);
    test::MessageBoxCapture caught;
    EXPECT_EQ(ImportSorIntoLayers(Chosen), c.error) << c.program;
    if (c.text) {
      ASSERT_EQ(caught.boxes.size(), 1u) << c.program;
      EXPECT_EQ(caught.boxes[0].text, c.text);
    } else {
      EXPECT_TRUE(caught.boxes.empty());
    }
    // Every program here that gets as far as D 1 1 fails later, yet Layer0 keeps the one record of
    // the first import: a failed import appends nothing.
    EXPECT_EQ(test::ReadPathRecords("Layer0.TMP").size(), 1u) << c.program;
  }
}

TEST_F(KuhlmannSorCommandsTest, ExportAsksItsFormAndWrites) {
  test::WritePathRecords("PATH.TMP",
                         {{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}});
  Chosen = folder.dir() + "OUT.SOR";
  CommandNumber = 3118;
  FactorAnswer = 0;
  TwoDAnswer = false;
  FormAnswer = kFormAccepted;
  EXPECT_TRUE(ImportExportDispatch("PATH.TMP", 0));
  // A flat path is asked for both the 2D option and the factor. With the answers no and 0 the text
  // has neither the RE and RA lines nor tool statements.
  EXPECT_EQ(ShownCount, 2);
  EXPECT_EQ(Shown[0].value, 1);  // the 2D option starts as yes
  EXPECT_EQ(test::readFileBytes(folder.path() / "OUT.SOR"),
            "PR MAIN\r\nM 0 0\r\nD 10 0\r\nD 10 10\r\nEND\r\n");
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(), folder.dir());

  // A 3D path shows the factor alone; cancelling writes nothing.
  test::WritePathRecords("DEEP.TMP",
                         {{kPathTool157, 0, 0, 3}, {kPathMove, 1, 1, 0}, {kPathDraw3D, 2, 2, 1}});
  Chosen = folder.dir() + "DEEP.SOR";
  FormAnswer = kFormCancelled;
  ExportKuhlmannSor("DEEP.TMP");
  EXPECT_EQ(ShownCount, 1);
  EXPECT_FALSE(FileExistsEx(Chosen));
  FormAnswer = kFormAccepted;
  FactorAnswer = 2;
  ExportKuhlmannSor("DEEP.TMP");
  // The accepted factor is kept in the settings for the next export. In the file below the depth 1
  // comes out as 2, and a last D3A at the same point returns to 0 before END.
  EXPECT_EQ(ParGetRecord<ParExportMenu>(kParExportMenuSection).SorExportFactor, 2);
  EXPECT_EQ(test::readFileBytes(folder.path() / "DEEP.SOR"),
            "PR MAIN\r\nWZ 3\r\nM 1 1\r\nD3A 2 2 2\r\nD3A 2 2 0\r\nEND\r\n");
}

}  // namespace
}  // namespace pelo
