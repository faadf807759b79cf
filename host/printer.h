#pragma once
// Print jobs of plain text. A job goes to the printing system (CUPS)
// through its lp client, started from an argument vector with the job in a
// temporary file; a printer name "file:" followed by a path writes the job
// to that file instead (the target of tests and of printing to a file).
#include <string>

namespace pelo {

inline constexpr const char* kPrintToFilePrefix = "file:";

// Prints text as one job titled title on printer (empty: the system's
// default printer). False when the job could not be handed over.
bool HostPrintText(const std::string& printer, const std::string& title, const std::string& text);

}  // namespace pelo
