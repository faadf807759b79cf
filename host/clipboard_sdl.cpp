#include <SDL.h>

#include "host/clipboard.h"
#include "host/font.h"

namespace pelo {

namespace {

std::string& OwnClipboard() {
  static std::string text;
  return text;
}
bool& OwnClipboardFilled() {
  static bool filled = false;
  return filled;
}

// Characters without an ANSI form are dropped.
std::string Utf8ToAnsi(const char* utf8) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t cp = *p;
    int extra = 0;
    if (cp >= 0xF0) {
      cp &= 0x07, extra = 3;
    } else if (cp >= 0xE0) {
      cp &= 0x0F, extra = 2;
    } else if (cp >= 0xC0) {
      cp &= 0x1F, extra = 1;
    }
    ++p;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) cp = (cp << 6) | (*p & 0x3F);
    const int a = UnicodeToAnsi(cp);
    if (a > 0) out += static_cast<char>(a);
  }
  return out;
}

}  // namespace

bool HostClipboardPut(const std::string& ansi) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_SetClipboardText(AnsiToUtf8(ansi).c_str()) == 0;
  OwnClipboard() = ansi;
  OwnClipboardFilled() = true;
  return true;
}

bool HostClipboardGet(std::string& ansi) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    ansi = Utf8ToAnsi(text);
    SDL_free(text);
    return true;
  }
  if (!OwnClipboardFilled()) return false;
  ansi = OwnClipboard();
  return true;
}

}  // namespace pelo
