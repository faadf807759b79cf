#pragma once
// The file dialog the Mastercam and point list imports ask with; tests put
// a scripted one here.
#include <cstdint>
#include <string>

#include "dialogs/file_dialog.h"

namespace pelo {

using MastercamFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                                     std::int16_t fileType, std::uint8_t mode,
                                     std::string& fileName);
inline MastercamFileDialog MastercamSelectFileName = SelectFileName;

}  // namespace pelo
