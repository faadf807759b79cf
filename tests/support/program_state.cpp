/*
 * Puts process-wide platform state back by plain assignment, so that a test does not inherit what
 * the one before it left.
 */
#include "tests/support/program_state.h"

#include "host/clock.h"
#include "host/media.h"
#include "host/sound.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/program_halt.h"
#include "platform/session_state.h"

namespace pelo::test {

void ResetProgramState() {
  DiscardMainWindow();
  RepaintHook = nullptr;
  PrePaintHook = nullptr;
  ZoomRedrawHook = nullptr;
  HelpHook = nullptr;
  ExitHook = nullptr;
  ProcessExit = nullptr;
  SetEscAbortCheck(nullptr);
  MessageAreaServices = {};
  CommandNumber = 0;
  WorkMode = 0;
  // Unlike the numbers around it, this one starts at 2, not zero.
  MenuMode = 2;
  MenuStateFlags = 0;
  ErrorState = 0;
  OperationState = 0;
  KeyBuffer = {};
  ClearMouseState();
  // A test's own clock may already be destroyed, so the host must not keep pointing at it.
  HostSetClock(nullptr);
  HostSetBeepSink({});
  HostSetMediaSink({});
}

}  // namespace pelo::test
