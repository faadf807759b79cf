/*
 * Checks the import of point lists in DOC and FIA text, first through the reader functions and
 * then through the import menu, and also the NCI export. The reader tests write a small text file,
 * append it to target.TMP and compare the records read back. The menu tests replace the file
 * dialog with a function that answers from two variables, queue the mouse or key input first, and
 * then run the command, which takes that input as it goes. Global settings and hooks are changed
 * on the way, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "formats/ascii_point_list.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/mastercam_commands.h"
#include "formats/ui/mastercam_state.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

struct Point {
  std::uint8_t type;
  float x, y, z;
};

class PointListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    // The readers append to their target, so each test starts from an empty one.
    test::WritePathRecords("target.TMP", {});
  }
  void TearDown() override { ParImageFree(); }

  std::vector<PathRecord> Doc(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the reader opens the file. Binary mode keeps the line ends as the test gives
    // them.
    std::ofstream("in.DOC", std::ios::binary) << text;
    EXPECT_TRUE(ReadDocPointList("in.DOC", "target.TMP", 0.005f).read);
    return test::ReadPathRecords("target.TMP");
  }
  std::vector<PathRecord> Fia(const std::string& text) {
    std::ofstream("in.FIA", std::ios::binary) << text;
    // The read counts as successful even when no point is found: a list without coordinates also
    // passes here and is told apart only by its message box.
    EXPECT_TRUE(ReadFiaPointList("in.FIA", "target.TMP", 0.005f).read);
    return test::ReadPathRecords("target.TMP");
  }
  static void Expect(const std::vector<PathRecord>& got, const std::vector<Point>& want) {
    // This must be an ASSERT: it leaves the function when the sizes differ, so the loop can't
    // index past the end of the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].type, want[i].type) << i;
      EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
      EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
      EXPECT_FLOAT_EQ(got[i].z, want[i].z) << i;
    }
  }

  test::TempProgramFolder folder;
  test::MessageBoxCapture boxes;
};

TEST_F(PointListTest, DocLines) {
  // The first point becomes a move and the later ones 3D draws. A blank line ends the list, so 4 5
  // 6 is not read. The tolerance of 0.005 applies to x and y separately: (0.004, 0.004) is dropped
  // although it lies 0.0057 away, and its change in z does not save it, while 0.006 in y alone is
  // enough to keep a point.
  struct Case {
    const char* text;
    std::vector<Point> records;
  } cases[] = {
      {"1 2 3\n\n4 5 6\n", {{kPathMove, 1, 2, 3}}},
      {"1.0E1 2 3\r\n", {{kPathMove, 10, 2, 3}}},
      {"0 0 1\n0.004 0.004 2\n", {{kPathMove, 0, 0, 1}}},
      {"0 0 1\n0.004 0.006 2\n-1 0 -3\n",
       {{kPathMove, 0, 0, 1}, {kPathDraw3D, 0.004f, 0.006f, 2}, {kPathDraw3D, -1, 0, -3}}},
      // A field beyond a float ends the list as any unreadable line does.
      {"1 1 1\n2 2 1E39\n3 3 3\n", {{kPathMove, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this the records of the case before would stand in front of the new ones.
    test::WritePathRecords("target.TMP", {});
    Expect(Doc(c.text), c.records);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PointListTest, DocTooShortShowsMessage42AndAppends) {
  test::WritePathRecords("target.TMP", {{kPathMove, 9, 9, 9}});
  std::ofstream("in.DOC", std::ios::binary) << "1";
  EXPECT_FALSE(ReadDocPointList("in.DOC", "target.TMP", 0.005f).read);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  // The failed read left the existing record alone, and the good one adds its own move behind it.
  Expect(Doc("1 2 3\n"), {{kPathMove, 9, 9, 9}, {kPathMove, 1, 2, 3}});
}

TEST_F(PointListTest, FiaWordsAreModal) {
  // A word left out keeps its last value, starting from 0. The first point gives two records, a
  // move at height 0 and a 3D draw down to the real z. In the third case X1.003 is within the
  // tolerance and dropped, then M02 ends the piece, so X4 starts again with a move and still has Y
  // at 1. In the last case X2 replaces X1 on the same line, and X3 goes on as a draw.
  struct Case {
    const char* text;
    std::vector<Point> records;
  } cases[] = {
      {"X5\nY7\n", {{kPathMove, 5, 0, 0}, {kPathDraw3D, 5, 0, 0}, {kPathDraw3D, 5, 7, 0}}},
      {"X1 Y2 F100\n", {{kPathMove, 1, 2, 0}, {kPathDraw3D, 1, 2, 0}}},
      {"X1 Y1 Z-2\nX1.003\nM02\nX4 Z-1\n",
       {{kPathMove, 1, 1, 0},
        {kPathDraw3D, 1, 1, -2},
        {kPathMove, 4, 1, 0},
        {kPathDraw3D, 4, 1, -1}}},
      // A line gives one point, with the words it holds after its M.
      {"X1 Y1 M02 X2\nX3\n",
       {{kPathMove, 2, 1, 0}, {kPathDraw3D, 2, 1, 0}, {kPathDraw3D, 3, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::WritePathRecords("target.TMP", {});
    Expect(Fia(c.text), c.records);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PointListTest, FiaWithoutCoordinatesShowsMessage42) {
  EXPECT_TRUE(Fia("N10 G90\nF100\n").empty());
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The dialog hook is a plain function pointer that can't capture anything, so the answer and the
// expected extension reach it through these variables.
std::string ChosenFile;
std::string ExpectedExtension = ".DOC";

void Scripted(const std::string&, const std::string& extension, std::int16_t, std::uint8_t mode,
              std::string& name) {
  EXPECT_EQ(extension, ExpectedExtension);
  EXPECT_EQ(mode, 0);
  name = ChosenFile;
}

class MastercamMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    // The hook and the record count are global and would carry over into other tests, so their old
    // values are kept for TearDown.
    kept_ = MastercamSelectFileName;
    MastercamSelectFileName = Scripted;
    keptCounts_ = LayerRecordCount[CurrentLayer];
    ViewRect = {1, 10, 51, 400, 460};
  }
  void TearDown() override {
    MastercamSelectFileName = kept_;
    // One test sets this to the other extension; the default must be back before the next test
    // opens the dialog.
    ExpectedExtension = ".DOC";
    LayerRecordCount[CurrentLayer] = keptCounts_;
    ClearKeyBuffer();
    CloseMessageTextFile();
    ParImageFree();
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  // Built from the screen above, so it has to stay declared after it.
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
  MastercamFileDialog kept_ = nullptr;
  std::int32_t keptCounts_ = 0;
};

TEST_F(MastercamMenuTest, OffersFourEntriesAndEntry3AppendsADocFile) {
  SelectionList list;
  SetUpMastercamImportList(list);
  EXPECT_EQ(list.title, "Import Mastercam");
  EXPECT_EQ(list.captions[0], "*.NCI (3D)");
  EXPECT_EQ(list.captions[1], "*.NCI (2D)");
  EXPECT_EQ(list.captions[2], "ASCII-Pt. *.DOC");
  EXPECT_EQ(list.captions[3], "ASCII-Pt. *.FIA");
  EXPECT_TRUE(list.captions[4].empty());
  EXPECT_EQ(list.chosen, 1);

  std::string layerFile;
  CurrentLayerFileName(layerFile);
  test::WritePathRecords(layerFile, {{kPathMove, 9, 9, 0}});
  std::ofstream("points.DOC", std::ios::binary) << "1 2 3\n4 5 6\n";
  ChosenFile = folder.dir() + "points.DOC";

  // The click is queued before the menu opens and aims at the middle of the third entry, whose
  // index is 2. It hits only as long as this layout matches the one the menu uses.
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[2];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  ImportMastercamMenu();
  EXPECT_EQ(script.overruns, 0);

  const auto records = test::ReadPathRecords(layerFile);
  // Type 11 is a move and 12 a 3D draw. The record already in the layer stays first, and the
  // imported list starts with a move of its own instead of continuing from it.
  ASSERT_EQ(test::PathTypes(records), "11 11 12 ");
  EXPECT_EQ(+records[2].z, 6);
  // The count covers the whole layer file, the old record as well as the two new ones.
  EXPECT_EQ(LayerRecordCount[CurrentLayer], 3);
  // The folder of the chosen file is the next start folder.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), folder.dir());
}

TEST_F(MastercamMenuTest, Entry1AppendsAnNciFileIn3DWithItsToolBlock) {
  SelectionList list;
  SetUpMastercamImportList(list);
  std::string layerFile;
  CurrentLayerFileName(layerFile);
  test::WritePathRecords(layerFile, {{kPathMove, 9, 9, 0}});
  std::ofstream("part.NCI", std::ios::binary)
      << "1001\r\n0 1 1 4 4 4 0 9000 1.2\r\n1\r\n0 1. 2. -0.5 1200.\r\n";
  ChosenFile = folder.dir() + "part.NCI";
  ExpectedExtension = ".NCI";

  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[0];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  ImportMastercamMenu();
  EXPECT_EQ(script.overruns, 0);

  const auto records = test::ReadPathRecords(layerFile);
  // One old record, twelve for the tool header, one 3D draw and the block end. The header thus
  // fills indexes 1 to 12, and the draw is at 13.
  ASSERT_EQ(records.size(), 15u);
  EXPECT_EQ(+records[0].x, 9);
  EXPECT_EQ(records[1].type, kPathBoundsMin);
  EXPECT_EQ(records[12].type, kPathTool157);
  EXPECT_EQ(+records[12].z, 4);
  EXPECT_EQ(records[13].type, kPathDraw3D);
  // The file gives this height as -0.5, so the import turns the sign of z. The point lists above
  // keep it.
  EXPECT_EQ(+records[13].z, 0.5f);
  EXPECT_EQ(records[14].type, kPathBlockEnd);
  EXPECT_EQ(LayerRecordCount[CurrentLayer], 15);
}

TEST_F(MastercamMenuTest, NciExportStoresTheFormValuesUnlessCancelled) {
  // The slot is put back by the last line of this test, so the checks in between are EXPECTs,
  // which go on after a failure. An ASSERT would return and leave the lambda installed.
  const ExportFileChooser keptChooser = ExportFileChooserSlot;
  ExportFileChooserSlot = [](const std::string&, const std::string& extension, std::string& name) {
    EXPECT_EQ(extension, ".NCI");
    name = "out.NCI";
  };
  auto nc = ParGetRecord<ParNcOutput>(kNcOutputSection);
  // Three different values show which field the typed 7 replaces: the output has 7, 2, 3, so it
  // went into the first one and the others were confirmed unchanged.
  nc.ParkX = 1;
  nc.ParkY = 2;
  nc.SafeZ = 3;
  ParPutRecord(kNcOutputSection, nc);
  test::WritePathRecords("VekAR1.TMP", {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}});

  // Through the dispatcher, as the export menu runs it.
  script.text("7").keys({test::kEnter, test::kEnter, test::kEnter});
  const std::uint16_t keptCommand = CommandNumber;
  CommandNumber = 3125;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  CommandNumber = keptCommand;
  const std::string text = test::readFileBytes("out.NCI");
  EXPECT_NE(text.find("\r\n1003\r\n7. 2. 3.\r\n"), std::string::npos) << text;
  EXPECT_EQ(ParGetRecord<ParNcOutput>(kNcOutputSection).ParkX, 7);

  // The first run's file has to go, or the check after the cancelled run would find it.
  std::filesystem::remove("out.NCI");
  script.keys({test::kEsc});
  ExportMastercamNci("VekAR1.TMP");
  EXPECT_FALSE(std::filesystem::exists("out.NCI"));
  EXPECT_EQ(script.overruns, 0);
  ExportFileChooserSlot = keptChooser;
}

}  // namespace
}  // namespace pelo
