#pragma once

#include <string>
#include <string_view>

namespace pelo {

// File names behave as on the file system the program was designed for: a
// name finds a file or folder whatever the case of its letters, and a new
// file takes the spelling of an existing one that differs only in case.

// The spelling on disk of name: the name itself when it exists as given,
// otherwise each part of the path matched against the folder's entries
// ignoring ASCII case. Parts that match nothing keep the spelling given, so
// the result is also the name under which a new file is created.
std::string ResolveFileName(std::string_view name);

// ASCII case-insensitive comparison of two names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Wildcard match of a name against a mask with * and ?, ignoring case; "*.*"
// matches every name, also one without a dot.
bool NameMatchesMask(std::string_view name, std::string_view mask);

}  // namespace pelo
