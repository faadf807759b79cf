#pragma once
// What start-up keeps for the run: the folder it started in and the open
// menu text file.
#include <string>

#include "platform/file_io.h"

namespace pelo {

// Both the folder of the program file with a trailing separator; the
// program folder (platform/program_folder.h) holds the same.
inline std::string StartFolder;
// The menu text file, open read-only for the whole run.
inline FileRec MenuTextFileRec;

}  // namespace pelo
