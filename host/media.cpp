/*
 * Passes a media command to the sink if one is set, otherwise to the player, and drops it when
 * neither is installed; both are kept in one static built on first use.
 */
#include "host/media.h"

#include <utility>

namespace pelo {

namespace {

struct Media {
  std::function<void(const std::string&)> sink;
  void (*player)(const std::string&) = nullptr;
};
Media& State() {
  static Media m;
  return m;
}

}  // namespace

void HostMediaCommand(const std::string& command) {
  Media& m = State();
  if (m.sink)
    m.sink(command);
  else if (m.player)
    m.player(command);
}

void HostSetMediaSink(std::function<void(const std::string&)> sink) {
  State().sink = std::move(sink);
}

void HostSetMediaPlayer(void (*player)(const std::string& command)) {
  State().player = player;
}

}  // namespace pelo
