/*
 * Looks up numbered messages in a file of fixed-length lines and provides the string helpers for
 * fitting, padding and joining such texts. A lookup turns the number into a byte offset, and
 * ReadMessageBytes opens the file if necessary, reads the characters and falls back to blanks. The
 * file stays open between lookups until CloseMessageTextFile.
 */
#include "platform/message_texts.h"

#include <algorithm>
#include <cstring>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/program_folder.h"

namespace pelo {

namespace {

FileRec MessageFile;

// Positions the message file at byte offset and reads count characters;
// missing characters are blanks.
std::string ReadMessageBytes(std::int64_t offset, int count) {
  if (!MessageFile.isOpen()) OpenMessageTextFile();
  std::string text(static_cast<std::size_t>(count), ' ');
  // A number before the start or beyond the end of the file is a read
  // error of the lookup, reported by the block read.
  if (offset < 0)
    IoResultPending = 131;
  else if (MessageFile.isOpen() && offset + count > SysFileSize(MessageFile))
    IoResultPending = 100;
  else
    SysSeek(MessageFile, offset);
  std::int32_t got = 0;
  FileBlockReadL(MessageFile, text.data(), count, got);
  // A partial read is discarded as a whole, so callers get either the full text or only blanks.
  if (got < count) std::fill(text.begin(), text.end(), ' ');
  return text;
}

}  // namespace

bool OpenMessageTextFile() {
  // Opened without the logging wrappers: a missing file shows up as a failed
  // read at the first lookup.
  int pending = IoResultPending;
  SysAssign(MessageFile, ProgramFolder + kMessageTextFileName);
  int savedMode = FileMode;
  FileMode = 0;
  SysReset(MessageFile, 1);
  FileMode = savedMode;
  // Puts back the earlier pending result, so a failed open leaves no error of its own behind.
  IoResultPending = pending;
  return MessageFile.isOpen();
}

void CloseMessageTextFile() {
  if (MessageFile.isOpen()) SysClose(MessageFile);
  MessageFile.bound = false;
}

void GetMessageText(int n, int length, std::string& text) {
  int count = std::min(std::abs(length), 255);
  // Message 3 starts at byte 126. The signed cast turns 65535 into -1 and the offset into -42,
  // which is a failed read, whereas GetMessageTextRaw would look at byte 2752470.
  text = ReadMessageBytes(
      static_cast<std::int64_t>(static_cast<std::int16_t>(n)) * kMessageLineSize, count);
  if (length < 0) text = TrimRight(text);
}

std::string GetMessageText(int n, int length) {
  std::string text;
  GetMessageText(n, length, text);
  return text;
}

void GetMessageTextRaw(int n, std::string& text) {
  text = ReadMessageBytes(
      static_cast<std::int64_t>(static_cast<std::uint16_t>(n)) * kMessageLineSize, 39);
}

std::string SpaceString(int n) {
  return std::string(static_cast<std::uint8_t>(n), ' ');
}

void TrimRightTo(std::string& text, int p) {
  // Everything from p on is dropped as well: "ab   cd" with p = 6 starts at length 5, steps back
  // over three blanks and leaves "ab".
  int i = std::min<int>(p - 1, static_cast<int>(text.size()));
  while (i > 0 && text[static_cast<std::size_t>(i) - 1] == ' ') --i;
  text.resize(static_cast<std::size_t>(std::max(i, 0)));
}

std::string PadRight(std::string_view text, int width) {
  std::string s(text);
  if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string PadLeft(std::string_view text, int width) {
  std::string s(text);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

void FitToPixelWidth(std::string& text, int width, std::string& result) {
  while (!text.empty() && TextWidthStd(text) > width) text.pop_back();
  result = text;
}

std::vector<std::string> WrapToPixelWidth(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // Skipping blanks here means a run of them between words shrinks to the single blank added
    // when the words are joined.
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    // The test for an empty line keeps a first word that is too wide from putting out an empty
    // line before it.
    if (!line.empty() && TextWidthStd(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string DamagedFileMessage(std::string_view kind, std::string_view reason) {
  std::string text = "Die ";
  text.append(kind);
  // The literal is split after the escape because the following d is a hexadecimal digit and would
  // otherwise be read as part of it.
  text +=
      " ist besch\xE4"
      "digt (";
  text.append(reason);
  text += "). Es wurde nichts gelesen.";
  return text;
}

void UpperCaseDE(std::string& text) {
  for (char& ch : text) {
    // As a signed char the umlauts would be negative and never equal 228, 246 or 252.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
      c = static_cast<unsigned char>(c - 32);
    else if (c == 228)
      c = 196;
    else if (c == 246)
      c = 214;
    else if (c == 252)
      c = 220;
    ch = static_cast<char>(c);
  }
}

void TextBufAppend(char* buffer, std::uint16_t& used, std::string_view text) {
  // One byte stays reserved for the terminator: with used at 1020 there is room for 3 characters,
  // and the rest of the text is dropped.
  int room = kTextBufSize - 1 - static_cast<int>(used);
  int n = std::min(static_cast<int>(text.size()), room);
  if (n <= 0) return;
  std::memcpy(buffer + used, text.data(), static_cast<std::size_t>(n));
  used = static_cast<std::uint16_t>(used + n);
  buffer[used] = '\0';
}

}  // namespace pelo
