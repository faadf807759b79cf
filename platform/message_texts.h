#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_text.h"

namespace pelo {

// The message text file PELO.TX0: fixed lines of 40 characters padded with
// blanks and CR LF; message n starts at byte n * 42. At most 39 characters of
// a line are ever read.
inline constexpr const char* kMessageTextFileName = "PELO.TX0";
inline constexpr int kMessageLineSize = 42;

// Opens the message file of the program folder and keeps it open (start-up
// does this once). A lookup before that opens it on first use.
bool OpenMessageTextFile();
void CloseMessageTextFile();

// |length| characters of message n (n taken as a signed 16-bit number);
// a negative length removes the trailing blanks. A failed read leaves a
// blank text (ErrorState 1011 and a log line from the block read).
void GetMessageText(int n, int length, std::string& text);
std::string GetMessageText(int n, int length);
// The 39 characters of message n (taken as unsigned 16-bit), blanks kept.
void GetMessageTextRaw(int n, std::string& text);

// The box text for a file refused whole: "Die <kind> ist beschädigt
// (<reason>). Es wurde nichts gelesen."
std::string DamagedFileMessage(std::string_view kind, std::string_view reason);
// The reason for a coordinate that FileCoordinateSound refuses.
inline constexpr const char* kUnsoundCoordinateReason =
    "Koordinate ohne Zahlenwert oder au\xDF"
    "erhalb jeder Zeichnung";

// String helpers on texts of up to 255 characters.
std::string SpaceString(int n);  // n blanks, n taken modulo 256
// Removes the blanks before position p (1-based): the new length is the
// position of the last non-blank character before p, 0 when there is none.
void TrimRightTo(std::string& text, int p);
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
// Drops the last character of text while it is wider than width pixels in
// the standard font; result is the shortened text.
void FitToPixelWidth(std::string& text, int width, std::string& result);
// The words of text in lines no wider than width pixels in the standard
// font; a single word wider than that gets a line of its own.
std::vector<std::string> WrapToPixelWidth(const std::string& text, int width);
// a-z to A-Z and the Latin-1 letters 228, 246, 252 to 196, 214, 220; every
// other character (223 included) stays.
void UpperCaseDE(std::string& text);

// Appends text to a zero-terminated buffer of 1024 characters of which used
// are filled; never fills more than 1023.
inline constexpr int kTextBufSize = 1024;
void TextBufAppend(char* buffer, std::uint16_t& used, std::string_view text);

}  // namespace pelo
