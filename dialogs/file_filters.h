#pragma once
// The file type filter sets of the file dialog: for a file type number the
// filter string that the dialog's file type box offers and the list of
// extensions that a chosen name must carry.
#include <cstdint>
#include <string>

namespace pelo {

// filter: pairs of description and pattern, every item followed by "|".
// extensionList: extensions with their dots run together, at most 255
// characters; one of fewer than three letters may be padded with a blank.
// Types 0 and 10 are built from the caller's extension (with its dot); a
// number outside 0..28 gives every extension.
void BuildFileFilter(const std::string& extension, std::int16_t fileType, std::string& filter,
                     std::string& extensionList);

}  // namespace pelo
