/*
 * Runs the commands that place a drawing on a relief, project it and export it, with scripted
 * input on a headless screen. RELAR0.TMR holds the relief, VekAR2.TMP the drawing and the PLayer
 * files the projected layers. Placing commands rewrite the drawing and empty the layers when
 * something really changes, so many tests fill the layers first and look at them afterwards. Input
 * is queued before a command is called, and the last test takes the whole menu from opening a file
 * to the export.
 */
#include "reliefmill/ui/vector_projection_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/view_toolbar.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/view_cursor.h"
#include "reliefmill/ui/vector_projection_ui_state.h"
#include "reliefmill/vector_projection.h"
#include "reliefmill/vector_projection_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/module_init.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::Line;
using test::Move;

bool Exists(const std::string& name) {
  return fs::exists(name);
}

// Fixture that saves the globals and hooks the commands use, sets known values and puts the old
// ones back in TearDown. Without that, a replaced file dialog or export hook would carry over into
// later tests.
class ProjectionCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected messages are looked up with GetMessageText, so the text file has to be in the
    // folder before it is opened.
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    InitToolpathModule();
    ParImageAllocate();
    ParDefaults();
    // Everything below is saved before the first of these globals is overwritten.
    keepView_ = ViewRect;
    keepWorkArea_ = WorkArea;
    keepHooks_ = ProjectionExportHooks;
    keepDialog_ = ProjectionSelectFileName;
    keepCross_[0] = CrossX;
    keepCross_[1] = CrossY;
    keepHeights_ = HeightsWithZOrigin;
    keepCommand_ = CommandNumber;
    ViewRect = {1, 20, 40, 600, 460};
    // Spans 0 to 10 in both axes, like the relief from WriteRelief, so its centre is (5, 5).
    WorkArea = {{1, 0, 0}, {5, 10, 10}};
    CrossX = 200;
    CrossY = 200;
    ErrorState = OperationState = 0;
  }
  void TearDown() override {
    ViewRect = keepView_;
    WorkArea = keepWorkArea_;
    ProjectionExportHooks = keepHooks_;
    ProjectionSelectFileName = keepDialog_;
    CrossX = keepCross_[0];
    CrossY = keepCross_[1];
    HeightsWithZOrigin = keepHeights_;
    CommandNumber = keepCommand_;
    ParImageFree();
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
  }
  // A relief of 10 x 10 mm: 1 mm high left of x = 5, 3 mm high to the right.
  static void WriteRelief() {
    // 41 points at 0.25 mm make 40 steps, or 10 mm. A point exactly at x = 5 already gets the
    // height of 3.
    test::WriteSurface16("RELAR0.TMR", 41, 41, 0.25f,
                         [](double x, double) { return x < 5 ? 1.0 : 3.0; });
  }
  // Fills three layers with a token path, so that a test can tell whether a command cleared them.
  static void WriteLayers() {
    for (const char* name : {"PLayer0.TMP", "PLayer1.TMP", "PLayer15.TMP"})
      test::WritePathRecords(name, {Move(1, 1), Line(2, 2)});
  }
  // True when none of the three holds a record. A false result says only that at least one still
  // does.
  static bool LayersEmpty() {
    for (const char* name : {"PLayer0.TMP", "PLayer1.TMP", "PLayer15.TMP"})
      if (!test::ReadPathRecords(name).empty()) return false;
    return true;
  }
  // Starts from the initial tool record and varies just the plunge depth and fly height, the two
  // values that decide whether a projection is accepted.
  static ToolRecord Tool(float depth, float fly) {
    ToolRecord tool{};
    InitToolRecord(tool, 274);
    tool.TipRadius = 0.5f;
    tool.PlungeDepth = depth;
    tool.FlyHeight = fly;
    return tool;
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{640, 480};
  // Built on screen_, so it must stay declared after it.
  test::InputScript script_{screen_};
  test::MessageBoxCapture boxes_;
  ScreenRect keepView_{};
  PathBounds2D keepWorkArea_{};
  ProjectionExportSlots keepHooks_{};
  ProjectionFileDialog keepDialog_ = nullptr;
  // decltype of the unary plus gives the promoted value type, so the copy can hold whatever CrossX
  // holds without naming its type.
  decltype(+CrossX) keepCross_[2] = {};
  std::uint8_t keepHeights_ = 0;
  decltype(+CommandNumber) keepCommand_ = 0;
};

