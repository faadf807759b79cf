#pragma once
// The import commands of NC programs: DIN/ISO programs (3027) with their
// options form, and APT CL-data (3028).
#include <cstdint>
#include <string>

#include "dialogs/input_form.h"

namespace pelo {

// The file dialog and the options form the commands run (the toolkit's,
// replaced in tests).
using NcImportFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                                    std::int16_t fileType, std::uint8_t mode,
                                    std::string& fileName);
using NcImportOptionsForm = void (*)(const std::string& title, InputFormItems& items, int count);
extern NcImportFileDialog NcImportSelectFileName;
extern NcImportOptionsForm NcImportRunOptionsForm;

// Shows the options byte of settings section 0 in a form and stores it
// back; false when the form was cancelled.
bool EditDinIsoImportOptions();

// The commands: options, then a file in the last import folder, appended to
// targetFile.
void ImportDinIsoProgram(const std::string& targetFile);
void ImportAptCl(const std::string& targetFile);

}  // namespace pelo
