#include "formats/ui/engraving_text_commands.h"

#include "formats/export_commands.h"
#include "formats/nill_ritz_log.h"
#include "formats/ui/drill_cadd_commands.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"

namespace pelo {

void ImportNillRitzLog(const std::string&) {
  const std::string source = ChooseImportFile(".LOG");
  if (source.empty()) return;
  std::string layerFile;
  CurrentLayerFileName(layerFile);
  if (!ReadNillRitzLog(source, layerFile)) ShowErrorNo(8);
}

void ExportNillRitzLog(const std::string& sourceFile) {
  const std::string target = ChooseExportFile(".LOG");
  if (target.empty()) return;
  if (!WriteNillRitzLog(target, sourceFile)) ShowErrorNo(8);
}

}  // namespace pelo
