#pragma once
// The import commands of NC programs: DIN/ISO programs (3027) with their
// options form, and APT CL-data (3028).
#include <cstdint>
#include <string>

#include "formats/ui/nc_import_state.h"

namespace pelo {

// Shows the options byte of settings section 0 in a form and stores it
// back; false when the form was cancelled.
bool EditDinIsoImportOptions();

// The commands: options, then a file in the last import folder, appended to
// targetFile.
void ImportDinIsoProgram(const std::string& targetFile);
void ImportAptCl(const std::string& targetFile);

}  // namespace pelo
