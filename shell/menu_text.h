#pragma once
// The menu text file PELO.TXT: lines of exactly 42 bytes (40 characters, CR,
// LF), grouped in blocks of 26 lines; block n starts at byte n * 1092.
// Columns, 1-based: 1 to 35 the caption, 36 the key letter, 37 to 40 the
// command number. Texts are in the DOS code page.
#include <array>
#include <cstdint>
#include <string>

namespace pelo {

inline constexpr const char* kMenuTextFileName = "PELO.TXT";
inline constexpr int kMenuLineSize = 42;
inline constexpr int kMenuBlockLines = 26;
inline constexpr int kMenuBlockSize = kMenuLineSize * kMenuBlockLines;

// One line as read; bytes past the end of the file are blanks.
struct MenuLine {
  std::array<char, kMenuLineSize> bytes{};
  int length = 0;  // bytes actually read, 0 to 42

  // Columns first to last (1-based), blanks included.
  std::string Columns(int first, int last) const;
  // Columns 1 to width without trailing blanks.
  std::string Caption(int width) const;
  // Column 36.
  char KeyLetter() const { return bytes[35]; }
  // Column 36 in upper case (DOS code page letters included).
  std::uint8_t Hotkey() const;
  // Columns 37 to 40 as a signed 16-bit number; 0 when they are not one.
  std::int16_t Command() const;
  // True when columns 37 to 40 read as a whole number (leading blanks and a
  // sign allowed, nothing after the digits).
  bool CommandIsNumber(std::int16_t& value) const;
};

// Opens the menu file of the program folder read-only and keeps it open
// (start-up does this once); a read before that opens it on first use.
bool OpenMenuTextFile();
void CloseMenuTextFile();

// Line index (0-based) of the whole file.
MenuLine ReadMenuLine(std::int64_t index);
// Line i (0 to 25) of block n; a negative block gives a blank line.
MenuLine ReadMenuBlockLine(int block, int i);

// Columns 1 to 19 of the first line whose number columns read as command,
// searched from the first line to the end of the file; empty when none.
void MenuTextForCommand(std::int16_t command, std::string& text);

// The journal's lookup: columns 1 to 19 without trailing blanks of the first
// line that carries number; the search also ends at a line whose number
// columns are not a whole number and at a line shorter than 42 bytes, with
// an empty text.
std::string MenuJournalText(std::int16_t number);

// Upper case of a key letter: a-z and the DOS code page letters ä, ö, ü.
std::uint8_t MenuUpperCase(std::uint8_t c);

}  // namespace pelo
