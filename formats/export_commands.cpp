#include "formats/export_commands.h"

#include <algorithm>

#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "formats/export_arc_fitting.h"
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
  const std::string source = FitArcsForExport(pathFile, 6.2831855f);
  // The writers leave their I/O failures in ErrorState for the dispatcher.
  WriteDxfFile(source, target, decimals, style, 0);
}

void ExportAsciiPath(const std::string& pathFile) {
  const std::string target = ChooseExportFile(".TXT");
  if (target.empty()) return;
  ExportAsciiPathToFile(pathFile, target);
}

}  // namespace pelo
