#pragma once
// File notes: four short lines a user attaches to a drawing, a tool library
// or an .AKV file, and the note of the current drawing that the save dialog
// edits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/pstring.h"

namespace pelo {

// Where the note lies: the last 204 bytes of the 379-byte drawing header of
// an .SLD file; the first 204 bytes of .WZB and .AKV files.
inline constexpr std::int64_t kSldNoteOffset = 175;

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
