#pragma once
// Writes a framebuffer as a picture file (24-bit BMP), for tests and for
// looking at what headless runs drew.
#include <string>

#include "host/framebuffer.h"

namespace pelo {

bool WriteFramebufferBmp(const Framebuffer& fb, const std::string& path);

}  // namespace pelo
