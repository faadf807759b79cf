#pragma once
// The isel ADI export: numbered command lines of three comma-separated
// integers, "3072,0,0" first and "2,0,0" last; "5,n,0" selects tool n,
// "3,x,y" travels and "4,x,y" cuts to x, y in hundredths of a millimetre.
// Only 2D: z is never written, and the plotter resolution is not used.
#include <string>

namespace pelo {

// x / 0.01 rounded to the nearest integer (ties to even) and limited to
// -200000..200000; a value that is not a number as 0.
std::string FormatAdiCoordinate(double x);

// Asks for the output file (".OUT" in the last export folder) and writes
// it; a cancelled dialog writes nothing.
void ExportIselAdi(const std::string& pathFileName);
// Writes the path file as an ADI program. A short block write ends the walk
// after the current block, the last line is still written and the file
// closed; Esc shows message 8 and leaves out the last line.
void WriteIselAdi(const std::string& pathFileName, const std::string& outputFileName);

}  // namespace pelo
