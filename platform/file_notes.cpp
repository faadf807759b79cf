/*
 * Turns the fixed note record into text and back, and reads one straight out of a file; a damaged
 * or short record yields empty text rather than an error.
 */
#include "platform/file_notes.h"

#include <cstring>

#include "platform/disk_helpers.h"
#include "platform/file_io.h"

namespace pelo {

std::string FileNoteText(const FileNote& note) {
  std::string text;
  for (int i = 0; i < kFileNoteLines; ++i) {
    if (note.lines[i].len > kFileNoteLineLength) return {};
    if (i > 0) text += "\r\n";
    text += note.lines[i].str();
  }
  return text;
}

void FileNoteSetLines(FileNote& note, const std::vector<std::string>& lines) {
  std::memset(&note, 0, sizeof note);
  for (int i = 0; i < kFileNoteLines && i < static_cast<int>(lines.size()); ++i)
    note.lines[i].set(lines[static_cast<std::size_t>(i)]);
}

void ReadFileNote(const std::string& fileName, const std::string& extension, std::string& text) {
  text.clear();
  if (extension != ".sld" && extension != ".akv" && extension != ".wzb") return;
  if (!FileExistsPlain(fileName)) return;

  FileRec f;
  SysAssign(f, fileName);
  const int savedMode = FileMode;
  // SysReset takes its open mode from this global, so it is 0 (read-only) for this one call and
  // restored before the outcome is looked at.
  FileMode = 0;
  SysReset(f, 1);
  FileMode = savedMode;
  if (!f.isOpen()) {
    IOResult();
    return;
  }
  if (extension == ".sld") SysSeek(f, kSldNoteOffset);
  FileNote note{};
  std::int64_t got = 0;
  SysBlockRead(f, &note, sizeof note, got);
  SysClose(f);
  // Takes the pending result, so that a failed read does not surface in a later check.
  IOResult();
  if (got == static_cast<std::int64_t>(sizeof note)) text = FileNoteText(note);
}

}  // namespace pelo
