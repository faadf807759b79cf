/*
 * Shows the working relief as a projection, turned and tilted by the angles set in a panel.
 * ReliefProjectionView runs the panel, stores the drawing mode and calls DrawProjectionOnce for
 * each result but a cancel. The picture is built in a pixel buffer and then shown inside the view
 * rectangle, as the whole relief or as a window the user picks.
 */
#include <algorithm>
#include <numbers>
#include <vector>

#include "dialogs/message_area.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_work_files.h"
#include "relief/screen_palette.h"
#include "reliefmill/relief_projection_draw.h"
#include "reliefmill/ui/relief_view_commands.h"
#include "vector/relief_projection.h"
#include "vector/ui/projection_view.h"

namespace pelo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Draws the working relief into the view, the whole relief or a window the
// user picks; false when nothing was drawn.
bool DrawProjectionOnce(int mode, float tiltDegrees, float turnDegrees, bool whole) {
  const auto relief = OpenReliefRows(GetReliefWorkFileName());
  if (!relief) return false;
  const ReliefHeader& h = relief->header();
  if (h.rows == 0 || h.columns == 0) return false;
  // Leaves a margin of 2 pixels on each side, matching the offset of 2 at which the buffer is
  // shown.
  const int width = ViewRect.right - ViewRect.left - 4;
  const int height = ViewRect.bottom - ViewRect.top - 4;
  if (width <= 0 || height <= 0) return false;
  const double tilt = tiltDegrees * kDegree, turn = turnDegrees * kDegree;
  PathBounds2D window{};
  int first = 0, last = h.rows - 1;
  if (whole) {
    window = ProjectionWholeWindow(h, tilt, turn, width, height);
    SetWorldWindow(window);
  } else {
    std::uint8_t ok = 0;
    PickRectangleInView(window, ok);
    if (!ok) return false;
    // Narrows the rows to those the picked window needs.
    ProjectionRowRange(h, tilt, turn, window, first, last);
  }
  ProjectionParams p;
  p.tilt = tilt, p.turn = turn;
  ProjectionFitParams(p, window, width, height);
  // One entry for each possible 16-bit height.
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTable(h.rawMax, h.rawMin, colours.data());
  ReliefPixelBuffer buffer(width, height);
  DrawReliefProjection(*relief, std::clamp(mode, 1, 4), p, first, last, colours.data(), buffer);
  buffer.show(ViewRect.left + 2, ViewRect.top + 2);
  return true;
}

}  // namespace

void ReliefProjectionView() {
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.Word115 = 1;
  std::int16_t mode = s.Word125;
  ParPutRecord(kParReliefProjectionSection, s);
  WaitMouseUp();
  bool drawn = false;
  std::uint8_t result = 0;
  do {
    float turn = s.Real91, tilt = s.Real87;
    std::uint8_t option = s.RotationPanelOption;
    ProjectionView(turn, tilt, mode, result, option);
    if (result == kProjectionCancel) break;
    // Read again because the panel may have stored new settings; writing the older copy would undo
    // them.
    s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    s.Word125 = mode;
    ParPutRecord(kParReliefProjectionSection, s);
    if (result == kProjectionZoom && (s.Word115 == 1 || !drawn))
      drawn = DrawProjectionOnce(mode, tilt, turn, true) || drawn;
    // The call stands left of || so that it always runs; with drawn first, later pictures would be
    // skipped. After a zoom this is the pick, made in the whole picture drawn just above if
    // needed.
    drawn = DrawProjectionOnce(mode, tilt, turn, result != kProjectionZoom) || drawn;
  } while (result != kProjectionDone && result != kProjectionDoneDocked &&
           result != kProjectionZoom);
}

}  // namespace pelo
