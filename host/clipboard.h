#pragma once
// The text clipboard: the display's clipboard while a window system is up,
// otherwise one of the process's own (headless runs and tests).
#include <string>

namespace pelo {

// Text in the program's ANSI code page. False when the clipboard could not
// take it.
bool HostClipboardPut(const std::string& ansi);
// False when the clipboard holds no text.
bool HostClipboardGet(std::string& ansi);

// The display's clipboard, used while active answers true.
struct HostClipboardBackend {
  bool (*active)() = nullptr;
  bool (*put)(const std::string& ansi) = nullptr;
  bool (*get)(std::string& ansi) = nullptr;
};
void HostSetClipboardBackend(HostClipboardBackend backend);

}  // namespace pelo
