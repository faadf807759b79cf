/*
 * Gets captions, key letters and command numbers from a file of fixed 42-byte lines, finding a
 * line by its index and not by its line end. Reads go through ReadMenuLine, which opens the shared
 * file record on first use and returns blanks with length 0 when nothing could be read. The two
 * searches walk up from index 0 and rely on that length to stop.
 */
#include "shell/menu_text.h"

#include <algorithm>

#include "platform/file_io.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "shell/startup_state.h"

namespace pelo {
namespace {

// The menu file record that start-up opens and keeps open.
FileRec& MenuFile = MenuTextFileRec;

}  // namespace

std::string MenuLine::Columns(int first, int last) const {
  // Clamping to 40 keeps CR and LF out of the result; a last below first still gives one column.
  first = std::clamp(first, 1, 40);
  last = std::clamp(last, first, 40);
  return std::string(bytes.data() + first - 1, bytes.data() + last);
}

std::string MenuLine::Caption(int width) const {
  std::string text = Columns(1, width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::uint8_t MenuUpperCase(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
  switch (c) {
    case 132:
      return 142;  // ä
    case 148:
      return 153;  // ö
    case 129:
      return 154;  // ü
    default:
      return c;
  }
}

std::uint8_t MenuLine::Hotkey() const {
  return MenuUpperCase(static_cast<std::uint8_t>(KeyLetter()));
}

bool MenuLine::CommandIsNumber(std::int16_t& value) const {
  value = 0;
  // Index 36 is column 37. " -12" gives -12, while "12  " fails at the blank after the digits.
  int i = 36;
  while (i < 40 && bytes[i] == ' ') ++i;
  bool negative = false;
  if (i < 40 && (bytes[i] == '-' || bytes[i] == '+')) negative = bytes[i++] == '-';
  if (i == 40) return false;
  int n = 0;
  for (; i < 40; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return false;
    n = n * 10 + (bytes[i] - '0');
  }
  value = static_cast<std::int16_t>(negative ? -n : n);
  return true;
}

std::int16_t MenuLine::Command() const {
  std::int16_t value = 0;
  // A blank field and a real 0 both come back as 0; CommandIsNumber tells them apart.
  return CommandIsNumber(value) ? value : 0;
}

bool OpenMenuTextFile() {
  // Not through the logging wrappers: the installation check reports a
  // missing menu file, and every read then gives blank lines.
  const int pending = IoResultPending;
  if (MenuFile.isOpen()) SysClose(MenuFile);
  SysAssign(MenuFile, ProgramFolder + kMenuTextFileName);
  // SysReset takes its access mode from the global FileMode, so the old value is put back for
  // later opens.
  const int savedMode = FileMode;
  FileMode = 0;
  SysReset(MenuFile, 1);
  FileMode = savedMode;
  IoResultPending = pending;
  return MenuFile.isOpen();
}

void CloseMenuTextFile() {
  if (MenuFile.isOpen()) SysClose(MenuFile);
  MenuFile.bound = false;
}

MenuLine ReadMenuLine(std::int64_t index) {
  MenuLine line;
  line.bytes.fill(' ');
  if (index < 0) return line;
  if (!MenuFile.isOpen()) OpenMenuTextFile();
  if (!MenuFile.isOpen()) return line;
  const int pending = IoResultPending;
  SysSeek(MenuFile, index * kMenuLineSize);
  std::int64_t got = 0;
  SysBlockRead(MenuFile, line.bytes.data(), kMenuLineSize, got);
  IoResultPending = pending;
  line.length = static_cast<int>(std::clamp<std::int64_t>(got, 0, kMenuLineSize));
  // A short line at the end of the file counts as blanks past what was read.
  std::fill(line.bytes.begin() + line.length, line.bytes.end(), ' ');
  return line;
}

MenuLine ReadMenuBlockLine(int block, int i) {
  if (block < 0) return ReadMenuLine(-1);
  return ReadMenuLine(static_cast<std::int64_t>(block) * kMenuBlockLines + i);
}

void MenuTextForCommand(std::int16_t command, std::string& text) {
  text.clear();
  for (std::int64_t i = 0;; ++i) {
    MenuLine line = ReadMenuLine(i);
    if (line.length == 0) return;
    // Command 0 also matches the first line without a number.
    if (line.Command() == command) {
      text = line.Columns(1, 19);
      return;
    }
    // A short last line is still compared before the search ends.
    if (line.length < kMenuLineSize) return;
  }
}

std::string MenuJournalText(std::int16_t number) {
  for (std::int64_t i = 0;; ++i) {
    MenuLine line = ReadMenuLine(i);
    std::int16_t value = 0;
    if (line.length < kMenuLineSize || !line.CommandIsNumber(value)) return {};
    if (value == number) return line.Caption(19);
  }
}

}  // namespace pelo
