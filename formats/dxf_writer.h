#pragma once

#include <cstdint>
#include <string>

namespace pelo {

enum DxfElementStyle : std::uint8_t { kDxfLinesArcs = 1, kDxfPolylines = 2 };

// Writes a path file as a DXF file holding one ENTITIES section. decimals
// (3..8) is the precision of coordinates; arcs get at least 4. The layer of
// an entity is the pen number, starting at startPen. False after a write
// error (the file is still closed with ENDSEC and EOF).
bool WriteDxfFile(const std::string& pathFile, const std::string& dxfFile, int decimals,
                  DxfElementStyle style, std::uint8_t startPen);

// A value as the DXF writer prints it: fixed decimals in a field of 15,
// leading blanks removed, at most 20 characters.
std::string DxfNumber(double value, int decimals);

}  // namespace pelo
