#include "relief/mesh_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/stored_settings.h"
#include "relief/mesh_import_state.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/stl_reader.h"
#include "relief/ui/stl_orientation_dialog.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/list_contrast.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

std::string BinaryStl(const std::vector<std::vector<float>>& facets) {
  std::string bytes(80, '\0');
  const auto count = static_cast<std::uint32_t>(facets.size());
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& f : facets) {
    float v[12] = {};
    for (std::size_t i = 0; i < 9; ++i) v[3 + i] = f[i];
    bytes.append(reinterpret_cast<const char*>(v), sizeof v);
    bytes.append(2, '\0');
  }
  return bytes;
}

// A plate of w x h at heights z1 (left) to z2 (right), two triangles.
std::string Plate(float w, float h, float z1, float z2) {
  return BinaryStl({{0, 0, z1, w, 0, z2, w, h, z2}, {0, 0, z1, w, h, z2, 0, h, z1}});
}

// Keeps the slots and globals the import changes and puts them back.
struct MeshImportTest : ::testing::Test {
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
  const MeshImportSlots keptHooks = MeshImportHooks;
  const PathBounds2D keptArea = WorkArea;
  const std::uint8_t keptFlags = StlDisplayFlags;

  MeshImportTest() {
    test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
    test::WriteRelief("RELAR0.BAK", {{9, 9}, {9, 9}});
    work_ = readFileBytes("RELAR0.TMR");
    backup_ = readFileBytes("RELAR0.BAK");
    ErrorState = 0;
  }
  ~MeshImportTest() override {
    MeshImportHooks = keptHooks;
    WorkArea = keptArea;
    StlDisplayFlags = keptFlags;
    ErrorState = 0;
  }
  bool reliefsAsBefore() const {
    return readFileBytes("RELAR0.TMR") == work_ && readFileBytes("RELAR0.BAK") == backup_;
  }

  std::string work_, backup_;
};

// A render as the real one works: the relief moves to the undo copy and its
// picture becomes the working relief.
void FakeRender() {
  ReliefRenameReplacing("RELAR0.TMR", "RELAR0.BAK");
  test::WriteRelief("RELAR0.TMR", {{7}});
}

TEST_F(MeshImportTest, FilePreviewIsA186SquareEightPercentWiderThanTheMesh) {
  writeFileBytes("m.stl", Plate(100, 40, 0, 10));
  for (auto render : {static_cast<void (*)()>(nullptr), &FakeRender}) {
    MeshImportHooks.refreshRender = render;
    ASSERT_TRUE(StlPreviewToRelief("m.stl", "preview.tmr"));
    ReliefHeader h{};
    ReadReliefHeader("preview.tmr", h);
    if (render) {
      EXPECT_EQ(h.rows, 1);  // the render's picture
      EXPECT_TRUE(reliefsAsBefore());
      continue;
    }
    EXPECT_EQ(h.rows, 186);
    EXPECT_EQ(h.columns, 186);
    EXPECT_FLOAT_EQ(h.xStep, 108.0f / 186);
    EXPECT_FLOAT_EQ(h.yStep, h.xStep);
    EXPECT_NEAR(h.xOrigin, -4.0f, 1e-4);
    EXPECT_NEAR(h.yOrigin, 20.0f - 54.0f, 1e-4);
    EXPECT_TRUE(reliefsAsBefore());
  }
}

TEST_F(MeshImportTest, QuietImportMakesTheReliefAndKeepsThePreviousAsUndoCopy) {
  writeFileBytes("m.stl", Plate(20, 10, 0, 5));
  ASSERT_TRUE(ImportStlRelief(1, "m.stl", 0.5f, 0.5f));
  EXPECT_EQ(readFileBytes("RELAR0.BAK"), work_);
  ReliefHeader h{};
  ReadReliefHeader("RELAR0.TMR", h);
  EXPECT_EQ(h.name.str(), "STL #ZKORR 0.0");
  // The turned box widened by 5 % of its larger half side.
  EXPECT_FLOAT_EQ(WorkArea.max.x - WorkArea.min.x, 21.0f);
  EXPECT_FLOAT_EQ(WorkArea.max.y - WorkArea.min.y, 11.0f);
  ReliefRaster relief;
  LoadRelief16("RELAR0.TMR", relief);
  ASSERT_GT(relief.rows.size(), 10u);
  const auto& middle = relief.rows[relief.rows.size() / 2];
  EXPECT_LT(middle[5], middle[35]);  // the plate rises to the right
}

