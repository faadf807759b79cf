#pragma once
// The command side of the 3D path preview: which files, the orientation
// dialog, the Z level form, then the wire projection or the plan view in
// depth colours.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// Mode bits 1 to 3 choose the files: 0 the tool-path layers WLayer<n>.TMP,
// 2 the relief tool-path layers PLayer<n>.TMP (n = 0..15), 4 the drawing
// layers, 6 the current layer, 8 the selection buffer VekAR1.TMP. Bit 0
// keeps the current 3D view and lets the user pick the part to show.
// Always false.
bool Show3DPathPreview(int mode);

// "ZMax=" and z in the message area.
void ShowZMax(float z);

// Asks the Z level for the box's depth range (kNoZLevel when none); the
// level is kept in settings section 5.
float AskPreviewZLevel(const PathBounds& box);

}  // namespace pelo
