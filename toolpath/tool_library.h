#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_notes.h"

namespace pelo {

// A tool library file (.WZB): a file note of four lines, then the 200 tool
// records of the tool table byte for byte. No header, no magic number.
constexpr std::size_t kWzbNoteBytes = 204;
constexpr std::size_t kWzbFileBytes = 28204;
constexpr int kParToolLibraryFolderSection = 61;  // folder of the last library
constexpr const char* kStartToolLibraryName = "StartWerkz.WZB";

static_assert(sizeof(FileNote) == kWzbNoteBytes);

// Creates the file (replacing any of that name) with the note and the tool
// table of the settings image.
void WriteToolLibraryFile(const std::string& name, const FileNote& note);

// Replaces the tool table with the records of a library file. The note is
// read and dropped. A file that is shorter than a whole library replaces
// only the records it holds whole; the other entries keep their values. All
// 200 entries are brought to the current record version.
void ReadToolLibraryFile(const std::string& name);

// Fills a tool table whose tools 0..49 still hold their defaults from the
// start library in the program folder, from entry 0 up to the first entry
// the user has defined.
void LoadStartToolLibrary();

}  // namespace pelo
