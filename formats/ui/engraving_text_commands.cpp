/*
 * Runs the LOG import and export and the Datron macro export, asking for the file before any
 * conversion starts. A reader or writer that returns false leads to message 8, and a cancelled
 * choice ends the command silently.
 */
#include "formats/ui/engraving_text_commands.h"

#include "formats/datron_mcr.h"
#include "formats/export_commands.h"
#include "formats/nill_ritz_log.h"
#include "formats/ui/drill_cadd_commands.h"
#include "formats/ui/plotter_settings_dialogs.h"
#include "nc/plotter_output.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/settings_image.h"

namespace pelo {

void ImportNillRitzLog(const std::string&) {
  const std::string source = ChooseImportFile(".LOG");
  if (source.empty()) return;
  // The records go to the current layer's file, whatever name the dispatcher passes.
  std::string layerFile;
  CurrentLayerFileName(layerFile);
  if (!ReadNillRitzLog(source, layerFile)) ShowErrorNo(8);
}

void ExportNillRitzLog(const std::string& sourceFile) {
  const std::string target = ChooseExportFile(".LOG");
  if (target.empty()) return;
  if (!WriteNillRitzLog(target, sourceFile)) ShowErrorNo(8);
}

void ExportDatronMcr(const std::string& sourceFile) {
  if (DatRecordCount(sourceFile) <= 0) return;
  const std::string target = ChooseExportFile(".MCR");
  if (target.empty()) return;
  if (!MultiCamOptionsForm()) return;
  // Read after the form, so that the answer just given counts. 'J' writes the tool numbers and any
  // other letter leaves them out.
  const bool toolNumbers = ParGetRecord<ParPlotter>(kParPlotterSection).MultiCamOption == 'J';
  if (!WriteDatronMcr(sourceFile, target, toolNumbers)) ShowErrorNo(8);
}

}  // namespace pelo
