/*
 * Supplies the title and version texts and formats version numbers and running times.
 */
#include "platform/program_title.h"

#include <cstdio>

namespace pelo {

std::string GetProgramTitle() {
  return "PELO - CAD/CAM f\xFCr Fr\xE4s-/Graviermaschinen";
}

std::string GetVersionText() {
  return "Ver.: 7.036.0 251211";
}

std::string FormatVersionText(int version) {
  char text[32];
  std::snprintf(text, sizeof text, " %.3f", version / 1000.0);
  return text;
}

// 3725 seconds give "1h : 02min : 05sec"; hours simply run on past 24.
std::string FormatRunTime(std::uint32_t seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%uh : %02umin : %02usec", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace pelo
