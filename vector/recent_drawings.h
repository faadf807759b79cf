#pragma once

#include <cstddef>
#include <string>

#include "platform/pstring.h"

namespace pelo {

constexpr int kParRecentDrawingsSection = 64;
constexpr int kRecentDrawingSlots = 10;

#pragma pack(push, 1)
// Settings section 64: the recent drawing files; empty in a new image.
struct ParRecentDrawings {
  PString<255> Files[kRecentDrawingSlots];
};
#pragma pack(pop)
static_assert(sizeof(ParRecentDrawings) == 2560);
static_assert(offsetof(ParRecentDrawings, Files) == 0);

// Puts a .SLD, .LG1 or .H2R name at the top of the recent list (with
// mustExist only when the file exists); the list holds each name once and
// the oldest drops out of the eleventh.
void RecentDrawingsAdd(const std::string& name, bool mustExist);

}  // namespace pelo
