#pragma once
// Edit fields for one number at a text cell, 8 cells wide unless a width is
// given, with range checks. code receives the line editor's result code.
#include <cstdint>

namespace pelo {

// Edits until the typed expression is readable and within min..max; out of
// range beeps and edits again, showing the value clamped. A cancel keeps the
// value read, clamped; a cancel on an unreadable text keeps the old value.
void EditRealField(float& value, int col, int row, float max, float min, int decimals,
                   std::uint8_t& code);
void EditRealField3(float& value, int col, int row, float max, float min, std::uint8_t& code);
// Out of range only beeps; the value is then clamped.
void EditRealFieldClamped(float& value, int col, int row, float max, float min, int decimals,
                          std::uint8_t& code);
void EditIntField32(std::int32_t& value, std::int32_t max, std::int32_t min, int col, int row,
                    std::uint8_t& code);
void EditIntField(std::int16_t& value, std::int16_t max, std::int16_t min, int width, int col,
                  int row, std::uint8_t& code);

}  // namespace pelo
