/*
 * Empties the host's replaceable hooks, except that opening documents goes back to
 * HostOpenWithDesktop rather than to nothing.
 */
#include "host/state_reset.h"

#include "host/clock.h"
#include "host/media.h"
#include "host/printer_state.h"
#include "host/process.h"
#include "host/sound.h"

namespace pelo {

void ResetHostState() {
  HostSetClock(nullptr);
  HostSetBeepSink({});
  HostSetMediaSink({});
  HostProcessStarter = nullptr;
  HostOpenDocument = HostOpenWithDesktop;
  PrinterBackend = {};
}

}  // namespace pelo
