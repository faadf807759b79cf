#include "vector/ui/rubber_band.h"

#include <cstdlib>
#include <string>

#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "vector/selection_grips.h"

namespace pelo {

namespace {

constexpr std::uint8_t kLeftButton = 2;
constexpr std::uint8_t kRightButton = 4;
// A press becomes a drag once it is held this long and moved this far.
constexpr std::uint32_t kDragDelayMs = 200;
constexpr int kDragPixels = 6;
constexpr float kMinimumSize = 0.001f;

void XorFrame(const PathBounds2D& box) {
  SetDrawMode(kRopXorPen, XorColor);
  DrawWorldRect(box);
  SetCopyPen();
}

PathRecord2D SnappedCursor() {
  PathRecord2D p = CursorPoint;
  SnapPointToGuides(p);
  return p;
}

// Moves the frame's second corner to the snapped cursor, redrawing the
// frame only when the corner changes.
void FollowCursor(PathBounds2D& frame) {
  const PathRecord2D c = SnappedCursor();
  if (c.x == frame.max.x && c.y == frame.max.y) return;
  XorFrame(frame);
  frame.max.x = c.x;
  frame.max.y = c.y;
  XorFrame(frame);
}

}  // namespace

void RubberBandRectangle(PathBounds2D& box, std::uint8_t& ok) {
  ok = 0;
  InputPointInView(GetMessageText(6, -39), box.min);
  if (box.min.type == 0 || (GetMouseButtons() & kRightButton)) {
    box.min.type = 0;
    return;
  }
  SnapPointToGuides(box.min);
  box.max = box.min;
  PathBounds2D frame = box;
  SleepMs(20);
  XorFrame(frame);

  const int startX = CrossX, startY = CrossY;
  const std::uint32_t start = TickCount();
  bool dragging = false;
  for (;;) {
    TrackViewCursor();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 0) break;
    if ((buttons & kLeftButton) && TickCount() - start > kDragDelayMs &&
        (std::abs(CrossX - startX) > kDragPixels || std::abs(CrossY - startY) > kDragPixels)) {
      dragging = true;
      break;
    }
    DialogWait();
  }

  PathRecord2D corner{};
  if (dragging) {
    FollowCursor(frame);
    while (GetMouseButtons() != 0) {
      DialogWait();
      TrackViewCursor();
      FollowCursor(frame);
    }
    ok = 1;
    corner = frame.max;
  } else {
    MessageAreaPrompt(GetMessageText(7, -39));
    ClearKeyBuffer();
    std::string text;
    for (;;) {
      MessageInputStep(text);
      FollowCursor(frame);
      if (GetMouseButtons() > 0) break;
    }
    ok = (GetMouseButtons() & kLeftButton) ? 1 : 0;
    corner = frame.max;
    if (ok) {
      PathRecord2D parsed[3];
      std::uint8_t count = 0;
      ParseCoordinateInput(text, parsed, 2, count);
      if (count == 2) {
        corner.x = parsed[0].x;
        corner.y = parsed[0].y;
      }
    }
    ClearMessageArea();
    WaitMouseUp();
  }
  // The frame comes off where it stands, which is not where typed
  // coordinates put the corner.
  XorFrame(frame);
  box.max.x = corner.x;
  box.max.y = corner.y;
  // The corners are packed fields: swapped by value, not by reference.
  if (const float x0 = box.min.x, x1 = box.max.x; x0 > x1) box.min.x = x1, box.max.x = x0;
  if (const float y0 = box.min.y, y1 = box.max.y; y0 > y1) box.min.y = y1, box.max.y = y0;
  if (box.max.x - box.min.x < kMinimumSize || box.max.y - box.min.y < kMinimumSize) ok = 0;
  if (ok) XorFrame(box);
}

}  // namespace pelo
