#include "dialogs/esc_check.h"

#include <string>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/message_boxes.h"
#include "platform/os_services.h"
#include "platform/session_state.h"

namespace pelo {

namespace {

// The question of every long operation: message 29; yes is logged as a stop
// under the current command.
bool ConfirmEscStop() {
  bool yes = false;
  AskYesNoMsg(29, yes);
  if (!yes) return false;
  ErrorState = 1;
  std::string time;
  TimeString(time);
  LogLine(CommandNumber, time + " Abbruch mit Esc-Taste");
  return true;
}

}  // namespace

bool AskEscAbort() {
  return AskIfEscWaits(ConfirmEscStop);
}

bool CheckEscAbort2() {
  return CheckEscAbort();
}

bool CheckEscAbortInViewport() {
  const ViewportRecord saved = Viewport;
  const std::int16_t maxX = ScreenMaxX, maxY = ScreenMaxY;
  ViewportFull();
  if (CheckEscAbort()) return true;
  const bool resized = ScreenMaxX != maxX && ScreenMaxY != maxY;
  if (resized && saved.x1 < 0 && saved.y1 < 0) return false;
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2);
  return false;
}

}  // namespace pelo
