/*
 * Connects the program's clipboard to SDL, converting between the ANSI code page and SDL's UTF-8.
 * The backend counts as active only while SDL's video subsystem is initialised.
 */
#include <SDL.h>

#include "host/clipboard.h"
#include "host/font.h"
#include "host/sdl_backend.h"
#include "host/utf8.h"

namespace pelo {

namespace {

// Characters without an ANSI form are dropped.
std::string Utf8ToAnsi(const char* utf8) {
  const std::string_view text(utf8);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const int len = DecodeUtf8(text, i, cp);
    // An undecodable byte is skipped alone, so the loop always advances and decoding resumes at
    // the next byte.
    i += len > 0 ? static_cast<std::size_t>(len) : 1;
    const int a = len > 0 ? UnicodeToAnsi(cp) : -1;
    if (a > 0) out += static_cast<char>(a);
  }
  return out;
}

bool SdlClipboardActive() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool SdlClipboardPut(const std::string& ansi) {
  return SDL_SetClipboardText(AnsiToUtf8(ansi).c_str()) == 0;
}

bool SdlClipboardGet(std::string& ansi) {
  if (!SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  ansi = Utf8ToAnsi(text);
  // SDL hands over ownership of the returned text, so it is released after conversion.
  SDL_free(text);
  return true;
}

}  // namespace

void HostUseSdlClipboard() {
  HostSetClipboardBackend({SdlClipboardActive, SdlClipboardPut, SdlClipboardGet});
}

}  // namespace pelo
