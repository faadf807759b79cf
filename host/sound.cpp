/*
 * Routes each beep to one replaceable, process-wide sink; with an empty sink a beep does nothing.
 */
#include "host/sound.h"

namespace pelo {

namespace {
std::function<void(BeepKind)>& Sink() {
  static std::function<void(BeepKind)> sink;
  return sink;
}
}  // namespace

void HostBeep(BeepKind kind) {
  if (Sink()) Sink()(kind);
}

void HostSetBeepSink(std::function<void(BeepKind)> sink) {
  Sink() = std::move(sink);
}

}  // namespace pelo
