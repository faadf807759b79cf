#pragma once
// The picture services that the relief subsystem lends the toolkit.
#include <string>

#include "dialogs/panels.h"

namespace pelo {

// The picture services of the relief subsystem, which lies above the
// toolkit: its module initialisation fills these slots. An empty slot
// finds, converts and draws nothing.
struct PictureServiceSlots {
  bool (*extractLibraryPicture)(const std::string& library, const std::string& pictureName,
                                const std::string& target) = nullptr;
  void (*gifFileToBmpFile)(const std::string& gifName, const std::string& bmpName) = nullptr;
  void (*drawPictureFileScaled)(const std::string& fileName, const ClickArea& area,
                                int margin) = nullptr;
};

inline PictureServiceSlots PictureServices;

}  // namespace pelo
