/*
 * Runs the DXF, ASCII and LG1 export commands from the question for a target file to the call of
 * the writer. Each command gets its target through ChooseExportFile, which needs
 * ExportFileChooserSlot to be filled, and stops without writing when the name comes back empty.
 * The DXF and LG1 options come from the settings image, may pass through a form and are stored
 * back before the writer runs.
 */
#include "formats/export_commands.h"

#include <algorithm>

#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "formats/export_state.h"
#include "formats/import_export_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "vector/export_menu_settings.h"
#include "vector/lg1_file.h"
#include "vector/lg1_options.h"
#include "vector/lg1_state.h"

namespace pelo {

std::string ChooseExportFile(const std::string& extension) {
  if (!ExportFileChooserSlot) return {};
  auto folder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  std::string name;
  ExportFileChooserSlot(folder.Path.str(), extension, name);
  if (name.empty()) return {};
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) {
    // The folder keeps its closing slash: C:\Out\part.dxf stores C:\Out\. It is stored at once, so
    // it stays changed even if an options form is cancelled afterwards.
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(kParExportFolderSection, folder);
  }
  return name;
}

void DxfChooseExportFile(std::string& fileName) {
  fileName = ChooseExportFile(".DXF");
}

void DxfExportOptions(int& decimals, int& style, int& result) {
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  // Stored values are brought into range before the form sees them: 0 decimals become 3, 12 become
  // 8, and an unknown element style becomes lines and arcs.
  decimals = std::clamp<int>(s.DxfExportDecimals, 3, 8);
  style = s.DxfExportElements == kDxfPolylines ? kDxfPolylines : kDxfLinesArcs;
  result = 0;
  // Without a form the stored options are used as they are, and result stays 0 so that the export
  // goes on.
  if (!DxfExportOptionsSlot) return;
  if (!DxfExportOptionsSlot(decimals, style)) {
    result = 3;
    return;
  }
  // The form's answer is limited again, which also keeps it within the byte it is stored in.
  decimals = std::clamp(decimals, 3, 8);
  style = style == kDxfPolylines ? kDxfPolylines : kDxfLinesArcs;
  s.DxfExportDecimals = static_cast<std::uint8_t>(decimals);
  s.DxfExportElements = static_cast<std::uint8_t>(style);
  ParPutRecord(kParExportMenuSection, s);
}

void ExportDxf(const std::string& pathFile) {
  std::string target;
  DxfChooseExportFile(target);
  if (target.empty()) return;
  int decimals = 3, styleValue = kDxfLinesArcs, result = 0;
  DxfExportOptions(decimals, styleValue, result);
  if (result == 3) return;
  const auto style = static_cast<DxfElementStyle>(styleValue);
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

void ExportLg1(const std::string& pathFile) {
  if (DatRecordCount(pathFile) < 2) return;
  const std::string target = ChooseExportFile(".LG1");
  if (target.empty()) return;
  auto options = ParGetRecord<ParLg1Options>(kParLg1OptionsSection);
  // The stored flag and distance serve every export; the ask option only
  // decides whether the user sees them first.
  if (options.Byte5 == 1) {
    std::uint8_t withMoves = options.Byte0 != 0 ? 1 : 0;
    float distance = options.Real1;
    // A cancel, or a missing form, ends the export before the options are stored. The form works
    // on copies, so the record is still unchanged here.
    if (!Lg1FormSlots.askExportOptions || !Lg1FormSlots.askExportOptions(withMoves, distance))
      return;
    options.Byte0 = withMoves;
    options.Real1 = distance;
    ParPutRecord(kParLg1OptionsSection, options);
  }
  ExportLg1File(pathFile, target, true, options.Byte0 != 0, options.Real1);
}

}  // namespace pelo
