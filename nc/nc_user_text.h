#pragma once

#include <cstddef>

#include "platform/pstring.h"

namespace pelo {

constexpr int kParNcUserTextSection = 56;
constexpr int kNcUserTextLines = 4;

#pragma pack(push, 1)
// Settings section 56: the user's text block of the NC output, four lines;
// empty in a new image.
struct ParNcUserText {
  PString<50> Lines[kNcUserTextLines];
};
#pragma pack(pop)
static_assert(sizeof(ParNcUserText) == 204);
static_assert(offsetof(ParNcUserText, Lines) == 0);

}  // namespace pelo
