#include "platform/program_folder.h"

#include <filesystem>

#include "platform/file_names.h"

namespace pelo {
namespace {

// What the installation puts beside the program; the masks ignore case.
constexpr const char* kOwnFileMasks[] = {
    "PELO.TXT",    "PELO.TX?",    "V4Irad.TXT", "PELO*.PAR",      "REGISTRY.INI",
    "*.HZE",       "HERSHEY.TXT", "ZUORD.ASC",  "Resourc?.DLL",   "QZSBiPrg.DAT",
    "QZSBild.DAT", "VHF.DEV",     "_*.BMP",     "StartWerkz.WZB", "pelo",
};

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

bool IsProgramOwnFile(const std::string& fullName) {
  // "./", "../" and a name relative to the current folder name the same
  // file as the full path. Before the start has set the program folder,
  // the current folder is it.
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(fullName, ec).lexically_normal().string();
  const std::string resolved = ResolveFileName(ec ? fullName : absolute);
  std::string own =
      ProgramFolder.empty() ? std::filesystem::current_path(ec).string() : ProgramFolder;
  if (own.empty()) return false;
  if (own.back() != '/') own += '/';
  const std::string folder = FolderOf(resolved);
  if (!SameNameIgnoringCase(folder, ResolveFileName(own))) return false;
  const std::string name = resolved.substr(folder.size());
  for (const char* mask : kOwnFileMasks)
    if (NameMatchesMask(name, mask)) return true;
  return false;
}

}  // namespace pelo
