#include "formats/export_commands.h"

#include <algorithm>

#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "formats/export_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "vector/export_menu_settings.h"

namespace pelo {

std::string ChooseExportFile(const std::string& extension) {
  if (!ExportFileChooserSlot) return {};
  auto folder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  std::string name;
  ExportFileChooserSlot(folder.Path.str(), extension, name);
  if (name.empty()) return {};
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(kParExportFolderSection, folder);
  }
  return name;
}

void ExportDxf(const std::string& pathFile) {
  const std::string target = ChooseExportFile(".DXF");
  if (target.empty()) return;
  const auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  const int decimals = std::clamp<int>(s.DxfExportDecimals, 3, 8);
  const DxfElementStyle style =
      s.DxfExportElements == kDxfPolylines ? kDxfPolylines : kDxfLinesArcs;
  // The writer fits the arcs itself and leaves its I/O failures in
  // ErrorState for the dispatcher. The layers start at the current layer's
  // pen.
  WriteDxfFile(pathFile, target, decimals, style, CurrentLayer);
}

void ExportAsciiPath(const std::string& pathFile) {
  // A file of fewer than two records is not exported, without asking.
  if (DatRecordCount(pathFile) < 2) return;
  const std::string target = ChooseExportFile(".TXT");
  if (target.empty()) return;
  ExportAsciiPathToFile(pathFile, target);
}

}  // namespace pelo
