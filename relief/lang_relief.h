#pragma once
// Reliefs of the LANG format (.RLF): a 128-byte header, then the rows, one
// signed 16-bit value per column, each row padded to a multiple of 8 values.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

#pragma pack(push, 1)
// The fields of the LANG header that the import reads; the other bytes mean
// nothing to it.
struct LangReliefHeader {
  std::uint8_t unused0[9];
  std::uint16_t rows;
  std::uint16_t columns;
  std::uint8_t unused13[12];
  float gridStep;  // mm, in x and y
  std::int16_t lowest;
  std::int16_t highest;
  float unitsPerMm;  // raw units per mm; the z step is its inverse
  std::uint8_t unused37[91];
};
#pragma pack(pop)

static_assert(sizeof(LangReliefHeader) == 128);
static_assert(offsetof(LangReliefHeader, rows) == 9);
static_assert(offsetof(LangReliefHeader, columns) == 11);
static_assert(offsetof(LangReliefHeader, gridStep) == 25);
static_assert(offsetof(LangReliefHeader, lowest) == 29);
static_assert(offsetof(LangReliefHeader, highest) == 31);
static_assert(offsetof(LangReliefHeader, unitsPerMm) == 33);

// Values a stored row holds: the columns padded to a multiple of 8.
std::uint32_t LangPaddedWidth(std::uint16_t columns);

// Converts a LANG relief into a relief file, drawing a preview line by line
// into the view. The working relief is first kept as its undo copy; when the
// source holds no usable header (too short, no rows or columns, a grid step
// or units per mm that are 0 or not finite), that copy comes back, the user
// is told and nothing is converted. False then, on a short write (message 8)
// and after Esc.
bool ImportLangRelief(const std::string& sourceName, const std::string& targetName);

}  // namespace pelo
