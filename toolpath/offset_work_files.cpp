#include "toolpath/offset_work_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/error_state.h"

namespace pelo {

bool OffsetFileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

void OffsetDeleteFile(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

std::int64_t OffsetFileRecords(const std::string& name, std::size_t recordSize) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  if (ec) return 0;
  return static_cast<std::int64_t>(size / recordSize);
}

bool OffsetReadFile(const std::string& name, std::size_t recordSize,
                    std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) {
    OperationState = 1001;
    return false;
  }
  std::uint8_t block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0)
    bytes.insert(bytes.end(), block, block + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    OperationState = 1011;
    bytes.clear();
    return false;
  }
  bytes.resize(bytes.size() / recordSize * recordSize);
  return true;
}

bool OffsetWriteFile(const std::string& name, const void* data, std::size_t bytes, bool append) {
  std::FILE* f = std::fopen(name.c_str(), append ? "ab" : "wb");
  if (f == nullptr) {
    OperationState = append ? 1001 : 1008;
    return false;
  }
  const bool ok = bytes == 0 || std::fwrite(data, 1, bytes, f) == bytes;
  if (std::fclose(f) != 0 || !ok) {
    OperationState = 1011;
    return false;
  }
  return true;
}

bool OffsetCopyFile(const std::string& source, const std::string& target, bool append) {
  std::vector<std::uint8_t> bytes;
  if (!OffsetReadFile(source, 1, bytes)) return false;
  return OffsetWriteFile(target, bytes.data(), bytes.size(), append);
}

}  // namespace pelo
