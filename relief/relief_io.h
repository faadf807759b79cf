#pragma once

#include <cstdint>
#include <string>

#include "platform/file_io.h"

namespace pelo {

// Byte-level access to a relief file through one of the three families of
// the platform: the quiet wrappers (failures only in OperationState), the
// logging wrappers (ErrorState and a line in the event log), or a file slot
// of 2-byte records (as the logging wrappers, and a failed open is also shown
// in the I/O error box). A read that reaches the end of the file early is no
// failure: the caller compares the count it got with the count it asked for.
class ReliefIoFile {
 public:
  enum Report { kQuiet, kLogged, kSlot };

  explicit ReliefIoFile(Report report) : report_(report) {}
  ~ReliefIoFile();
  ReliefIoFile(const ReliefIoFile&) = delete;
  ReliefIoFile& operator=(const ReliefIoFile&) = delete;

  bool openRead(const std::string& name);
  bool openReadWrite(const std::string& name);
  // A new file, read and write. It replaces a file of the name only when it
  // is closed (or destroyed) with every write done; abandon drops it and
  // keeps the file that was there.
  bool create(const std::string& name);
  bool isOpen() const;

  // Bytes actually read; a failed transfer reads 0 (status 1011).
  std::size_t read(void* buffer, std::size_t bytes);
  bool write(const void* buffer, std::size_t bytes);
  bool seek(std::uint64_t byteOffset);
  std::uint64_t size();
  bool close();
  void abandon();

 private:
  bool open(const std::string& name, bool create, int mode);
  FileRec& file();
  void fail(int code);

  Report report_;
  FileRec own_;
  std::int16_t slot_ = 0;
  std::uint32_t recordSize_ = 1;
};

// File size in bytes; 0 when the file is missing.
std::uint64_t ReliefFileSizeByName(const std::string& name);
bool ReliefFileExists(const std::string& name);
// Renames, replacing an existing target; nothing happens for a missing
// source. False when the rename failed.
bool ReliefRenameReplacing(const std::string& from, const std::string& to);
void ReliefDeleteIfExists(const std::string& name);

}  // namespace pelo
