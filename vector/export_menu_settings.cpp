/*
 * Writes the starting values into an export menu settings record; Text25 and CompactAnswer are not
 * set here and keep what the caller had in them.
 */
#include "vector/export_menu_settings.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void ExportMenuDefaults(ParExportMenu& s, const std::string& folder) {
  s.FileTypeText.set("TXT");
  s.SorExportFactor = -1;
  s.Char6 = 'J';
  s.Char7 = 'L';
  s.Real8 = 300.0f;
  s.Real12 = 300.0f;
  s.Real16 = 10.0f;
  s.Real20 = 10.0f;
  s.Byte24 = 1;
  s.DxfExportDecimals = 4;
  s.DxfExportElements = 1;
  s.Byte284 = 1;
  static constexpr std::uint16_t kImports[3] = {3006, 3008, 3026};
  std::copy(std::begin(kImports), std::end(kImports), s.ImportRecentCommands);
  static constexpr std::uint16_t kExports[3] = {3107, 3106, 3193};
  std::copy(std::begin(kExports), std::end(kExports), s.ExportRecentCommands);
  s.ImportCommand = 3006;
  // The folder name is joined as it comes, so it must end with its own separator: "C:/X/" gives
  // "C:/X/PROJECT/".
  s.ProjectFolder.set(folder + "PROJECT/");
  for (std::size_t i = 0; i < sizeof s.Flags555 / sizeof s.Flags555[0]; ++i) s.Flags555[i] = 1;
}

}  // namespace pelo
