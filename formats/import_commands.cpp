/*
 * Turns a file choice in the dialog into drawing records. ImportAsciiPath gets the name from
 * ChooseImportFile, passes the text through two scratch files into the target, and then refreshes
 * the layer counts and the view so that both show the new records.
 */
#include "formats/import_commands.h"

#include "formats/ascii_path.h"
#include "platform/disk_helpers.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/path_file_ops.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"
#include "vector/element_copy.h"

namespace pelo {

std::string ChooseImportFile(const std::string& extension, int fileType) {
  if (!ImportFileChooserSlot) return {};
  auto folder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  std::string name;
  ImportFileChooserSlot(folder.Path.str(), extension, fileType, name);
  if (name.empty()) return {};
  // The folder is stored back after a real choice, so a cancelled dialog leaves the remembered
  // folder as it was.
  std::string chosen;
  ExtractDir(name, chosen);
  folder.Path.set(chosen);
  ParPutRecord(kParImportFolderSection, folder);
  return name;
}

void ImportAsciiPath(const std::string& target) {
  const std::string name = ChooseImportFile(".TXT");
  if (name.empty()) return;
  HideCursor();
  if (!ReadAsciiPathFile(name, "VekAR2.TMP")) ShowErrorNo(28);
  CopyElementFileTransformed("VekAR2.TMP", "VekAR3.TMP", CurrentLayerColor(), 0);
  PathFileCopy("VekAR3.TMP", target, kCopyDropHeaders, 0);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
}

}  // namespace pelo
