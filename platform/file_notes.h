#pragma once
// File notes: four short lines a user attaches to a drawing, a tool library
// or an .AKV file, and the note of the current drawing that the save dialog
// edits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pstring.h"

namespace pelo {

inline constexpr int kFileNoteLines = 4;
inline constexpr int kFileNoteLineLength = 50;

#pragma pack(push, 1)
// Each line is a length byte (0..50) and 50 characters; bytes past a line's
// length mean nothing.
struct FileNote {
  PString<50> lines[kFileNoteLines];
};
#pragma pack(pop)

static_assert(sizeof(FileNote) == 204);
static_assert(offsetof(FileNote, lines[1]) == 51);
static_assert(offsetof(FileNote, lines[2]) == 102);
static_assert(offsetof(FileNote, lines[3]) == 153);

// Where the note lies: the last 204 bytes of the 379-byte drawing header of
// an .SLD file; the first 204 bytes of .WZB and .AKV files.
inline constexpr std::int64_t kSldNoteOffset = 175;

// The note field of the current drawing header. The drawing header lives
// elsewhere later; until then this is the one current note, and the drawing
// writer takes it from here.
extern FileNote CurrentFileNote;

// The four lines joined by CR LF; empty when a length byte is above 50.
std::string FileNoteText(const FileNote& note);
// Clears the whole record and fills it from lines 1 to 4 (missing lines are
// empty), each cut to 50 characters.
void FileNoteSetLines(FileNote& note, const std::vector<std::string>& lines);

// The note of a file as one text, lines separated by CR LF. Only for the
// extensions ".sld", ".akv" and ".wzb" (lower case, with the dot); a missing,
// short or damaged file gives an empty text and no message.
void ReadFileNote(const std::string& fileName, const std::string& extension, std::string& text);

}  // namespace pelo
