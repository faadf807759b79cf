#pragma once
// The text line of one path record in the path listing: its type label and
// its x, y and z columns, cut to 40, 60 and 80 characters.
#include <string>

#include "platform/path_record.h"

namespace pelo {

std::string ListingFormatLine(const PathRecord& record);

// The change of direction at current between two draws (types 10 and 12):
// "dfx=" x " dfy=" y " dfz=" z, each component d of the difference of the
// unit vectors shown as the fourth root of d * d / 2 with 5 decimals. Empty
// when current or next is not a draw.
std::string ListingDirectionText(const PathRecord& previous, const PathRecord& current,
                                 const PathRecord& next);

}  // namespace pelo
