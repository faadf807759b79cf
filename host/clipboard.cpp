#include "host/clipboard.h"

namespace pelo {

namespace {

struct OwnClipboard {
  std::string text;
  bool filled = false;
};
OwnClipboard& Own() {
  static OwnClipboard c;
  return c;
}
HostClipboardBackend gBackend;

}  // namespace

void HostSetClipboardBackend(HostClipboardBackend backend) {
  gBackend = backend;
}

bool HostClipboardPut(const std::string& ansi) {
  if (gBackend.put && gBackend.active && gBackend.active()) return gBackend.put(ansi);
  Own().text = ansi;
  Own().filled = true;
  return true;
}

bool HostClipboardGet(std::string& ansi) {
  if (gBackend.get && gBackend.active && gBackend.active()) return gBackend.get(ansi);
  if (!Own().filled) return false;
  ansi = Own().text;
  return true;
}

}  // namespace pelo
