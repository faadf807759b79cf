#pragma once

#include <filesystem>
#include <string>

namespace pelo::test {

// A fresh, empty folder that becomes the current folder for the lifetime of
// the object, the way the program folder is the current folder of a run.
// The previous current folder and the program folder name a test may have
// set are restored, and the folder removed, afterwards, so that no test
// leaves its folder to the next one in the same process.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Path with a trailing separator, as the program folder is spelled.
  std::string dir() const { return path_.string() + "/"; }

  // Copies a file of the built program folder (message texts, menus, ...)
  // into this folder; returns false when the build did not produce it.
  bool copyFromProgramDir(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  std::string previousProgramFolder_;
};

// Whole file as bytes, and writing bytes to a file, for fixtures.
std::string readFileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace pelo::test
