#pragma once
// Menu text files for tests: lines built column by column, written into the
// current (temporary) program folder.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/menu_text.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

// One 42-byte menu line: caption padded to 35, key letter, number columns
// (four characters, given as text so that a test can write blanks or
// garbage), CR LF.
inline std::string MenuFileLine(const std::string& caption, char key, const std::string& number) {
  std::string line = caption.substr(0, 35);
  line.resize(35, ' ');
  line += key;
  std::string columns = number.substr(0, 4);
  line += std::string(4 - columns.size(), ' ') + columns;
  return line + "\r\n";
}

inline std::string MenuFileLine(const std::string& caption, char key, int number) {
  return MenuFileLine(caption, key, std::to_string(number));
}

// Blocks of lines, each padded with empty numbered lines to 26.
inline std::string MenuFileBlocks(const std::vector<std::vector<std::string>>& blocks) {
  std::string file;
  for (const auto& block : blocks) {
    for (const auto& line : block) file += line;
    for (std::size_t i = block.size(); i < 26; ++i) file += MenuFileLine("", ' ', 0);
  }
  return file;
}

// Writes the menu file into the current folder and reopens it.
inline void WriteMenuFile(const TempProgramFolder& folder, const std::string& bytes) {
  writeFileBytes(folder.path() / kMenuTextFileName, bytes);
  CloseMenuTextFile();
  OpenMenuTextFile();
}

}  // namespace pelo::test
