#pragma once
// The texts that name this program and its release (single-byte code page:
// ü and ä as bytes 252 and 228).
#include <string>

namespace pelo {

// "PELO - CAD/CAM für Fräs-/Graviermaschinen".
std::string GetProgramTitle();
// "Ver.: 7.036.0 251211".
std::string GetVersionText();

}  // namespace pelo
