#pragma once
// The file transforms of a relief behind the mirror and rotate menu: mirror
// in x or y, invert the heights (a relief becomes its mould), invert and
// mirror in x, a quarter turn either way.
#include <cstdint>
#include <string>

#include "relief/relief_geometry_ops.h"

namespace pelo {
// Transforms the relief file in place with the modes of
// ReliefMirrorOrInvertFile; the previous content stays under the backup
// name (RELAR0.BAK for the working relief). When the transform fails, the
// backup is renamed back, so the file keeps its previous content. True when
// it succeeded.
bool ReliefTransformFile(const std::string& name, std::uint8_t mode);

// The height inversion of a 16-bit relief file, row by row, without
// loading it whole (mode 3; mode 4 also mirrors in x). The header is copied
// unchanged. A range narrower than 32768 maps v to lo + hi - v, a wider one
// to -v; missing heights stay missing. A short header or row, a destination
// that cannot be opened or a short write show message 8 and set ErrorState
// to 102; false then.
bool ReliefStreamInvert(const std::string& source, const std::string& destination,
                        std::uint8_t mode);

// The working relief turned by +90 degrees (flag true: counter-clockwise,
// the right edge becomes the top edge) or -90 degrees.
void ReliefRotateWork(bool flag);

}  // namespace pelo
