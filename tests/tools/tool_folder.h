#pragma once
// A subcommand's own scratch folder under the temporary directory, made the
// current folder while it lives and removed with what was written into it.
#include <stdlib.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <system_error>

namespace pelo {

class ToolFolder {
 public:
  // prefix names the folder: "<prefix>-XXXXXX".
  explicit ToolFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    // The program folder's event log, which the program makes at its start:
    // without it every logged line is an error box.
    if (std::FILE* log = std::fopen("MENUREC.TXT", "wb")) std::fclose(log);
  }
  ~ToolFolder() {
    std::error_code ec;
    if (path_.empty()) return;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ToolFolder(const ToolFolder&) = delete;
  ToolFolder& operator=(const ToolFolder&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_, previous_;
};

}  // namespace pelo
