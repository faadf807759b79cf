#include "formats/import_commands.h"

#include "platform/disk_helpers.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"

namespace pelo {

std::string ChooseImportFile(const std::string& extension) {
  if (!ImportFileChooserSlot) return {};
  auto folder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  std::string name;
  ImportFileChooserSlot(folder.Path.str(), extension, name);
  if (name.empty()) return {};
  std::string chosen;
  ExtractDir(name, chosen);
  folder.Path.set(chosen);
  ParPutRecord(kParImportFolderSection, folder);
  return name;
}

}  // namespace pelo
