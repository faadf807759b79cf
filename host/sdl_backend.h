#pragma once
// The desktop backends: the SDL2 window with its input, the display's
// clipboard and SDL2 audio, and the FreeType fonts. The program installs them
// all before its first step; tests install only what they need.
#include <memory>

#include "host/window.h"

namespace pelo {

std::unique_ptr<HostWindowBackend> MakeSdlBackend();
void HostUseSdlClipboard();
void HostUseSdlAudio();

// All of the above and the fonts: SDL2 windows, clipboard and audio, FreeType.
void HostUseDesktop();

}  // namespace pelo