TEST_F(ProjectionCommands, EachCommandNamesWhatIsMissing) {
  // These commands need a relief and a drawing, while the group below needs a relief and projected
  // layers. The relief is checked first: without one both groups answer 3178, even when the
  // drawing is missing as well.
  const std::vector<std::function<void()>> placing{ProjectionCentre,    ProjectionReferencePosition,
                                                   ProjectionShiftXY,   ProjectionScale,
                                                   ProjectionDistortXY, ProjectionRun};
  const std::vector<std::function<void()>> showing{ProjectionPreviewNormal, ProjectionPreviewZoom,
                                                   ProjectionExport};
  struct Case {
    bool relief, drawing;
    // Refers to one of the two vectors above, which outlive the loop.
    const std::vector<std::function<void()>>& commands;
    int message;
  };
  for (const Case& c : {Case{false, true, placing, 3178}, Case{false, false, showing, 3178},
                        Case{true, false, placing, 3761}, Case{true, true, showing, 3762}}) {
    // Files stay in the folder from one case to the next, so each case writes or removes both of
    // them.
    if (c.relief)
      WriteRelief();
    else
      fs::remove("RELAR0.TMR");
    if (c.drawing)
      test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(2, 2), Line(3, 1)});
    else
      fs::remove("VekAR2.TMP");
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      // Cleared for each command, so the count of 1 below belongs to this command alone.
      boxes_.boxes.clear();
      c.commands[i]();
      ASSERT_EQ(boxes_.texts().size(), 1u) << c.message << " " << i;
      EXPECT_EQ(boxes_.texts()[0], GetMessageText(c.message, -39)) << i;
    }
  }
  fs::remove("RELAR0.TMR");
  boxes_.boxes.clear();
  // No input is queued: without a relief the menu has to show its message and return by itself.
  ProjectionMenu();
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{GetMessageText(3178, -39)});
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, CentringACentredDrawingKeepsTheLayers) {
  WriteRelief();
  WriteLayers();
  // The box runs from 4 to 6 in x and from 4.0005 to 6 in y, so its centre is off by 0.00025 mm in
  // y only. That counts as centred, and neither the drawing nor the layers are touched.
  test::WritePathRecords("VekAR2.TMP", {Move(4, 4.0005f), Line(6, 6), Line(6, 4.0005f)});
  ProjectionCentre();
  EXPECT_FALSE(LayersEmpty());
  EXPECT_EQ(+test::ReadPathRecords("VekAR2.TMP")[0].x, 4);

  // This box is centred on (2, 2) and has to move by 3 in both axes: 1 becomes 4 and 3 becomes 6.
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(3, 3), Line(3, 1)});
  ProjectionCentre();
  EXPECT_TRUE(LayersEmpty());
  const auto moved = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_FLOAT_EQ(moved[0].x, 4);
  EXPECT_FLOAT_EQ(moved[1].y, 6);
  EXPECT_EQ(HeightsWithZOrigin, 0);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, StretchScaleAndShiftThroughTheirForms) {
  WriteRelief();
  const std::vector<PathRecord> start{Move(1, 2), Line(3, 4), Line(2, 1)};
  test::WritePathRecords("VekAR2.TMP", start);
  WriteLayers();
  // X = 1 and Y = 1: nothing changes, the layers stay.
  script_.keys({test::kEnter, test::kEnter});
  ProjectionDistortXY();
  EXPECT_FALSE(LayersEmpty());
  EXPECT_EQ(+test::ReadPathRecords("VekAR2.TMP")[1].x, 3);
  // 5000 is taken as 1000.
  script_.text("5000").keys({test::kEnter, test::kEnter});
  ProjectionDistortXY();
  EXPECT_TRUE(LayersEmpty());
  auto r = test::ReadPathRecords("VekAR2.TMP");
  EXPECT_FLOAT_EQ(r[1].x, 3000);
  EXPECT_FLOAT_EQ(r[1].y, 4);

  // Puts the small drawing back, since the stretch has just rewritten the file.
  test::WritePathRecords("VekAR2.TMP", start);
  // The scale is a percentage and its sign is dropped: 50 percent turns (3, 4) into (1.5, 2). The
  // stretch form above takes plain factors.
  script_.text("-50").keys({test::kEnter});
  ProjectionScale();
  r = test::ReadPathRecords("VekAR2.TMP");
  EXPECT_FLOAT_EQ(r[1].x, 1.5f);
  EXPECT_FLOAT_EQ(r[1].y, 2);

  WriteLayers();
  // The shift acts on the drawing already scaled: 1.5 + 2 = 3.5 and 2 - 1 = 1.
  script_.text("2").keys({test::kEnter}).text("-1").keys({test::kEnter});
  ProjectionShiftXY();
  EXPECT_TRUE(LayersEmpty());
  r = test::ReadPathRecords("VekAR2.TMP");
  EXPECT_FLOAT_EQ(r[1].x, 3.5f);
  EXPECT_FLOAT_EQ(r[1].y, 1);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, TheReferencePositionTakesTypedCoordinatesAndARightClickCancels) {
  WriteRelief();
  // The arc record is there to show that the shift is not limited to moves and lines.
  test::WritePathRecords("VekAR2.TMP", {Move(0, 0), Line(1, 1), PathRecord{kPathArc, 1, 0, 0}});
  WriteLayers();
  // The last argument makes this a right click, which has to leave both the drawing and the layers
  // alone.
  script_.click(300, 250, 4);
  ProjectionReferencePosition();
  EXPECT_FALSE(LayersEmpty());
  EXPECT_EQ(+test::ReadPathRecords("VekAR2.TMP")[1].x, 1);

  // The typed coordinates win over the position of the click that follows. The drawing moves by
  // (2, 3), so (1, 1) ends at (3, 4).
  script_.text("2 3").click(300, 250);
  ProjectionReferencePosition();
  EXPECT_TRUE(LayersEmpty());
  const auto r = test::ReadPathRecords("VekAR2.TMP");
  EXPECT_FLOAT_EQ(r[0].x, 2);
  EXPECT_FLOAT_EQ(r[1].y, 4);
  EXPECT_FLOAT_EQ(r[2].x, 3);  // an arc record moves too
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, AToolWithoutCuttingDepthOrWithANegativeFlyHeightProjectsNothing) {
  WriteRelief();
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(8, 1), Line(8, 8)});
  struct Case {
    float depth, fly;
  };
  // A depth of zero, a negative depth and a negative fly height are each refused with the same
  // message.
  for (const Case& c : {Case{0, 1}, Case{-0.5f, 1}, Case{0.3f, -1}}) {
    // Filled again for each case, so an empty PLayer0.TMP shows that the old projection was
    // cleared and not merely never written.
    WriteLayers();
    boxes_.boxes.clear();
    ToolRecord tool = Tool(c.depth, c.fly);
    // F1 accepts the tool dialog; the tool is judged after that.
    script_.extended(test::kScanF1);
    ProjectionRunWithTool(tool);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{GetMessageText(508, -39)});
    EXPECT_TRUE(test::ReadPathRecords("PLayer0.TMP").empty());
  }
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, AReliefOfFloatRowsIsNotProjectedOnto) {
  ReliefHeader h{};
  ReliefHeaderInit(h, 4, 4, 0, 100, 1, 1, 0.01f, 0, 0, 0, "Float");
  // Set after ReliefHeaderInit, so that this row format is the one stored.
  h.rowFormat = kReliefFloatRows;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  // 4 x 4 floats, 64 zero bytes, so the file is as long as its header says.
  bytes += std::string(4 * 4 * sizeof(float), '\0');
  test::writeFileBytes("RELAR0.TMR", bytes);
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(2, 1), Line(2, 2)});
  ToolRecord tool = Tool(0.2f, 1);
  // The answer is the message for a missing relief. It comes before the tool dialog, so no key is
  // queued here.
  ProjectionRunWithTool(tool);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{GetMessageText(3178, -39)});
  EXPECT_FALSE(Exists("PLayer0.TMP"));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionCommands, ProjectingWritesTheToolHeaderAndThePoints) {
  WriteRelief();
  WriteLayers();
  // The last point is there twice, so the path ends with a segment of no length.
  test::WritePathRecords("VekAR2.TMP", {Move(1, 1), Line(8, 1), Line(8, 1)});
  ToolRecord tool = Tool(0.2f, 1);
  script_.extended(test::kScanF1);
  ProjectionRunWithTool(tool);
  EXPECT_TRUE(boxes_.texts().empty());
  const auto out = test::ReadPathRecords("PLayer0.TMP");
  // Fatal, because the checks below index as far as record 13.
  ASSERT_GT(out.size(), 14u);
  // Built from the same tool and operation code as the projection, so the header types can be
  // compared one by one.
  PathHeaderBlock expected{};
  ToolToHeaderRecords(0, tool, expected, kProjectionOperationCode);
  for (int i = 0; i < kPathHeaderRecords; ++i)
    EXPECT_EQ(out[static_cast<std::size_t>(i)].type, expected.records[i].type) << i;
  EXPECT_EQ(out[9].type, kPathTool155);
  EXPECT_EQ(+out[9].x, 33);
  EXPECT_EQ(out[12].type, kPathMove);
  EXPECT_NEAR(out[13].z, 2.2f, 1e-4);  // 2 mm below the top and the depth
  // z counts downwards from the top of the relief. The path ends at x = 8, on the 3 mm level,
  // where just the plunge depth of 0.2 remains.
  EXPECT_NEAR(out.back().z, 0.2f, 1e-4);
  EXPECT_FALSE(Exists("PLayer1.TMP"));
  EXPECT_TRUE(Exists("PLayer15.TMP"));  // deleted from 1 to 11 only
  EXPECT_EQ(script_.overruns, 0);
}

