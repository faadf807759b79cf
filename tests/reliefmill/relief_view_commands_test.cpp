/*
 * Drives the relief point, render and projection commands on a headless screen and checks the
 * pixels, files and settings they leave. The fixture keeps the settings in a memory image, and
 * most tests write a small dome to RELAR0.TMR for the commands to work on. Clicks and keys are
 * queued in an InputScript before the command is called, because the command runs its whole dialog
 * before it returns. Click positions are computed with the layout functions, so the cursor and
 * dialog state used there have to match what the dialog has at that step.
 */
#include "reliefmill/ui/relief_view_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/relief_display_record.h"
#include "platform/settings_image.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/relief_projection_draw.h"
#include "reliefmill/ui/relief_render_view.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"
#include "vector/ui/projection_view.h"

namespace pelo {
namespace {

// A file that cannot be opened yields an empty string, so two missing files would compare as
// equal.
std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Heights follow 2000 * (1 - d * d), with d scaled to reach 1 at the edge of each axis, and are
// cut off at 0 towards the corners. With 40 x 50 cells the middle falls between cells, so the
// highest cells hold 1998, not 2000. Both counts must be at least 2, since a count of 1 makes its
// half size 0.
ReliefRaster Dome(int rows, int columns) {
  ReliefRaster r;
  ReliefHeaderInit(r.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, 2000, 1.0f, 1.0f, 0.01f, 0, 0, 0, "Kuppel");
  // ASSERT_TRUE would not compile here: it returns without a value, and this function returns a
  // raster.
  EXPECT_TRUE(AllocReliefRows(r));
  const double cr = (rows - 1) / 2.0, cc = (columns - 1) / 2.0;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const double d = std::hypot((j - cr) / cr, (i - cc) / cc);
      r.rows[j][i] = static_cast<std::int16_t>(std::lround(std::max(0.0, 1 - d * d) * 2000));
    }
  return r;
}

class ReliefViewCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    // Fields that no test sets start at 0. This has to come before the first ParPutRecord, or it
    // would wipe the stored record.
    std::memset(ParImageBytes(), 0, kParTotalSize);
    keepView_ = ViewRect;
    ViewRect = {1, 20, 40, 600, 460};
    auto display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
    // Style 2 is what the render test expects to find again after the dialog; a render switches it
    // to 1 while its picture is shown.
    display.displayStyle = 2;
    ParPutRecord(kParReliefDisplaySection, display);
    // The temporary stream creates an empty file and closes it at once.
    std::ofstream("VekAR1.TMP", std::ios::binary);
  }
  void TearDown() override {
    ViewRect = keepView_;
    ParImageFree();
    ErrorState = 0;
  }
  // Takes degrees and stores them in both pairs, ViewTilt with ViewTurn and Real87 with Real91.
  // The record is read first and written back whole, so fields not named here, such as
  // ContrastMode, keep what an earlier command stored.
  void setView(float tilt, float turn, std::int16_t mode) {
    auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    s.ViewTilt = tilt;
    s.ViewTurn = turn;
    s.Real87 = tilt;
    s.Real91 = turn;
    s.Word125 = mode;
    s.LightAngleWX = -30;
    s.LightAngleWY = 30;
    s.LightDistance = 500;
    ParPutRecord(kParReliefProjectionSection, s);
  }
  // Centre of entry n of the render list for the state, opened with the
  // cursor at (x, y) (each list opens where the last click was).
  static std::pair<int, int> Entry(const RenderDialogState& st, int n, int x, int y) {
    // The list is laid out around the global cursor, so this call moves it. Tests put the cursor
    // back before they start the command.
    MouseX = static_cast<std::int16_t>(x);
    MouseY = static_cast<std::int16_t>(y);
    SelectionList list;
    BuildRenderViewList(st, list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Centre of button n of the floating projection panel with its types.
  static std::pair<int, int> ProjectionButton(int n) {
    const ClickArea a = LayOutProjectionPanel(true, true).areas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // The screen colour of palette index 240 as a picture row shows it.
  ColorRef background() {
    // Row 470 lies below the view, which ends at 460, so the probe pixel does not disturb the
    // picture under test.
    ReliefPixelBuffer one(1, 1);
    one.show(0, 470);
    return screen_.pixel(0, 470);
  }
  std::uint8_t displayStyle() {
    return ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection).displayStyle;
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
};

TEST_F(ReliefViewCommands, WithoutReliefDataTheCommandsShowMessage42) {
  test::MessageBoxCapture boxes;
  ReliefPointCommand();
  ReliefRenderView();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.texts()[0], ErrorNoText(42));
  EXPECT_EQ(boxes.texts()[1], ErrorNoText(42));
}

TEST_F(ReliefViewCommands, RenderDialogAlwaysBringsBackTheRelief) {
  SaveRelief16(Dome(40, 50), "RELAR0.TMR", false);
  const std::string relief = FileBytes("RELAR0.TMR");
  RenderDialogState flat;
  EXPECT_EQ(
      +[&] {
        // Index 4 is the fifth entry, the contrast entry that is clicked below.
        SelectionList list;
        BuildRenderViewList(flat, list);
        return list.colours[4];
      }(),
      19);
  {
    // Contrast, a render (shown while the list is open), then Esc.
    setView(0, 0, 1);
    test::InputScript script(screen_);
    // Each list opens below the cursor, where the last click was.
    const auto [cx, cy] = Entry(flat, 5, 100, 100);
    // After the first click the list opens again with contrast 3 at the clicked point, so the
    // render entry is located with that state and cursor.
    RenderDialogState contrast = flat;
    contrast.contrast = 3;
    const auto [rx, ry] = Entry(contrast, 6, cx, cy);
    // Both Entry calls moved the cursor; the first list must open at (100, 100), where cx and cy
    // were computed.
    MouseX = MouseY = 100;
    bool rendered = false;
    // The callback runs between two script steps, while the dialog is still open. That is the
    // moment when the file holds the rendered picture; after Esc the old bytes and style 2 are
    // back.
    script.click(cx, cy).click(rx, ry).then(
        [&] { rendered = FileBytes("RELAR0.TMR") != relief && displayStyle() == 1; });
    script.keys({test::kEsc});
    ReliefRenderView();
    EXPECT_TRUE(rendered);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(FileBytes("RELAR0.TMR"), relief);
    // The unary plus promotes the byte to int, so a failure prints a number and not a character.
    EXPECT_EQ(+displayStyle(), 2);
    EXPECT_EQ(+ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).ContrastMode, 3);
  }
  {
    // Esc during a perspective render ends the dialog.
    setView(30, 10, 1);
    RenderDialogState tilted;
    tilted.tiltDegrees = 30;
    tilted.turnDegrees = 10;
    // setView leaves ContrastMode alone, so the 3 stored by the first block is still in force
    // here.
    tilted.contrast = 3;
    test::InputScript script(screen_);
    const auto [rx, ry] = Entry(tilted, 6, 100, 100);
    MouseX = MouseY = 100;
    script.click(rx, ry);
    // The abort check answers true whenever it is asked, so the render stops early. No Esc key is
    // queued: the aborted render itself has to end the dialog and restore the relief.
    ScopedEscAbortCheck esc{[] { return true; }};
    ReliefRenderView();
    EXPECT_EQ(FileBytes("RELAR0.TMR"), relief);
    EXPECT_EQ(+displayStyle(), 2);
    EXPECT_EQ(script.overruns, 0);
  }
}

