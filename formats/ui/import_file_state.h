#pragma once
// The file dialog the drill and macro imports ask through: the toolkit's,
// replaced by scripted answers in tests.
#include <cstdint>
#include <string>

#include "dialogs/file_dialog.h"

namespace pelo {

using ImportFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                                  std::int16_t fileType, std::uint8_t mode, std::string& fileName);
inline ImportFileDialog ImportSelectFileName = SelectFileName;

}  // namespace pelo
