#pragma once
// Picture files for the dialogs: pictures copied out of the picture
// library files, GIF pictures turned into 8-bit BMP files, and picture
// files drawn scaled into a screen rectangle.
#include <string>
#include <vector>

#include "dialogs/panels.h"

namespace pelo {

// Library file: bytes 3..6 the count N, then N + 1 directory entries of 44
// bytes (a length-prefixed upper-case name of at most 39 characters and
// the offset of its first byte counted from the end of the directory); the
// last entry holds the end of the last picture.
bool ExtractLibraryPicture(const std::string& library, const std::string& pictureName,
                           const std::string& target);
void GifFileToBmpFile(const std::string& gifName, const std::string& bmpName);
// A scale of 0 or less draws nothing; 4-, 15- and 16-bit BMP files are not
// drawn.
void DrawPictureFileScaled(const std::string& fileName, const ClickArea& area, int margin);
// The source column of each output column 0..trunc(width * scale) of a
// picture drawn scaled; empty for a scale of 0 or less.
std::vector<int> PictureColumnMap(int width, float scale);

// Fills the toolkit's picture service slots.
void InstallPictureServices();

}  // namespace pelo
