#pragma once
// The file chooser slot of the export commands.
#include "formats/export_commands.h"

namespace pelo {

inline ExportFileChooser ExportFileChooserSlot = nullptr;

}  // namespace pelo
