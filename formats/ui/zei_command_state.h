#pragma once
// The file dialog that the ZEI commands ask (tests replace it).
#include "dialogs/file_dialog.h"
#include "formats/ui/zei_commands.h"

namespace pelo {

inline ZeiFileDialog ZeiSelectFileName = SelectFileName;

}  // namespace pelo
