/*
 * Checks the texts of the main window's caption. In WorkMode 0 the caption is put together from
 * the version number, the job kind, the drawing's path, the size of WorkArea and the tool of the
 * current layer; in WorkMode 1 it comes from the header of the working relief file. Tests store
 * settings as records in the parameter image, which has to be allocated before a record is read or
 * written and is freed after each test. The last tests cover the window itself and the version and
 * run time texts.
 */
#include "platform/window_title.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/layer_files.h"
#include "platform/path_sections.h"
#include "platform/program_title.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_record.h"
#include "platform/view_settings.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class WindowTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    // These three globals outlive the test, so TearDown puts them back.
    savedWorkArea_ = WorkArea;
    savedLayer_ = CurrentLayer;
    savedMode_ = WorkMode;
    WorkArea = kDefaultWorkArea;
    // Layer 3 makes the caption use tool slot 3, the one SetTool fills.
    CurrentLayer = 3;
    WorkMode = 0;
  }
  void TearDown() override {
    WorkArea = savedWorkArea_;
    CurrentLayer = savedLayer_;
    WorkMode = savedMode_;
    ParImageFree();
  }
  // A tool with a station number, so that its name is shown as it is.
  void SetTool(const char* name, std::uint16_t station, float plunge) {
    // The whole table is read, changed in one slot and written back, so the other tools keep their
    // values.
    auto table = ParGetRecord<ToolTable>(kParToolTableSection);
    table.tools[3].Name.set(name);
    table.tools[3].ChangeStation = station;
    table.tools[3].PlungeDepth = plunge;
    ParPutRecord(kParToolTableSection, table);
  }
  void SetJobKind(std::int16_t kind) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.JobKind = kind;
    ParPutRecord(kParViewSection, view);
  }

  test::TempProgramFolder folder_;
  PathBounds2D savedWorkArea_{};
  std::uint8_t savedLayer_ = 0;
  std::uint16_t savedMode_ = 0;
};

// Station 1 keeps the "NO TOOL!" text away, and the empty name then drops the tool part
// altogether. 7036 is shown as 7.036.
TEST_F(WindowTitleTest, DrawingCaptionWithEmptyToolAndNoFile) {
  SetTool("", 1, 0);
  SetJobKind(0);
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - [] - {100.000mm x 100.000mm}");
}

TEST_F(WindowTitleTest, DrawingCaptionShowsJobKindFileAreaAndTool) {
  struct Case {
    std::int16_t kind;
    const char* label;
  };
  const Case cases[] = {{1, " (label)"},  {2, " (plate)"},   {3, " (serial plate)"},
                        {4, " (panel)"},  {5, " (2D-mill)"}, {6, " (3D-stamp)"},
                        {7, " (relief)"}, {8, ""},           {-1, ""}};
  ParPathSection drawing{};
  drawing.Path.set("C:\\TEILE\\A.VEC");
  ParPutRecord(kParDrawingFileSection, drawing);
  // The width is 290.5 - (-10) = 300.5 and the height 215.25 - 5 = 210.25.
  WorkArea = PathBounds2D{{0, -10.0f, 5.0f}, {0, 290.5f, 215.25f}};
  // The blanks at the end of the name must not show up in the caption.
  SetTool("V-Stichel 60  ", 4, 1.5f);
  for (const Case& c : cases) {
    SetJobKind(c.kind);
    EXPECT_EQ(BuildWindowTitle(7036), std::string("PELO") + c.label +
                                          " 7.036 - [C:\\TEILE\\A.VEC] - {300.500mm x "
                                          "210.250mm} - \"V-Stichel 60\"")
        << c.kind;
  }
}

TEST_F(WindowTitleTest, ToolNameRulesOfTheCaption) {
  SetJobKind(0);
  // No station and no plunge depth: no tool at all.
  SetTool("Fraeser", 0, 0);
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - [] - {100.000mm x 100.000mm} - \"NO TOOL!\"");
  // A station alone or a depth alone keeps the name.
  SetTool("Fraeser", 0, 2.0f);
  EXPECT_NE(BuildWindowTitle(7036).find("\"Fraeser\""), std::string::npos);
  // A long name is cut, quotes included, to 30 characters.
  SetTool("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, 0);
  const std::string title = BuildWindowTitle(7036);
  // The text starts at the blank after the brace: 4 characters up to the opening quote and 26
  // letters make 30, so the digits and the closing quote are lost.
  EXPECT_EQ(title.substr(title.find("} - ") + 1), " - \"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(title.size() - title.find("} - ") - 1, 30u);
}

TEST_F(WindowTitleTest, ReliefCaptionWithoutWorkingReliefShowsZeroSizes) {
  // The temporary folder holds no relief file here. The zero sizes then have one decimal, while
  // sizes read from a header have three.
  WorkMode = 1;
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - {0.0mm x 0.0mm}");
}

// The header is built by hand: rows at byte 2, columns at 4, the steps at 10 and 14, and two texts
// with their length byte in front at 55 and 64. Sizes count the gaps between points: (101 - 1) *
// 0.5 = 50 and (201 - 1) * 0.25 = 50.
TEST_F(WindowTitleTest, ReliefCaptionReadsNameAndSizeFromTheHeader) {
  WorkMode = 1;
  std::string header(128, '\0');
  const std::uint16_t rows = 201, columns = 101;
  const float xStep = 0.5f, yStep = 0.25f;
  std::memcpy(&header[2], &rows, 2);
  std::memcpy(&header[4], &columns, 2);
  std::memcpy(&header[10], &xStep, 4);
  std::memcpy(&header[14], &yStep, 4);
  header[55] = 3;
  header.replace(56, 3, "Abc");
  header[64] = 5;
  header.replace(65, 5, "Rosen");
  test::writeFileBytes(folder_.path() / kWorkReliefFile, header + std::string(64, '\0'));
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - {50.000mm x 50.000mm} - \"Abc : Rosen\"");

  // Without a short text only the name is shown; a grid of no rows keeps 0.
  header[55] = 0;
  std::memset(&header[2], 0, 2);
  // Exactly 128 bytes, with no data after them, still count as a header.
  test::writeFileBytes(folder_.path() / kWorkReliefFile, header);
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - {50.000mm x 0.000mm} - \"Rosen\"");

  // A file shorter than a header counts as no header.
  test::writeFileBytes(folder_.path() / kWorkReliefFile, header.substr(0, 100));
  EXPECT_EQ(BuildWindowTitle(7036), "PELO 7.036 - {0.0mm x 0.0mm}");
}

TEST_F(WindowTitleTest, UpdateSetsTheMainWindowCaption) {
  test::HeadlessScreen screen;
  SetTool("", 1, 0);
  SetJobKind(2);
  UpdateWindowTitle(7036);
  EXPECT_EQ(screen.window().Title(), "PELO (plate) 7.036 - [] - {100.000mm x 100.000mm}");
  SetWindowTitleText("Test");
  EXPECT_EQ(screen.window().Title(), "Test");
}

// 3725 seconds are 1 * 3600 + 2 * 60 + 5. Hours run on past 24 and are not turned into days.
TEST(ProgramTitleTest, VersionAndRunTimeTexts) {
  EXPECT_EQ(FormatVersionText(7036), " 7.036");
  EXPECT_EQ(FormatVersionText(12000), " 12.000");
  EXPECT_EQ(FormatRunTime(3725), "1h : 02min : 05sec");
  EXPECT_EQ(FormatRunTime(59), "0h : 00min : 59sec");
  EXPECT_EQ(FormatRunTime(100 * 3600), "100h : 00min : 00sec");
}

}  // namespace
}  // namespace pelo
