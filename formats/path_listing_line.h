#pragma once
// The text line of one path record in the path listing: its type label and
// its x, y and z columns, cut to 40, 60 and 80 characters.
#include <string>

#include "platform/path_record.h"

namespace pelo {

std::string ListingFormatLine(const PathRecord& record);

}  // namespace pelo
