#pragma once
// The LOG text files of Nill & Ritz engraving systems: a header in braces,
// then objects of keyword lines (moves, draws, arcs, circles, curves and
// tool statements).
#include <string>

namespace pelo {

// A number as LOG lines write it: three decimals, trailing zeros dropped and
// the point with them (90.000 -> "90", 5.500 -> "5.5").
std::string LogNumberText(double value);

// Appends the LOG file to the end of the path file target, in the current
// layer's colour: moves and draws, arcs and curves as draws, tool statements
// as tool header blocks (name "Nill&Ritz", operation 80). Unknown statements
// are shown in the message area and passed over. Esc ends the reading; what
// was read stays. False when target could not be opened or a write failed.
bool ReadNillRitzLog(const std::string& source, const std::string& target);

// Writes the path file as a LOG file (replacing it only when complete).
// Arcs are fitted first when the export arc tolerance is set. False when
// the output could not be created or written.
bool WriteNillRitzLog(const std::string& output, const std::string& source);

}  // namespace pelo
