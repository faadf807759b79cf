#pragma once
// The drawings of other programs that the import of the file menu reads by
// their extension: DXF into the layers, HP-GL, EPS and AI, and WMF into the
// current layer.
#include <string>

namespace pelo {

// False, reading nothing, for a file of none of these kinds.
bool ReadForeignDrawing(const std::string& fileName, const std::string& layerFile);

}  // namespace pelo
