#pragma once
// The German letters of the program's texts between the DOS code page 437
// (how the texts are held) and ANSI (how the system shows and types them).
#include <cstdint>
#include <string>

#include "platform/settings_state.h"

namespace pelo {

// When OemConvert is on: ü ä Ä ö Ö Ü ß, 227, ± ° ² to their ANSI codes;
// everything else is kept.
std::uint8_t OemCharToAnsi(std::uint8_t ch);
// The ANSI letters ü ä Ä ö Ö Ü ß ± ° ² and 182 to the DOS code page, whatever
// OemConvert says (keyboard input).
std::uint8_t AnsiCharToOem(std::uint8_t ch);
void PStrOemToAnsi(std::string& s);
// Converts s in place (or not, for PStrToPChar), keeps at most maxLen - 1
// characters and a terminating zero, and returns its first character.
const char* PStrToPCharAnsi(std::string& s, int maxLen);
const char* PStrToPChar(std::string& s, int maxLen);
// Copies a zero-terminated string, stopping at the terminator or after 255
// characters.
void PCharToPStr(const char* p, std::string& s);
// The low 32 bits of the signed product.
std::int32_t IntMul(std::int32_t a, std::int32_t b);

}  // namespace pelo
