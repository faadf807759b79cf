#include "formats/pending_services.h"

#include <cstdint>
#include <vector>

#include "platform/settings_image.h"

namespace pelo {

void FreeImportBuffer() {}

bool SettingsRecord5FlagIs(int value) {
  std::vector<std::uint8_t> s5(2859);
  ParGet(5, s5.data(), static_cast<std::uint16_t>(s5.size()));
  return s5[2721] == value;
}

bool ExportCurrentPaths() {
  return false;
}

}  // namespace pelo
