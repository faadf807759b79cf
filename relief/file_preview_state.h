#pragma once
// What the file dialog's previews reach in the layers above the reliefs.
#include <string>

namespace pelo {

// The SOR preview: runs the program under the preview's limits into the
// path file named second; true when it holds records. Filled at start-up
// by the SOR interpreter's owner; empty, a SOR file shows its background.
inline bool (*SorPreviewHook)(const std::string& sorName, const std::string& pathName) = nullptr;

}  // namespace pelo
