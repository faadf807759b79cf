#include "nc/nc_settings_form.h"

#include "nc/nc_settings_access.h"

namespace pelo {

// Thin form: the stored choice is taken as confirmed.
void EditNcOutputSettings(std::int16_t& result) {
  ParNcOutput rec;
  NcSettingsGet(rec);
  result = rec.Dialect;
}

}  // namespace pelo
