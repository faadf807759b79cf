#pragma once
// The Mastercam NCI exchange file (version 8): line pairs of a code line and
// its parameter line.
#include <cstdint>
#include <string>

namespace pelo {

// A value as NCI files write it: three decimals at most, trailing zeros
// dropped, a point always ("0.", "1.25", "-2.").
std::string NciFormatReal(double value);
// The value rounded to a whole number, without blanks.
std::string NciFormatInt(double value);

// Takes the next number of a parameter line: skips to the first of
// 0-9 + - ., converts that run and removes it and the one character after
// it from the line. False (value 0) when the run is no number or not
// finite as a 32-bit float.
bool ParseNciNumber(std::string& line, double& value);
// Converts the whole of [first, last) as a decimal number; false (value 0)
// when it is not one or not finite as a 32-bit float.
bool ConvertNumberRun(const char* first, const char* last, double& value);

enum NciImportMode : int { kNciImport3D = 1, kNciImport2D = 2 };

// Reads an NCI file into workFile (rewritten): in 3D as 3D moves with one
// tool header block per tool change, in 2D as flat moves. False when the
// source or the work file could not be opened or a write failed.
bool ReadNciFile(const std::string& source, const std::string& workFile, int mode);

// The three values that close every tool line and form the program end
// (the floats at offsets 12, 16 and 20 of the NC output settings).
struct NciEndValues {
  float a = 0, b = 0, c = 0;
};

// Writes a path file as an NCI file (replacing it only when complete).
// Arcs are fitted first when the export arc tolerance is set. Esc ends the
// paths; the program end is still written. False on a write failure.
bool WriteNciFile(const std::string& pathFile, const std::string& output,
                  const NciEndValues& values);

}  // namespace pelo
