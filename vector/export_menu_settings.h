/*
 * Fixes the byte layout of one 560-byte settings section and declares the function that fills in
 * its defaults. The record is packed, and the assertions pin its size and field offsets, so a
 * changed field stops the build instead of silently shifting the stored data.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParExportMenuSection = 21;

#pragma pack(push, 1)
// Settings section 21: export menu settings: the default export file type,
// the recent import and export command numbers (newest first) and the
// project folder.
struct ParExportMenu {
  // A PString<N> takes N + 1 bytes, the length byte included: this one fills 0 to 3, and Text25
  // runs from 25 to 280.
  PString<3> FileTypeText;
  std::int16_t SorExportFactor;
  char Char6;
  char Char7;
  float Real8;
  float Real12;
  float Real16;
  float Real20;
  std::uint8_t Byte24;
  PString<255> Text25;
  std::uint8_t DxfExportDecimals;
  std::uint8_t DxfExportElements;
  std::uint8_t CompactAnswer;
  std::uint8_t Byte284;
  // Starts at the odd offset 285, which the packing makes possible; with normal alignment a
  // padding byte would come before it.
  std::uint16_t ImportRecentCommands[3];
  std::uint16_t ExportRecentCommands[3];
  std::uint16_t ImportCommand;
  PString<255> ProjectFolder;
  std::uint8_t Flags555[5];
};
#pragma pack(pop)

// The last field starts at 555 and has 5 bytes, which gives 560. Inserting or widening a field
// moves all those behind it.
static_assert(sizeof(ParExportMenu) == 560);
static_assert(offsetof(ParExportMenu, FileTypeText) == 0);
static_assert(offsetof(ParExportMenu, SorExportFactor) == 4);
static_assert(offsetof(ParExportMenu, Char6) == 6);
static_assert(offsetof(ParExportMenu, Char7) == 7);
static_assert(offsetof(ParExportMenu, Real8) == 8);
static_assert(offsetof(ParExportMenu, Real12) == 12);
static_assert(offsetof(ParExportMenu, Real16) == 16);
static_assert(offsetof(ParExportMenu, Real20) == 20);
static_assert(offsetof(ParExportMenu, Byte24) == 24);
static_assert(offsetof(ParExportMenu, Text25) == 25);
static_assert(offsetof(ParExportMenu, DxfExportDecimals) == 281);
static_assert(offsetof(ParExportMenu, DxfExportElements) == 282);
static_assert(offsetof(ParExportMenu, CompactAnswer) == 283);
static_assert(offsetof(ParExportMenu, Byte284) == 284);
static_assert(offsetof(ParExportMenu, ImportRecentCommands) == 285);
static_assert(offsetof(ParExportMenu, ExportRecentCommands) == 291);
static_assert(offsetof(ParExportMenu, ImportCommand) == 297);
static_assert(offsetof(ParExportMenu, ProjectFolder) == 299);
static_assert(offsetof(ParExportMenu, Flags555) == 555);

// The defaults of a new settings image.
void ExportMenuDefaults(ParExportMenu& s, const std::string& folder);

}  // namespace pelo