TEST_F(MeshImportTest, AnOversizedMeshIsScaledWithTheMessage) {
  writeFileBytes("m.stl", Plate(20000, 4000, 0, 100));
  ASSERT_TRUE(ImportStlRelief(1, "m.stl", 5, 5));
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages[0], "M27\nM1119 20000 x 4000 x 100\nwird skaliert!");
  // 1000 wide, widened by 5 % of half of it.
  EXPECT_FLOAT_EQ(WorkArea.max.x - WorkArea.min.x, 1050.0f);
  EXPECT_FLOAT_EQ(WorkArea.max.y - WorkArea.min.y, 250.0f);
}

TEST_F(MeshImportTest, EscWhileRasterisingPutsThePreviousReliefAndUndoCopyBack) {
  writeFileBytes("m.stl", Plate(20, 10, 0, 5));
  services.escAfterCalls = 1;  // the reader asks first, the rasteriser next
  EXPECT_FALSE(ImportStlRelief(1, "m.stl", 0.5f, 0.5f));
  EXPECT_EQ(ErrorState, 1);
  EXPECT_TRUE(reliefsAsBefore());
}

TEST_F(MeshImportTest, CancelledOrientationOrEmptyMeshLeavesEverythingAsItWas) {
  writeFileBytes("m.stl", Plate(20, 10, 0, 5));
  MeshImportHooks.orientationDialog = [](StlImportState&) { return 3; };
  EXPECT_FALSE(ImportStlRelief(0, "m.stl", 0, 0));
  EXPECT_TRUE(reliefsAsBefore());
  EXPECT_EQ(+WorkArea.max.x, +keptArea.max.x);
  writeFileBytes("flat.stl", BinaryStl({{0, 0, 0, 0, 5, 0, 0, 9, 1}}));  // no width in x
  EXPECT_FALSE(ImportStlRelief(1, "flat.stl", 1, 1));
  EXPECT_TRUE(reliefsAsBefore());
}

TEST(StlOrientationTest, WheelWrapsTypedValuesAreHeld) {
  EXPECT_EQ(StlAngleAfterWheel(175, 120, 5), 180);
  EXPECT_EQ(StlAngleAfterWheel(180, 120, 5), -175);
  EXPECT_EQ(StlAngleAfterWheel(-175, -240, 5), 175);
  EXPECT_EQ(StlAngleTyped(400), 360);
  EXPECT_EQ(StlAngleTyped(-400), -360);
  EXPECT_EQ(StlAngleTyped(270), 270);
}

TEST(StlOrientationTest, DisplayMenuAlwaysLeavesOnePreviewAndReliefExcludesRender) {
  struct Case {
    std::uint8_t flags;
    int entry;
    std::uint8_t after;
  } cases[] = {
      {1, 1, 4},  // outline only, switched off: the rendered preview comes on
      {5, 1, 4},
      {4, 1, 5},
      {3, 1, 2},
      {2, 2, 1},  // the only preview switched off: the outline
                  // comes on
      {3, 2, 1},
      {5, 2, 3},
      {4, 2, 2},
      {4, 3, 1},
      {5, 3, 1},
      {3, 3, 5},
      {2, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.flags) << " entry " << c.entry);
    EXPECT_EQ(StlDisplayFlagsAfterChoice(c.flags, c.entry), c.after);
  }
}

// The display menu reads at a contrast of at least 4.5 : 1, its chosen
// previews marked by their background.
TEST(StlOrientationTest, DisplayMenuReads) {
  test::HeadlessScreen screen{640, 480};
  SelectionList list;
  BuildStlDisplayList(list, 5);
  EXPECT_NE(list.colours[0], list.colours[1]);
  EXPECT_EQ(list.colours[0], list.colours[2]);
  EXPECT_GE(test::LowestCaptionContrast(screen, list), 4.5);
}

TEST(StlOrientationTest, PreviewSampleKeepsEveryKthTriangle) {
  EXPECT_EQ(StlPreviewSampleStep(200000), 1);
  EXPECT_EQ(StlPreviewSampleStep(200001), 2);
  EXPECT_EQ(StlPreviewSampleStep(1000000), 3);
  EXPECT_EQ(StlPreviewSampleStep(1500000), 4);
  EXPECT_EQ(StlPreviewSampleStep(1500001), 0);  // 4500003 records: read from the file
}