TEST_F(ReliefViewCommands, ProjectionViewShowsTheDomeInEveryMode) {
  const ReliefRaster dome = Dome(40, 50);
  SaveRelief16(dome, "RELAR0.TMR", false);
  // The picture lies 2 pixels inside the view on each side, which gives 576 x 416 here and
  // explains the + 2 in the pixel positions below.
  const int width = ViewRect.right - ViewRect.left - 4, height = ViewRect.bottom - ViewRect.top - 4;
  // ProjectionParams takes radians, while setView stores degrees.
  const double tilt = 40 * std::numbers::pi / 180, turn = 15 * std::numbers::pi / 180;
  ProjectionParams p;
  p.tilt = tilt, p.turn = turn;
  ProjectionFitParams(p, ProjectionWholeWindow(dome.header, tilt, turn, width, height), width,
                      height);
  // Column 24.5 and row 19.5 are the middle of 50 columns and 40 rows, where the dome formula
  // peaks at 2000.
  const ProjectedPoint top = ProjectReliefPoint(dome.header, p, height, 24.5, 19.5, 2000);
  const ProjectedPoint corner = ProjectReliefPoint(dome.header, p, height, 0, 0, 0);
  for (std::int16_t mode = 1; mode <= 4; ++mode) {
    setView(40, 15, mode);
    test::InputScript script(screen_);
    script.click(ProjectionButton(kProjOk).first, ProjectionButton(kProjOk).second);
    ReliefProjectionView();
    EXPECT_EQ(script.overruns, 0);
    const ColorRef back = background();
    // One differing pixel in the 13 x 13 square is enough, so neither the rounding of the
    // projected point nor gaps in the drawing matter.
    int drawnNearTop = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        drawnNearTop += screen_.pixel(ViewRect.left + 2 + static_cast<int>(top.x) + dx,
                                      ViewRect.top + 2 + static_cast<int>(top.y) + dy) != back;
    EXPECT_GT(drawnNearTop, 0) << mode;
    // Beyond the relief's back left corner the view stays empty.
    EXPECT_EQ(screen_.pixel(ViewRect.left + 2 + static_cast<int>(corner.x) - 8,
                            ViewRect.top + 2 + static_cast<int>(corner.y) - 8),
              back)
        << mode;
  }
}

TEST_F(ReliefViewCommands, ProjectionPanelTurnsInFiveDegreeStepsWithinItsLimits) {
  SaveRelief16(Dome(20, 20), "RELAR0.TMR", false);
  // Both angles start less than one step from their limit: 87 + 5 = 92 and -88 - 5 = -93 would
  // pass it.
  setView(87, -88, 2);
  test::InputScript script(screen_);
  // Tilt + 5 (held at 89.99), then turn - 5 (held at -89.99), then OK.
  for (int button : {kProjTiltUp, kProjTurnLeft, kProjOk})
    script.click(ProjectionButton(button).first, ProjectionButton(button).second);
  ReliefProjectionView();
  EXPECT_EQ(script.overruns, 0);
  const auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  EXPECT_FLOAT_EQ(+s.Real87, 89.99f);
  EXPECT_FLOAT_EQ(+s.Real91, -89.99f);
  // Word115 is 0 in the cleared image and setView does not touch it, so the 1 was stored by the
  // command.
  EXPECT_EQ(+s.Word115, 1);
}

}  // namespace
}  // namespace pelo
