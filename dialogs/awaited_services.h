#pragma once
// The least form of the operating-system services that the toolkit calls
// and that the start-up branch builds (times, the number evaluator, integer
// reading, the line editor). Each stands for the routine of the same name in namespace pelo;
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
// The one-line editor of the message-area branch: edits text in a field of
// width cells at (col, row) until a code is set (2 Enter, Tab or left
// button; 3 Esc, right button or repaint; 4..7 Up, Down, PgDn, PgUp; 8..15
// F1..F8, 9 also the middle button; 17 F10). Mode 1 capitals; modes 2..6
// numbers, the first digit, point or sign replacing the whole text.
void EditLine(int col, int row, int width, int mode, std::string& text, int backColour,
              int textColour, std::uint8_t& code);
// Maps the extended key waiting in the buffer like the editor does.
void ReadNavigationKey(std::uint8_t& code);

}  // namespace pelo::awaited