// Static, so that hooks without captures can record their arguments here. The values outlive a
// test, which is why the test resets them first.
struct ExportCalls {
  static inline std::string file;
  static inline int block = -1;
};

TEST_F(ProjectionCommands, TheMenuOpensCentresProjectsShowsAndExports) {
  WriteRelief();
  // A small drawing that carries its tool: 0.1 mm deep.
  ToolRecord tool = Tool(0.1f, 1);
  // Writes a file with nothing but the tool header; the three drawing records are appended behind
  // it.
  WriteToolHeaderFile(tool, 0, "Schrift.LG1");
  auto drawing = test::ReadPathRecords("Schrift.LG1");
  ASSERT_EQ(drawing.size(), static_cast<std::size_t>(kPathHeaderRecords));
  for (const PathRecord& r : {Move(0, 0), Line(2, 0), Line(2, 1)}) drawing.push_back(r);
  test::WritePathRecords("Schrift.LG1", drawing);
  // Stands in for the file dialog and answers at once, so opening a file takes no scripted input
  // beyond the menu click.
  ProjectionSelectFileName = [](const std::string&, const std::string&, std::int16_t fileType,
                                std::uint8_t mode, std::string& name) {
    EXPECT_EQ(fileType, 1);
    EXPECT_EQ(mode, 0);
    name = (fs::current_path() / "Schrift.LG1").string();
  };
  ExportCalls::file.clear();
  ExportCalls::block = -1;
  ProjectionExportHooks.exportMenu = [](const std::string& name) {
    ExportCalls::file = name;
    // The layers are merged before the export menu opens.
    EXPECT_GT(test::ReadPathRecords(name).size(), static_cast<std::size_t>(kPathHeaderRecords));
  };
  ProjectionExportHooks.menuSwitchTo = [](int block) { ExportCalls::block = block; };
  // The preview draws the plan without asking a Z level.
  auto view = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  view.Real87 = view.Real91 = 0;
  view.RotationPanelOption = 0;
  ParPutRecord(kParReliefProjectionSection, view);

  // The areas of the list do not depend on which entries are greyed.
  SelectionList list;
  BuildProjectionMenu(list);
  const SelectionListLayout layout = LayOutSelectionList(list, 21, 2, 0);
  // n counts from 1 as in the menu, entryAreas from 0.
  const auto clickEntry = [&](int n) {
    const ClickArea& a = layout.entryAreas[static_cast<std::size_t>(n - 1)];
    script_.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  };
  Panel panel;
  ClickArea areas[15];
  ViewRotationDialogLayout(false, panel, areas);

  // Filled by a callback while the menu is still open, to catch the layer before the preview and
  // export steps run.
  std::vector<PathRecord> projected;
  // These calls only queue input; nothing runs until ProjectionMenu is called. The order matters:
  // centring needs the opened drawing, and preview and export need the projection.
  clickEntry(1);  // open
  clickEntry(2);  // centre
  script_.then([] {
    const auto placed = test::ReadPathRecords("VekAR2.TMP");
    // A failure here leaves the callback and not the test, so the script goes on.
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(kPathHeaderRecords) + 3);
    EXPECT_FLOAT_EQ(placed[kPathHeaderRecords].x, 4);  // the 2 x 1 box centred on 5, 5
    EXPECT_FLOAT_EQ(placed[kPathHeaderRecords].y, 4.5f);
  });
  clickEntry(7);                    // project
  script_.extended(test::kScanF1);  // the tool dialog, with the drawing's tool
  script_.then([&projected] { projected = test::ReadPathRecords("PLayer0.TMP"); });
  clickEntry(8);  // preview
  // Clicks area 9 of the rotation panel that the preview opens.
  script_.click((areas[9].x1 + areas[9].x2) / 2, (areas[9].y1 + areas[9].y2) / 2);
  clickEntry(10);  // export, which closes the menu
  ProjectionMenu();
  EXPECT_EQ(script_.overruns, 0);
  // All queued steps were used up, so the menu did not close before the export.
  EXPECT_TRUE(script_.finished());
  EXPECT_TRUE(boxes_.texts().empty());

  ASSERT_GT(projected.size(), static_cast<std::size_t>(2 * kPathHeaderRecords));
  EXPECT_EQ(+projected[9].x, 33);
  // The drawing lies over the lower level of the relief: 2 mm deep, plus
  // the tool's 0.1 mm.
  float deepest = 0;
  // Starts behind the header records, whose fields are tool data and not points. The drawing spans
  // x = 4 to 6 and so crosses the step at 5; its right part is just 0.1 deep, and the maximum
  // picks out the lower left part.
  for (std::size_t i = kPathHeaderRecords; i < projected.size(); ++i)
    if (projected[i].type == kPathDraw3D) deepest = std::max(deepest, +projected[i].z);
  EXPECT_NEAR(deepest, 2.1f, 1e-4);
  // The export is handed the merged file, not one of the layers.
  EXPECT_EQ(ExportCalls::file, "VekAR1.TMP");
  EXPECT_EQ(ExportCalls::block, 45);
}

}  // namespace
}  // namespace pelo
