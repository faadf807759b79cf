#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParExportMenuSection = 21;

#pragma pack(push, 1)
// Settings section 21: export menu settings: the default export extension,
// the recent export command numbers and the project folder.
struct ParExportMenu {
  PString<3> DefaultExtension;
  std::int16_t Word4;
  char Char6;
  char Char7;
  float Real8;
  float Real12;
  float Real16;
  float Real20;
  std::uint8_t Byte24;
  std::uint8_t Reserved25[256];
  std::uint8_t Byte281;
  std::uint8_t Byte282;
  std::uint8_t Reserved283;
  std::uint8_t Byte284;
  std::int16_t RecentExports[7];
  PString<255> ProjectFolder;
  std::uint8_t Flags555[5];
};
#pragma pack(pop)

static_assert(sizeof(ParExportMenu) == 560);
static_assert(offsetof(ParExportMenu, DefaultExtension) == 0);
static_assert(offsetof(ParExportMenu, Word4) == 4);
static_assert(offsetof(ParExportMenu, Char6) == 6);
static_assert(offsetof(ParExportMenu, Char7) == 7);
static_assert(offsetof(ParExportMenu, Real8) == 8);
static_assert(offsetof(ParExportMenu, Real12) == 12);
static_assert(offsetof(ParExportMenu, Real16) == 16);
static_assert(offsetof(ParExportMenu, Real20) == 20);
static_assert(offsetof(ParExportMenu, Byte24) == 24);
static_assert(offsetof(ParExportMenu, Byte281) == 281);
static_assert(offsetof(ParExportMenu, Byte282) == 282);
static_assert(offsetof(ParExportMenu, Byte284) == 284);
static_assert(offsetof(ParExportMenu, RecentExports) == 285);
static_assert(offsetof(ParExportMenu, ProjectFolder) == 299);
static_assert(offsetof(ParExportMenu, Flags555) == 555);

// The defaults of a new settings image.
void ExportMenuDefaults(ParExportMenu& s, const std::string& folder);

}  // namespace pelo
