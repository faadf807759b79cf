#pragma once

#include <cstdint>
#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// The number text of the run's dialect.
std::string NcFormatNumber(const NcWriterState& st, float v);
// The word letter of the rotary axis (RotaryAxisLetter 1 A, 2 B, 3 C)
// behind its blank; null for any other value.
const char* NcRotaryLetterText(int letter);
// Rounds v in place to the dialect's resolution.
void NcRoundToResolution(const NcWriterState& st, float& v);
// The value rounded to an integer (ties to even), plain decimal.
std::string FormatRoundedInteger(float v);
// n right-aligned in width with leading zeros; a longer number is whole.
std::string FormatZeroPaddedInteger(std::int32_t n, int width);

// A word without its first character, the blank in front of it; a word the
// wrap leaves empty (no rotary letter) stays empty.
std::string NcWithoutLeadingBlank(const std::string& word);
std::string NcFormatXWord(const NcWriterState& st, float x);
std::string NcFormatYWord(const NcWriterState& st, float y);
std::string NcFormatDOffset(std::int32_t n);
std::string NcFormatZAsSpindleWord(float z);

// The axis words of a move that changed since the last position; rounds the
// record's x, y and z in place and updates LastPosition.
void NcFormatMoveXYZ(NcWriterState& st, PathRecord& rec, std::string& text);
// The A, B and C words (degrees) of an angle record that changed.
void NcFormatRotaryWords(NcWriterState& st, const PathRecord& angles, std::string& text);
// X and Y words of a record, always both; updates LastPosition x and y.
void NcFormatXYWords(NcWriterState& st, PathRecord& rec, std::string& text);

}  // namespace pelo
