#pragma once

#include <string>

namespace pelo {

// Writes the path file turned by 90 degrees counter-clockwise in the XY
// plane into the target file and draws the turned path into a cleared view.
// Bounds, arc and other records pass unchanged.
void RotatePathFile90(const std::string& source, const std::string& target);

// Writes the path file into the target with every piece (a move and the cuts
// that follow it) framed by the NC marker records: a safe-height rapid (x the
// piece's centre y times the wrap factor, y the centre y), a piece start (the
// centre) and a piece end. Source and target may be the same file; the
// writer gives a scratch file, so the caller's file is never marked twice.
void MarkPathPieces(const std::string& source, const std::string& target, float wrapFactor);

}  // namespace pelo
