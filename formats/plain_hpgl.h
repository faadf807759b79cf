#pragma once
// The plain HP-GL export for pen plotters: pen up and pen down moves in
// device units, pen selection from the pen and tool records of the path,
// one pen speed; no depth, spindle or 3D. It shares the plotter settings
// (section 2) with the HP-GL family writer but writes through its own
// buffer.
#include <cstdint>
#include <string>

namespace pelo {

// x rounded to the nearest integer (ties to even), limited to
// -1000000..1000000, in plain decimal; a value that is not a number as 0.
std::string FormatClampedInt(double x);
// The same number minus 1 (the limit applied first).
std::string FormatClampedIntMinusOne(double x);

// Asks for the output file (the save dialog in the last export folder with
// the extension of the plotter settings) and writes it; a cancelled dialog
// writes nothing. mode is always 1 (file dialog and file output).
void ExportPlainHpgl(const std::string& pathFileName, int mode);
// Writes the path file as plain HP-GL into outputFileName. Esc between
// blocks shows message 8 and leaves out the closing lines; write errors
// are left in ErrorState.
void WritePlainHpgl(const std::string& pathFileName, const std::string& outputFileName);

}  // namespace pelo
