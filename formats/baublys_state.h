#pragma once
// Program-wide state of the Baublys writers.
#include <cstdint>
#include <string>

namespace pelo {

// The free bytes for a file about to be written; empty: the file system
// that holds it is asked. Tests set it to show a full disk.
inline std::int64_t (*ExportFreeSpaceQuery)(const std::string& fileName) = nullptr;

}  // namespace pelo
