/*
 * Routes clipboard text to an installed backend while that backend reports itself active, and
 * otherwise to a string held in the process.
 */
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
HostClipboardBackend InstalledClipboard;

}  // namespace

void HostSetClipboardBackend(HostClipboardBackend backend) {
  InstalledClipboard = backend;
}

bool HostClipboardPut(const std::string& ansi) {
  // The backend's answer is final: if its put fails, the text is not kept in the process's own
  // clipboard instead.
  if (InstalledClipboard.put && InstalledClipboard.active && InstalledClipboard.active())
    return InstalledClipboard.put(ansi);
  Own().text = ansi;
  Own().filled = true;
  return true;
}

bool HostClipboardGet(std::string& ansi) {
  if (InstalledClipboard.get && InstalledClipboard.active && InstalledClipboard.active())
    return InstalledClipboard.get(ansi);
  if (!Own().filled) return false;
  ansi = Own().text;
  return true;
}

}  // namespace pelo
