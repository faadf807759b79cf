#include "vector/export_menu_settings.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void ExportMenuDefaults(ParExportMenu& s, const std::string& folder) {
  s.DefaultExtension.set("TXT");
  s.Word4 = -1;
  s.Char6 = 'J';
  s.Char7 = 'L';
  s.Real8 = 300.0f;
  s.Real12 = 300.0f;
  s.Real16 = 10.0f;
  s.Real20 = 10.0f;
  s.Byte24 = 1;
  s.Byte281 = 4;
  s.Byte282 = 1;
  s.Byte284 = 1;
  static constexpr std::int16_t kRecent[7] = {3006, 3008, 3026, 3107, 3106, 3193, 3006};
  std::copy(std::begin(kRecent), std::end(kRecent), s.RecentExports);
  s.ProjectFolder.set(folder + "PROJECT/");
  std::fill(std::begin(s.Flags555), std::end(s.Flags555), 1);
}

}  // namespace pelo
