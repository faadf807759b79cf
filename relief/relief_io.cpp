#include "relief/relief_io.h"

#include <filesystem>
#include <system_error>

#include "platform/error_state.h"
#include "relief/relief_services.h"

namespace pelo {

ReliefIoFile::~ReliefIoFile() {
  if (file_) std::fclose(file_);
}

void ReliefIoFile::fail(int code, const char* what) {
  if (report_ == kQuiet) {
    OperationState = static_cast<std::uint16_t>(code);
    return;
  }
  ErrorState = code;
  ReliefLogLine(code, std::string("IOFehler ") + what + " " + name_);
}

bool ReliefIoFile::openRead(const std::string& name) {
  name_ = name;
  file_ = std::fopen(name.c_str(), "rb");
  if (!file_) fail(kIoOpenExisting, "Reset");
  return file_ != nullptr;
}

bool ReliefIoFile::openReadWrite(const std::string& name) {
  name_ = name;
  file_ = std::fopen(name.c_str(), "r+b");
  if (!file_) fail(kIoOpenExisting, "Reset");
  return file_ != nullptr;
}

bool ReliefIoFile::create(const std::string& name) {
  name_ = name;
  file_ = std::fopen(name.c_str(), "w+b");
  if (!file_) fail(kIoCreate, "Rewrite");
  return file_ != nullptr;
}

std::size_t ReliefIoFile::read(void* buffer, std::size_t bytes) {
  if (!file_) {
    fail(kIoBlockReadWrite, "BlockRead");
    return 0;
  }
  std::size_t got = std::fread(buffer, 1, bytes, file_);
  if (got < bytes && std::ferror(file_)) {
    std::clearerr(file_);
    fail(kIoBlockReadWrite, "BlockRead");
    return 0;
  }
  return got;
}

bool ReliefIoFile::write(const void* buffer, std::size_t bytes) {
  if (!file_ || std::fwrite(buffer, 1, bytes, file_) != bytes) {
    if (file_) std::clearerr(file_);
    fail(kIoBlockReadWrite, "BlockWrite");
    return false;
  }
  return true;
}

bool ReliefIoFile::seek(std::uint64_t byteOffset) {
  if (!file_ || fseeko(file_, static_cast<off_t>(byteOffset), SEEK_SET) != 0) {
    fail(kIoPosSize, "Seek");
    return false;
  }
  return true;
}

std::uint64_t ReliefIoFile::size() {
  if (!file_) return 0;
  off_t here = ftello(file_);
  if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) {
    fail(kIoPosSize, "FileSize");
    return 0;
  }
  off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

bool ReliefIoFile::close() {
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok) fail(kIoAssignClose, "Close");
  return ok;
}

std::uint64_t ReliefFileSizeByName(const std::string& name) {
  std::error_code ec;
  auto size = std::filesystem::file_size(name, ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}

bool ReliefFileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

bool ReliefRenameReplacing(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

void ReliefDeleteIfExists(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

}  // namespace pelo
