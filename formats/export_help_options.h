/*
 * Lays out settings section 23 as a packed record of 28 bytes, whose field names carry their byte
 * offsets.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParExportHelpSection = 23;

#pragma pack(push, 1)
// Settings section 23: options of the export help dialog.
struct ParExportHelpOptions {
  // Packing keeps the single bytes from shifting the floats: with usual alignment Real17 would
  // move to offset 20 and the record would grow to 32 bytes.
  float Real0;
  float Real4;
  float Real8;
  float Real12;
  std::uint8_t Byte16;
  float Real17;
  float Real21;
  std::uint8_t Byte25;
  char Char26;
  char Char27;
};
#pragma pack(pop)

// These checks stop the build when a changed field would move stored values to other offsets.
static_assert(sizeof(ParExportHelpOptions) == 28);
static_assert(offsetof(ParExportHelpOptions, Real0) == 0);
static_assert(offsetof(ParExportHelpOptions, Real4) == 4);
static_assert(offsetof(ParExportHelpOptions, Real8) == 8);
static_assert(offsetof(ParExportHelpOptions, Real12) == 12);
static_assert(offsetof(ParExportHelpOptions, Byte16) == 16);
static_assert(offsetof(ParExportHelpOptions, Real17) == 17);
static_assert(offsetof(ParExportHelpOptions, Real21) == 21);
static_assert(offsetof(ParExportHelpOptions, Byte25) == 25);
static_assert(offsetof(ParExportHelpOptions, Char26) == 26);
static_assert(offsetof(ParExportHelpOptions, Char27) == 27);

// The defaults of a new settings image.
void ExportHelpOptionsDefaults(ParExportHelpOptions& s);

}  // namespace pelo
