/*
 * Checks the text list that describes a path file: a fixed head with the title, drawing name, work
 * area and file note, then a block of 14 lines for each tool. Head builds the expected head from
 * the message texts, and the tests compare it with the lines that LayerContentsLines returns or
 * that WriteLayerContentsList writes to disk. The drawing name, work area and note come from
 * global state, which SetUp fills before each test.
 */
#include "formats/layer_contents_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/ui/export_help_dialog.h"
#include "platform/file_notes.h"
#include "platform/file_state.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/program_title.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"

namespace pelo {
namespace {

class LayerContentsList : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    // Zeroed so that the settings hold nothing but the drawing name put in below.
    std::memset(ParImageBytes(), 0, kParTotalSize);
    folder_.copyFromProgramDir(kMessageTextFileName);
    keepArea_ = WorkArea;
    keepNote_ = CurrentFileNote;
    WorkArea = {{1, 0, 0}, {5, 300, 200}};
    ParPathSection drawing{};
    drawing.Path.set("SCHILD.SLD");
    ParPutRecord(kParDrawingFileSection, drawing);
    // Lines 1 and 3 of the note; line 2 is empty and ends the note.
    FileNoteSetLines(CurrentFileNote, {"Messingschild", "", "Rueckseite"});
  }
  void TearDown() override {
    WorkArea = keepArea_;
    CurrentFileNote = keepNote_;
    ParImageFree();
  }
  test::TempProgramFolder folder_;
  PathBounds2D keepArea_;
  FileNote keepNote_;
};

// Works only after SetUp, since the captions come from the message text file copied there. Index 2
// is the time line and index 6 the note, which the tests below rely on.
std::vector<std::string> Head() {
  return {GetProgramTitle(),
          GetVersionText(),
          "27.12.26  10:00:00",
          "",
          PadRight(GetMessageText(3345, -20) + ":", 20) + "SCHILD.SLD",
          PadRight(GetMessageText(3008, -29) + ":", 20) + "X0=0mm  Y0=0mm  X1=300mm  Y1=200mm",
          PadRight(GetMessageText(2824, -29), 20) + "Messingschild",
          "",
          GetMessageText(1683, -20) + ":"};
}

TEST_F(LayerContentsList, APathWithoutToolBlocksEndsAtTheToolsHeading) {
  test::WritePathRecords("BAHN.TMP", {{11, 0, 0, 0}, {10, 10, 10, 0}});
  EXPECT_EQ(LayerContentsLines("BAHN.TMP", "27.12.26  10:00:00"), Head());
  // The second and the fourth line of a note follow the first.
  FileNoteSetLines(CurrentFileNote, {"Messingschild", "Vorderseite", "", "Rand"});
  const auto lines = LayerContentsLines("BAHN.TMP", "27.12.26  10:00:00");
  // Only one line is added: the empty third line ends the note, so Rand in the fourth is left out.
  ASSERT_EQ(lines.size(), Head().size() + 1);
  EXPECT_EQ(lines[7], std::string(20, ' ') + "Vorderseite");
}

TEST_F(LayerContentsList, EachToolGivesItsCuttingData) {
  std::vector<PathRecord> path;
  for (int n = 1; n <= 2; ++n) {
    ToolRecord tool{};
    InitToolRecord(tool, 1);
    // A hex escape takes in every hex digit that follows; it ends here because s is none. A name
    // going on with a letter from a to f would need a split literal.
    tool.Name.set(n == 1 ? "Schaftfr\x84ser" : "Kegel");
    tool.ShankRadius = n == 1 ? 2.0f : 1.5f;
    tool.ChangeStation = std::uint16_t(n == 1 ? 3 : 12);
    tool.FlyHeight = 5;
    PathHeaderBlock block;
    ToolToHeaderRecords(n, tool, block, 10.0f);
    path.insert(path.end(), block.records, block.records + kPathHeaderRecords);
    path.insert(path.end(), {{11, 0, 0, 0}, {10, 9, 9, 0}, {9, 0, 0, 0}});
  }
  test::WritePathRecords("BAHN.TMP", path);
  const auto lines = LayerContentsLines("BAHN.TMP", "27.12.26  10:00:00");
  const std::size_t head = Head().size();
  ASSERT_EQ(lines.size(), head + 2 * 14);
  // Tools are numbered from 0 in the list, though the loop hands 1 and 2 to the header.
  EXPECT_EQ(lines[head], "  " + GetMessageText(501, -10) + " 0");
  // The name from the DOS code page (a umlaut 0x84) to the ANSI one.
  EXPECT_EQ(lines[head + 1], PadRight("    " + GetMessageText(127, -19), 27) + "Schaftfr\xE4ser");
  EXPECT_EQ(lines[head + 2], "    Schaftradius     [mm]:    2.000");
  EXPECT_EQ(lines[head + 4].substr(0, 27), "    Winkel            [\xB0]: ");
  // Captions fill 27 columns and values 8, right-aligned, which makes 35.
  EXPECT_EQ(lines[head + 4].size(), 35u);
  EXPECT_EQ(lines[head + 7], "    Flugh\xF6he         [mm]:    5.000");
  EXPECT_EQ(lines[head + 12], "    Wechselstation       :        3");
  EXPECT_EQ(lines[head + 13], "");
  EXPECT_EQ(lines[head + 14], "  " + GetMessageText(501, -10) + " 1");
  EXPECT_EQ(lines[head + 16], "    Schaftradius     [mm]:    1.500");
  EXPECT_EQ(lines[head + 26], "    Wechselstation       :       12");
  EXPECT_EQ(lines.back(), "");
}

TEST_F(LayerContentsList, TheListIsWrittenWithCrLfAndOpensInTheEditor) {
  test::WritePathRecords("BAHN.TMP", {{11, 0, 0, 0}, {10, 10, 10, 0}});
  {
    // Longer than the new list, so bytes left over from an old file would show up in the
    // comparison. The block closes the stream before the list is written.
    std::ofstream old("LAYERINH.TXT", std::ios::binary);
    old << std::string(5000, 'x');
  }
  test::TextEditorCapture editor;
  WriteLayerContentsList("BAHN.TMP");
  ASSERT_EQ(editor.files.size(), 1u);
  EXPECT_EQ(editor.files[0], folder_.dir() + "LAYERINH.TXT");
  std::ifstream in("LAYERINH.TXT", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string expected;
  auto head = Head();
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (i == 2) {
      // The date and time of the run, whatever they are.
      const std::size_t a = expected.size();
      // At this point expected holds the lines before this one, so its size is the offset where
      // the time line starts in text.
      expected += text.substr(a, text.find("\r\n", a) - a) + "\r\n";
      continue;
    }
    expected += head[i] + "\r\n";
  }
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace pelo
