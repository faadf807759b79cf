/*
 * Wraps C stdio around the one handle of an NcFile. Opening for writing or reading first closes
 * what the handle held, and a failed open leaves it null, which the read and write calls check.
 * Opens and block writes report failures through ErrorState as well; the reads only through their
 * result.
 */
#include "nc/nc_file_io.h"

#include <filesystem>

#include "platform/error_state.h"

namespace pelo {

bool NcFileRewrite(NcFile& file, const std::string& name) {
  NcFileClose(file);
  file.handle = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
  if (file.handle == nullptr) {
    ErrorState = kIoCreate;
    return false;
  }
  // The writer buffers itself; every block write goes straight to the file.
  std::setvbuf(file.handle, nullptr, _IONBF, 0);
  return true;
}

std::uint32_t NcFileBlockWrite(NcFile& file, const void* bytes, std::uint32_t count) {
  // Tested before the handle, so an empty write to a closed file is no error.
  if (count == 0) return 0;
  if (file.handle == nullptr) {
    ErrorState = kIoBlockReadWrite;
    return 0;
  }
  std::size_t done = std::fwrite(bytes, 1, count, file.handle);
  if (done != count) {
    ErrorState = kIoBlockReadWrite;
    return 0;
  }
  return count;
}

bool NcFileReset(NcFile& file, const std::string& name) {
  NcFileClose(file);
  file.handle = name.empty() ? nullptr : std::fopen(name.c_str(), "rb");
  if (file.handle == nullptr) {
    ErrorState = kIoOpenExisting;
    return false;
  }
  return true;
}

std::uint32_t NcFileReadRecords(NcFile& file, PathRecord* records, std::uint32_t count) {
  if (file.handle == nullptr) return 0;
  // Counts whole records; a cut-off one at the end is not included.
  return static_cast<std::uint32_t>(std::fread(records, sizeof(PathRecord), count, file.handle));
}

bool NcFileReadLine(NcFile& file, std::string& line, std::size_t maxLength) {
  line.clear();
  if (file.handle == nullptr) return false;
  int c = std::fgetc(file.handle);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file.handle)) {
    if (c == '\r') {
      int next = std::fgetc(file.handle);
      if (next != '\n' && next != EOF) std::ungetc(next, file.handle);
      break;
    }
    // Characters past the limit are read and dropped, so the next call starts on the next line: a
    // limit of 3 turns "G01 X5" into "G01".
    if (line.size() < maxLength) line.push_back(static_cast<char>(c));
  }
  return true;
}

void NcFileClose(NcFile& file) {
  if (file.handle != nullptr) std::fclose(file.handle);
  file.handle = nullptr;
}

bool NcFileExists(const std::string& name) {
  // With the error code overload a failed lookup gives false rather than an exception.
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

void NcCreateEmptyFile(const std::string& name) {
  if (std::FILE* f = std::fopen(name.c_str(), "wb")) std::fclose(f);
}

}  // namespace pelo