TEST_F(MeshImportTest, OrientationDialogCancelledLeavesTheReliefsAsTheyWere) {
  test::HeadlessScreen screen;
  writeFileBytes("m.stl", Plate(20, 10, 0, 5));
  PathBounds box;
  std::string title;
  ImportStl("m.stl", kMeshTriangleFile, box, title);
  StlImportState state;
  state.box = box;
  StlPreviewCube(box, state.centre, state.cube);
  MeshImportHooks.refreshRender = FakeRender;
  StlDisplayFlags = 7;
  test::InputScript script(screen);
  script.click(100, 100, 4);  // the right button cancels
  EXPECT_EQ(StlOrientationDialog(state), 3);
  EXPECT_TRUE(reliefsAsBefore());
  EXPECT_EQ(state.sample.size(), 6u);
  // So does Esc, as in every other dialog.
  script.idle().keys({kEsc});
  EXPECT_EQ(StlOrientationDialog(state), 3);
  EXPECT_TRUE(reliefsAsBefore());
}

// The dialog on a 640 x 480 screen with the side panel from x 464.
struct OrientationDialogTest : MeshImportTest {
  test::HeadlessScreen screen;
  test::InputScript script{screen};
  StlImportState state;
  const ScreenRect keptView = ViewRect, keptSide = SidePanelRect;
  const std::int16_t keptSideX = SidePanelX;

  OrientationDialogTest() {
    ViewRect = {1, 20, 40, 464, 479};
    SidePanelX = 464;
    SidePanelRect = {1, 464, 40, 639, 479};
    writeFileBytes("m.stl", Plate(20, 10, 0, 5));
    std::string title;
    ImportStl("m.stl", kMeshTriangleFile, state.box, title);
    StlPreviewCube(state.box, state.centre, state.cube);
    StlDisplayFlags = 1;  // the outline alone: quick
  }
  ~OrientationDialogTest() override {
    ViewRect = keptView;
    SidePanelRect = keptSide;
    SidePanelX = keptSideX;
  }
};

TEST_F(OrientationDialogTest, TheWheelTurnsAngleOneAndWrapsPast180) {
  script.then([] { WheelDelta = 35 * 120; }).idle();
  script.then([&] { EXPECT_EQ(state.angles[0], 175); }).then([] { WheelDelta = 120; }).idle();
  script.then([&] { EXPECT_EQ(state.angles[0], 180); }).then([] { WheelDelta = 120; }).idle();
  script.click(100, 100, 4);
  EXPECT_EQ(StlOrientationDialog(state), 3);
  EXPECT_EQ(state.angles[0], -175);
  EXPECT_EQ(state.angles[1], 0);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(OrientationDialogTest, FourHundredTypedAndOkGives360) {
  // The value field of stepper 1 (text row 15 of the screen), then OK in
  // the title bar.
  script.click(550, 248).text(std::string(10, test::kBackspace) + "400").click(600, 140);
  EXPECT_EQ(StlOrientationDialog(state), 2);
  EXPECT_EQ(state.angles[0], 360);
  EXPECT_TRUE(reliefsAsBefore());
}

// The instruction is shown whole in its lines, and the third angle's field
// ends above the buttons at the panel's foot (they start at y 422).
TEST_F(OrientationDialogTest, TheInstructionAndEveryFieldAreShownWhole) {
  // The instruction as the message file words it.
  const auto keptServices = ReliefServices;
  ReliefServices.messageText = [](int number, int) {
    return number == 2182 ? std::string("Netz drehen, bis die Oberseite oben ist")
                          : "M" + std::to_string(number);
  };
  const std::vector<std::string> lines = WrapToPixelWidth(ReliefMessageText(2182, -40), 175 - 16);
  EXPECT_GE(lines.size(), 2u);
  EXPECT_LE(lines.size(), 3u) << "room for three lines above the first angle";
  for (const std::string& l : lines) EXPECT_LE(TextWidthStd(l), 175 - 16);
  int lowestWhite = 0, secondLineInk = 0;
  script.idle().then([&] {
    for (int y = 126; y < 452; ++y)
      if (screen.pixel(550, y) == MakeRgb(255, 255, 255)) lowestWhite = y;
    for (int y = 126 + 44; y < 126 + 60; ++y)
      for (int x = 472; x < 630; ++x) secondLineInk += screen.pixel(x, y) == MakeRgb(0, 0, 0);
  });
  script.click(100, 100, 4);
  EXPECT_EQ(StlOrientationDialog(state), 3);
  EXPECT_GT(lowestWhite, 0);
  EXPECT_LT(lowestWhite, 422);
  EXPECT_GT(secondLineInk, 0) << "the instruction's second line";
  ReliefServices = keptServices;
}

}  // namespace
}  // namespace pelo
