#pragma once
// The about box: the program's picture, title line, version and running
// times on a small centred panel that closes at the next key, click or
// window activation.
#include <cstdint>

#include "platform/main_window.h"

namespace pelo {

// The panel's rectangle on a screen of the given size.
ScreenRect AboutBoxRect(std::int16_t screenMaxX, std::int16_t screenMaxY);

void ShowAboutBox();

}  // namespace pelo
