#include "nc/nc_settings_access.h"

#include <cstring>

namespace pelo {

// Until the NC output reads the program's settings image, section 14 is kept
// here, built from its defaults on first use.
namespace {
ParNcOutput& LocalSection() {
  static ParNcOutput rec = [] {
    ParNcOutput r;
    FillNcOutputDefaults(reinterpret_cast<std::uint8_t*>(&r), sizeof r);
    return r;
  }();
  return rec;
}
}  // namespace

void NcSettingsGet(ParNcOutput& rec) {
  std::memcpy(&rec, &LocalSection(), sizeof rec);
}

void NcSettingsPut(const ParNcOutput& rec) {
  std::memcpy(&LocalSection(), &rec, sizeof rec);
}

}  // namespace pelo
