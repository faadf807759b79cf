/*
 * Runs the drill imports and the CADD macro import and export, each after asking for its file.
 * ChooseImportFile is shared by the imports and remembers the folder of the last choice in the
 * settings. The CADD commands report failures by message number, while the drill imports leave the
 * outcome to their readers.
 */
#include "formats/ui/drill_cadd_commands.h"

#include "formats/cadd_mcr.h"
#include "formats/drill_import.h"
#include "formats/export_commands.h"
#include "formats/ui/import_file_state.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"

namespace pelo {

std::string ChooseImportFile(const std::string& extension) {
  auto folder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  std::string name;
  ImportSelectFileName(folder.Path.str(), extension, 0, 0, name);
  // A cancelled choice returns before the folder is stored, so the remembered one stays.
  if (name.empty()) return {};
  const std::size_t slash = name.find_last_of("\\/");
  // The folder keeps its closing separator: "/jobs/a.NCD" has its last slash at 5 and stores
  // "/jobs/". A name without a separator leaves the stored folder alone.
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(kParImportFolderSection, folder);
  }
  return name;
}

void ImportExcellonDrill(const std::string& targetFile) {
  const std::string source = ChooseImportFile(".NCD");
  if (!source.empty()) ReadExcellonDrill(source, targetFile);
}

void ImportNcDrill(const std::string&) {
  const std::string source = ChooseImportFile(".NCD");
  if (!source.empty()) ReadNcDrill(source);
}

void ImportCaddMcr(const std::string& targetFile) {
  const std::string source = ChooseImportFile(".MCR");
  if (source.empty()) return;
  switch (ReadCaddMcr(source, targetFile)) {
    case CaddReadEnd::kBadNumber:
      ShowErrorNo(58);
      break;
    case CaddReadEnd::kShortWrite:
      ShowErrorNo(8);
      break;
    case CaddReadEnd::kComplete:
      break;
  }
}

void ExportCaddMcr(const std::string& sourceFile) {
  if (DatRecordCount(sourceFile) < 2) return;
  const std::string target = ChooseExportFile(".MCR");
  if (target.empty()) return;
  if (!WriteCaddMcr(target, sourceFile)) ShowErrorNo(8);
}

}  // namespace pelo
