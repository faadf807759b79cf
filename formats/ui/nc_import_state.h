#pragma once
// The file dialog and the options form the NC program imports run: the
// toolkit's, replaced by scripted answers in tests.
#include <cstdint>
#include <string>

#include "dialogs/file_dialog.h"
#include "dialogs/input_form.h"

namespace pelo {

using NcImportFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                                    std::int16_t fileType, std::uint8_t mode,
                                    std::string& fileName);
using NcImportOptionsForm = void (*)(const std::string& title, InputFormItems& items, int count);
inline NcImportFileDialog NcImportSelectFileName = SelectFileName;
inline NcImportOptionsForm NcImportRunOptionsForm = RunInputFormSimple;

}  // namespace pelo
