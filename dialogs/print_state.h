#pragma once
// The printer that the text editor prints to: empty for the system's
// default printer, "file:" and a path to print into a file.
#include <string>

namespace pelo {

inline std::string EditorPrinter;

}  // namespace pelo
