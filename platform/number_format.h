#pragma once
// Numbers as the short texts that dialogs, lists, log lines and NC comments
// show.
#include <cstdint>
#include <string>

#include "platform/session_state.h"

namespace pelo {

// decimals < width: fixed point right-aligned to width (width 8 keeps only
// the first 8 characters); otherwise fixed point without leading blanks, and
// for 3 decimals with width below 3 without trailing zeros. At most 20
// characters. A value whose integer part does not fit where the text is cut
// shows as a row of "*" instead of other digits.
void RealToStr(int width, int decimals, std::string& text, float value);
std::string RealToStr(int width, int decimals, float value);

void IntToStrW(std::int16_t value, std::int16_t width, std::string& text);
void IntToStrW32(std::int32_t value, std::int16_t width, std::string& text);
// "hh:mm:ss", hours with as many digits as they need.
void FormatSecondsHMS(std::int32_t seconds, std::string& text);
// "(00000101)B" for 5.
void ByteToBinaryText(std::uint8_t value, std::string& text);
// Four bits of 1..15, "0000" for anything else.
void NibbleToBinaryText(std::uint8_t value, std::string& text);

void MarkStartTime();

}  // namespace pelo
