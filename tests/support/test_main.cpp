// The main of every test program. Pictures are compared with text drawn
// in the real fonts, so FreeType is installed as the program installs it.
#include <gtest/gtest.h>

#include "host/font_freetype.h"

int main(int argc, char** argv) {
  pelo::HostUseFreeTypeFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
