#pragma once
// The texts that name this program and its release (single-byte code page:
// ü and ä as bytes 252 and 228).
#include <cstdint>
#include <string>

namespace pelo {

// "PELO - CAD/CAM für Fräs-/Graviermaschinen".
std::string GetProgramTitle();
// "Ver.: 7.036.0 251211".
std::string GetVersionText();
// A blank and the version number divided by 1000 with three decimals: 7036
// gives " 7.036".
std::string FormatVersionText(int version);
// Hours without leading zero, then "h : ", two-digit minutes, "min : ",
// two-digit seconds and "sec".
std::string FormatRunTime(std::uint32_t seconds);

}  // namespace pelo
