#pragma once
// SDL2 events in Win32 shape: the translation that the SDL2 backend runs on
// every event and that the headless backend runs on the events a test feeds.
// Keys become key down and up with virtual key, PC set-1 scan code and
// repeat count, then the character or, with the left Alt key held, the
// system character; mouse events become mouse and wheel messages with the
// Win32 button and key flags.
#include <SDL.h>

#include <vector>

#include "host/messages.h"

namespace pelo {

struct SdlTranslation {
  std::vector<HostMessage> messages;  // window left null: the caller sets it
  bool resized = false;
  int width = 0, height = 0;
  bool exposed = false;
};

struct SetOneScanCode {
  int code = 0;  // 0: the key has none
  bool extended = false;
};

SetOneScanCode ScanCodeOfSdl(SDL_Scancode sc);
// The virtual key of a key event; numLock chooses the keypad's meaning.
std::uint32_t VirtualKeyOfSdl(const SDL_Keysym& key, bool numLock);

class SdlInputTranslator {
 public:
  SdlTranslation Translate(const SDL_Event& e);

 private:
  void Key(const SDL_KeyboardEvent& k, SdlTranslation& t);
  void Text(const char* utf8, SdlTranslation& t);
  std::uint32_t MouseFlags() const;

  std::uint16_t mods_ = 0;     // SDL_Keymod as the translator has seen it
  std::uint32_t buttons_ = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
  int x_ = 0, y_ = 0;
};

}  // namespace pelo
