#pragma once

// Whole-file reading and writing of the offset engine's work files by bare
// name in the current folder. Failures set OperationState the way the quiet
// file wrappers do (1001 open, 1008 create, 1011 transfer).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pelo {

bool OffsetFileExists(const std::string& name);
void OffsetDeleteFile(const std::string& name);
// Reads the whole file as records of recordSize bytes; a trailing partial
// record is ignored. False when the file cannot be opened.
bool OffsetReadFile(const std::string& name, std::size_t recordSize,
                    std::vector<std::uint8_t>& bytes);
bool OffsetWriteFile(const std::string& name, const void* data, std::size_t bytes, bool append);
// Copies a file byte for byte; with append the data goes to the end of the target.
bool OffsetCopyFile(const std::string& source, const std::string& target, bool append);
std::int64_t OffsetFileRecords(const std::string& name, std::size_t recordSize);

template <typename Record>
bool OffsetReadRecords(const std::string& name, std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes;
  records.clear();
  if (!OffsetReadFile(name, sizeof(Record), bytes)) return false;
  records.resize(bytes.size() / sizeof(Record));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
  return true;
}

template <typename Record>
bool OffsetWriteRecords(const std::string& name, const std::vector<Record>& records,
                        bool append = false) {
  return OffsetWriteFile(name, records.data(), records.size() * sizeof(Record), append);
}

}  // namespace pelo
