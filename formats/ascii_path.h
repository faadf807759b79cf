#pragma once

#include <cstdint>
#include <string>

namespace pelo {

// A value as the ASCII path format writes it: three decimals at most,
// trailing zeros and a bare point dropped, no leading blanks.
std::string AsciiPathNumber(double value);
void AppendAsciiPathNumber(std::string& out, double value);

// Writes every record of a path file that has a code as one text line.
// False when the output could not be written completely.
bool WriteAsciiPathFile(const std::string& pathFile, const std::string& textFile);

// The export once its file is chosen: nothing for a source of fewer than 2
// records; arcs are fitted first when the export arc tolerance is set.
bool ExportAsciiPathToFile(const std::string& pathFile, const std::string& textFile);

// Reads an ASCII path text into a path file (rewritten). Returns false when
// a line was malformed or the output could not be written: reading stops at
// that line and everything before it is kept.
bool ReadAsciiPathFile(const std::string& textFile, const std::string& pathFile);

// Colour value (red in the low byte) of a colour index of a "W2" line.
std::uint32_t AsciiPathColorOfIndex(int index);

}  // namespace pelo
