#pragma once
// Pictures in dialogs: an own reader for 8-bit uncompressed BMP files that
// draws straight onto the screen row by row (with one colour transparent
// and a fade towards white), and pictures taken out of the two picture
// libraries of the program folder.
#include <string>

#include "dialogs/panels.h"
#include "dialogs/picture_state.h"

namespace pelo {

inline constexpr const char* kProgramPictureLibrary = "QZSBiPrg.DAT";
inline constexpr const char* kFormPictureLibrary = "QZSBild.DAT";

// transparentIndex 256 makes the index of the top left pixel transparent;
// fade 1 keeps the colours, larger values move them towards white.
void DrawBmp8(const std::string& fileName, int transparentIndex, int x, double fade, int y,
              int maxWidth, int maxRows);
void EraseFileIfPresent(const std::string& name);
void DrawLibraryPicture(const std::string& library, const std::string& pictureName, int x, int y,
                        int maxWidth, int maxRows, double fade);
void DrawLibraryPictureInBox(int x1, int y1, int x2, int y2, const std::string& pictureName,
                             double fade, int pictureWidth, int pictureHeight, int inset);
void DrawMakerLogo(int x1, int y1, int x2, int y2, double fade);
void DrawLibraryPictureScaled(const std::string& library, const std::string& pictureName, int x,
                              int y, int width, int height);
void DrawNamedPicture(const std::string& name, int x, int y, int width, int height,
                      int transparentIndex);

}  // namespace pelo
