#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pelo {

// Byte-level file access of the relief routines. A quiet file reports its
// failures in OperationState only; a logged one sets ErrorState and writes a
// line to the event log, as the two families of file wrappers do (1001 open,
// 1004 close, 1008 create, 1010 position or size, 1011 read or write).
// A read that reaches the end of the file early is not a failure: the caller
// compares the count it got with the count it asked for.
class ReliefIoFile {
 public:
  enum Report { kQuiet, kLogged };

  explicit ReliefIoFile(Report report) : report_(report) {}
  ~ReliefIoFile();
  ReliefIoFile(const ReliefIoFile&) = delete;
  ReliefIoFile& operator=(const ReliefIoFile&) = delete;

  bool openRead(const std::string& name);
  bool openReadWrite(const std::string& name);
  bool create(const std::string& name);  // new or truncated, read and write
  bool isOpen() const { return file_ != nullptr; }

  // Bytes actually read; a failed transfer reads 0 and sets 1011.
  std::size_t read(void* buffer, std::size_t bytes);
  bool write(const void* buffer, std::size_t bytes);
  bool seek(std::uint64_t byteOffset);
  std::uint64_t size();
  bool close();

 private:
  void fail(int code, const char* what);

  Report report_;
  std::FILE* file_ = nullptr;
  std::string name_;
};

// File size in bytes; 0 when the file is missing.
std::uint64_t ReliefFileSizeByName(const std::string& name);
bool ReliefFileExists(const std::string& name);
// Renames, replacing an existing target; false when it failed.
bool ReliefRenameReplacing(const std::string& from, const std::string& to);
void ReliefDeleteIfExists(const std::string& name);

}  // namespace pelo
