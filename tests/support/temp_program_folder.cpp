/*
 * Puts a test in a uniquely named folder under the system's temporary directory, so that bare file
 * names in the test resolve there. The constructor throws if it cannot set the folder up, while
 * copying reports failure by its return value.
 */
#include "tests/support/temp_program_folder.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/program_folder.h"

namespace pelo::test {

TempProgramFolder::TempProgramFolder() : previousProgramFolder_(ProgramFolder) {
  previous_ = std::filesystem::current_path();
  // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
  // afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "pelo-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempProgramFolder::~TempProgramFolder() {
  ProgramFolder = previousProgramFolder_;
  std::error_code ec;
  // The folder is left before it is removed, and the error_code form keeps a vanished previous
  // folder from throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  // A test may have left files read-only; make them removable first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // The recursive walk does not visit its own root, and entries cannot be unlinked from a folder
  // without write permission.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

bool TempProgramFolder::copyFromProgramDir(const std::string& name) const {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  if (!dir) return false;
  std::error_code ec;
  std::filesystem::copy_file(std::filesystem::path(dir) / name, path_ / name,
                             std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

std::string readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string, the same as an empty file.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pelo::test
