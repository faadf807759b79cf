#pragma once
// Generic CADD macro files (*.MCR): lines of two-letter drawing commands
// with their numbers, read into path files and written from them.
#include <string>

namespace pelo {

// What ended a read early: nothing, a number that could not be read
// (message 58), or a short write of the target (message 8).
enum class CaddReadEnd { kComplete, kBadNumber, kShortWrite };

// Appends the lines, points, circles and three-point arcs of the macro file
// to the existing path file target as moves and draws at z 0, drawing them
// in the current layer's colour. Arcs become polylines of the arc factor's
// points per radian (settings section 3). Reading stops at the first
// unreadable number or short write; what was written stays.
CaddReadEnd ReadCaddMcr(const std::string& source, const std::string& target);

// Writes the path file as a macro file: every draw as a line from the last
// point, pen changes as colour commands, between the fixed head and tail.
// Esc between blocks may stop the export; the tail is written then too.
// False after a write error (the tail is not written then).
bool WriteCaddMcr(const std::string& output, const std::string& source);

}  // namespace pelo
