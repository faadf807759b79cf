#pragma once
// The least form of the operating-system services that the toolkit calls
// and that the start-up branch builds (times, the number evaluator, integer
// reading). Each stands for the routine of the same name in namespace pelo;
// the real ones replace them when they land.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelo::awaited {

void GetTimeParts(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                  std::uint16_t& hundredths);
// "09:07:03 h ".
void TimeString(std::string& text);
// "05.03.26" and two blanks.
void DateString(std::string& text);
// Codes 0 on success, otherwise the 1-based position of the first bad
// character.
std::int32_t StrToIntVal(std::string_view text, int& code);
}  // namespace pelo::awaited
