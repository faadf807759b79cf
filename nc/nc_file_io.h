#pragma once

#include <cstddef>  // the path record header uses offsetof without it
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// The files of the NC writer: the program file (untyped, record size 1), the
// path file it reads in blocks, and the user's supplement text files. Each
// failure sets the I/O status in ErrorState as the program's file wrappers
// do; callers test counts and results themselves.
struct NcFile {
  std::FILE* handle = nullptr;
};

// Creates or empties a file for writing (status 1008 on failure).
bool NcFileRewrite(NcFile& file, const std::string& name);
// Writes count bytes; the count really written, 0 after an error (status 1011).
std::uint32_t NcFileBlockWrite(NcFile& file, const void* bytes, std::uint32_t count);
// Opens a file for reading.
bool NcFileReset(NcFile& file, const std::string& name);
// Reads up to count path records; the number read.
std::uint32_t NcFileReadRecords(NcFile& file, PathRecord* records, std::uint32_t count);
// Reads one text line of at most maxLength characters (the rest of a longer
// line is skipped); false at the end of the file.
bool NcFileReadLine(NcFile& file, std::string& line, std::size_t maxLength);
void NcFileClose(NcFile& file);

bool NcFileExists(const std::string& name);
// Creates the file, or truncates an existing one to length 0.
void NcCreateEmptyFile(const std::string& name);

}  // namespace pelo
