#pragma once
// The file dialog of the machine files page; tests put a chooser of their
// own here and restore this one.
#include <cstdint>
#include <string>

#include "dialogs/file_dialog.h"

namespace pelo {

using MachineFileChooser = void (*)(const std::string& startFolder, const std::string& extension,
                                    std::int16_t fileType, std::uint8_t mode,
                                    std::string& fileName);

inline MachineFileChooser MachineFilesSelectFileName = SelectFileName;

}  // namespace pelo
