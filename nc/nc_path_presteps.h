#pragma once

#include <string>

namespace pelo {

// Writes the path file rotated by 90 degrees into the target file.
void RotatePathFile90(const std::string& source, const std::string& target);
// Frames every piece of the path file, in place, by NC marker records.
void MarkPathPieces(const std::string& fileName, float wrapFactor);

}  // namespace pelo
