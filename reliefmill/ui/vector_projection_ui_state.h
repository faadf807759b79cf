#pragma once
// The file dialog that the projection's open command asks (tests replace it).
#include "dialogs/file_dialog.h"
#include "reliefmill/ui/vector_projection_commands.h"

namespace pelo {

inline ProjectionFileDialog ProjectionSelectFileName = SelectFileName;

}  // namespace pelo
