/*
 * Asks for a target name and writes the working relief there. The save format first decides
 * whether the dialog opens and which file types it offers. The chosen folder is stored before
 * anything is written, so it is kept even when the write fails.
 */
#include "relief/ui/relief_save_as.h"

#include <string>

#include "dialogs/file_dialog.h"
#include "platform/disk_helpers.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "relief/packed_relief.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_work_files.h"

namespace pelo {

namespace {

// File types of the save dialog: .HRL alone, or .HRP and .HRL.
constexpr std::int16_t kFileTypeHrl = 6, kFileTypeHrpHrl = 13;

}  // namespace

std::uint8_t ReliefSaveFormat() {
  return LoadReliefDisplaySettings().saveFormat;
}

bool ReliefSaveAsDialog() {
  ParPathSection folder = ParGetRecord<ParPathSection>(kParReliefFolderSection);
  const std::uint8_t format = ReliefSaveFormat();
  if (format > 1) return false;
  std::string name;
  SelectFileName(folder.Path.str(), "", format == 0 ? kFileTypeHrl : kFileTypeHrpHrl, 1, name);
  if (name.empty()) return false;
  std::string chosenFolder;
  SplitPath(name, 'D', chosenFolder);
  folder.Path.set(chosenFolder);
  ParPutRecord(kParReliefFolderSection, folder);
  std::string extension;
  SplitPath(name, 'E', extension);
  // The extension of the chosen name picks the writer, not the save format: "a.HRP" is lowered to
  // ".hrp" and packed, while other extensions get the byte copy.
  if (LowerCaseAscii(extension) == ".hrp") return WritePackedRelief(kWorkReliefName, name);
  // CopyFileBlocks answers true when the copy failed.
  return !CopyFileBlocks(kWorkReliefName, name);
}

}  // namespace pelo
