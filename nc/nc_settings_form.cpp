#include "nc/nc_settings_form.h"

#include "nc/nc_output_settings.h"
#include "platform/settings_image.h"

namespace pelo {

// Thin form: the stored choice is taken as confirmed.
void EditNcOutputSettings(std::int16_t& result) {
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  result = rec.Dialect;
}

}  // namespace pelo
