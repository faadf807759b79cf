#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParTextParamsSection = 38;

#pragma pack(push, 1)
// Settings section 38: text parameters, a text-object record.
struct ParTextParams {
  float Real0;
  float Real4;
  PString<12> Text8;
  char Char21;
  float Real22;
  char Char26;
  float Real27;
  float Real31;
  float Real35;
  float Real39;
  std::uint8_t Byte43;
  std::uint8_t Reserved44[8];
  char Char52;
  float Real53;
  std::uint8_t Byte57;
  std::uint8_t Reserved58[100];
  std::uint8_t Byte158;
  std::uint8_t Reserved159;
};
#pragma pack(pop)

static_assert(sizeof(ParTextParams) == 160);
static_assert(offsetof(ParTextParams, Real0) == 0);
static_assert(offsetof(ParTextParams, Real4) == 4);
static_assert(offsetof(ParTextParams, Text8) == 8);
static_assert(offsetof(ParTextParams, Char21) == 21);
static_assert(offsetof(ParTextParams, Real22) == 22);
static_assert(offsetof(ParTextParams, Char26) == 26);
static_assert(offsetof(ParTextParams, Real27) == 27);
static_assert(offsetof(ParTextParams, Real31) == 31);
static_assert(offsetof(ParTextParams, Real35) == 35);
static_assert(offsetof(ParTextParams, Real39) == 39);
static_assert(offsetof(ParTextParams, Byte43) == 43);
static_assert(offsetof(ParTextParams, Char52) == 52);
static_assert(offsetof(ParTextParams, Real53) == 53);
static_assert(offsetof(ParTextParams, Byte57) == 57);
static_assert(offsetof(ParTextParams, Byte158) == 158);

// The defaults of a new settings image.
void TextParamsDefaults(ParTextParams& s);

}  // namespace pelo
