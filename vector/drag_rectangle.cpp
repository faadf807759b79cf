/*
 * Moves an outline with the cursor until a mouse button goes down, then reports the displacement
 * and the kind of button. Drawing in XOR a second time over the same corners erases the outline,
 * so it is redrawn at the old position before the position changes, and once more at the end.
 */
#include "vector/drag_rectangle.h"

#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {
namespace {

void XorOutline(float x1, float y1, float x2, float y2, ColorCode colour) {
  SetDrawMode(kRopXorPen, colour);
  WorldMoveTo(x1, y1);
  WorldLineTo(x2, y1);
  WorldLineTo(x2, y2);
  WorldLineTo(x1, y2);
  WorldLineTo(x1, y1);
  SetCopyPen();
}

}  // namespace

void DragRectangleShowSize(const PathBounds2D& box, ColorCode colour, PathRecord2D& point,
                           std::uint8_t& result) {
  const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
  MessageAreaShowPrompt(GetMessageText(6, 40));
  // A button still down on entry would end the loop on its first pass.
  WaitMouseUp();
  TrackViewCursor();
  PathRecord2D at = CursorPoint;
  XorOutline(at.x, at.y, at.x + w, at.y + h, colour);
  std::uint8_t buttons = 0;
  for (;;) {
    TrackViewCursor();
    buttons = GetMouseButtons();
    if (buttons != 0) break;
    if (MainWindow)
      MainWindow->WaitMessage(10);
    else
      SleepMs(10);
    if (CursorPoint.x != at.x || CursorPoint.y != at.y) {
      XorOutline(at.x, at.y, at.x + w, at.y + h, colour);
      at = CursorPoint;
      XorOutline(at.x, at.y, at.x + w, at.y + h, colour);
    }
  }
  XorOutline(at.x, at.y, at.x + w, at.y + h, colour);
  WaitMouseUp();
  result = buttons == 2 ? 2 : 3;
  // A box whose minimum x is 5, dropped at 12, gives a displacement of 7.
  point = PathRecord2D{0, at.x - box.min.x, at.y - box.min.y};
}

}  // namespace pelo
