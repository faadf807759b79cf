#include <cmath>
#include <string>

#include "dialogs/message_area.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/ui/relief_measure.h"
#include "vector/contour_files.h"

namespace pelo {
namespace {

void RubberLine(const PathRecord2D& a, const PathRecord2D& b) {
  SetDrawMode(kRopXorPen, XorColor);
  WorldMoveTo(a.x, a.y);
  WorldLineTo(b.x, b.y);
  SetCopyPen();
}

void MarkPoint(const PathRecord2D& p) {
  SetDrawMode(kRopCopyPen, 12);
  DrawMarker(2, p.x, p.y);
}

}  // namespace

float MeasureDistance() {
  PathRecord2D first{};
  InputPointInView("Position 1 :", first);
  if (first.type == 0) return 0;
  MarkPoint(first);

  const PathRecord p1{kPathDraw, first.x, first.y, 0};
  PathRecord2D second = CursorPoint;
  std::string shown;
  auto showText = [&](const PathRecord2D& to) {
    std::string text;
    FormatDistanceText(p1, PathRecord{kPathDraw, to.x, to.y, 0}, text);
    // Blanks over what is left of a longer previous text.
    std::string padded = text;
    if (padded.size() < shown.size()) padded.append(shown.size() - padded.size(), ' ');
    TextCellOut(1, 2, padded, 261, 274, false);
    shown = text;
  };
  // The rubber line is drawn in exclusive-or: a repaint or a zoom redraws
  // the view and wipes it, and drawing it again to erase it would then
  // leave it on the screen. A rebuild shows in the count of rebuilds, a
  // zoom in the repaint state turning 2 or the first point moving on the
  // screen while it is 2.
  struct ViewLook {
    std::uint32_t rebuilds;
    std::uint8_t state;
    std::int32_t x, y;
  };
  auto look = [&] {
    ViewLook l{ScreenRebuilds, ViewState, 0, 0};
    WorldToScreen32(first.x, first.y, l.x, l.y);
    return l;
  };
  WaitMouseUp();
  ViewLook drawnOn = look();
  RubberLine(first, second);
  showText(second);
  auto rubberStillShown = [&] {
    const ViewLook now = look();
    const bool wiped =
        now.rebuilds != drawnOn.rebuilds ||
        (now.state == 2 && (drawnOn.state != 2 || now.x != drawnOn.x || now.y != drawnOn.y));
    drawnOn = now;
    if (!wiped) return true;
    MarkPoint(first);
    return false;
  };
  for (;;) {
    TrackViewCursor();
    if (GetMouseButtons() != 0) break;
    // A short wait between two looks keeps the loop off the processor.
    SleepMs(10);
    const bool shownStill = rubberStillShown();
    if (!shownStill || CursorPoint.x != second.x || CursorPoint.y != second.y) {
      if (shownStill) RubberLine(first, second);
      second = CursorPoint;
      RubberLine(first, second);
      showText(second);
    }
  }
  const std::uint8_t buttons = GetMouseButtons();
  if (rubberStillShown()) RubberLine(first, second);
  if (buttons != 2) return 0;
  SetDrawMode(kRopCopyPen, 12);
  WorldMoveTo(first.x, first.y);
  WorldLineTo(second.x, second.y);
  MarkPoint(first);
  MarkPoint(second);
  const double dx = double(second.x) - first.x, dy = double(second.y) - first.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace pelo
