#include "formats/ui/foreign_drawing_import.h"

#include "formats/dxf_import.h"
#include "formats/eps_import.h"
#include "formats/hpgl_import.h"
#include "formats/ui/postscript_commands.h"
#include "formats/wmf_import.h"
#include "platform/ascii_text.h"
#include "platform/settings_state.h"
#include "platform/view_cursor.h"

namespace pelo {

bool ReadForeignDrawing(const std::string& fileName, const std::string& layerFile) {
  const std::string ext = UpperExtension(fileName);
  if (ext == ".DXF") {
    DxfImportFile(fileName, true);
  } else if (ext == ".PLT" || ext == ".HPG") {
    ReadHpglFile(layerFile, fileName);
  } else if (ext == ".EPS" || ext == ".AI") {
    ReportPostScriptImport(ReadPostScriptPaths(fileName, layerFile, CurveSegments));
  } else if (ext == ".WMF") {
    HideCursor();
    ReadWmfFile(fileName, layerFile);
  } else {
    return false;
  }
  return true;
}

}  // namespace pelo
