#pragma once

namespace pelo {

// Installs FreeType as the font backend of HostOpenFont.
void HostUseFreeTypeFonts();

}  // namespace pelo
