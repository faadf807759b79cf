#include "formats/h2r_export.h"
#include "formats/export_state.h"

#include "formats/export_commands.h"
#include "platform/path_file_ops.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "vector/drawing_view.h"
#include "vector/lg1_file.h"

namespace pelo {

void ExportH2r(const std::string& pathFile) {
  if (!ExportFileChooserSlot) return;
  auto folder = ParGetRecord<ParPathSection>(kParDrawingFolderSection);
  std::string target;
  ExportFileChooserSlot(folder.Path.str(), ".H2R", target);
  if (target.empty()) return;
  const std::size_t slash = target.find_last_of("\\/");
  folder.Path.set(slash == std::string::npos ? std::string() : target.substr(0, slash + 1));
  ParPutRecord(kParDrawingFolderSection, folder);
  // On yes the pen records go from the path file itself, so that a later
  // export from the same menu does not see them either.
  CompactVectorFile(pathFile);
  // The extensions choose the kinds: 13-byte records in, 9-byte records
  // (z dropped) out, the target replaced.
  PathFileCopy(pathFile, target, kCopyCreate, CurrentLayerColor());
}

}  // namespace pelo
