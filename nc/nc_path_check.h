#pragma once

#include <string>

namespace pelo {

// Why a path file cannot become an NC program.
enum class NcPathFault {
  None,
  Missing,    // the file cannot be opened
  Empty,      // no move or cut in it
  NotFinite,  // a coordinate, depth or feed is not a number or infinite
  TooLarge,   // a coordinate beyond what the controller's numbers hold
};

// The largest coordinate magnitude in mm the dialect's number format writes
// whole.
float NcCoordinateLimit(int dialect);

// Reads a path file once and names its first fault for the dialect.
NcPathFault NcCheckPathFile(const std::string& pathFile, int dialect);

// The message of a fault (empty for None).
std::string NcPathFaultText(NcPathFault fault);

}  // namespace pelo
