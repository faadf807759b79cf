#pragma once

#include <cstddef>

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

}  // namespace pelo
