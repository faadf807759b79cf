#include "nc/module_init.h"

#include "nc/nc_output_settings.h"
#include "platform/settings_image.h"

namespace pelo {

void InitNcModule() {
  ParRegisterDefaults(kNcOutputSection, FillNcOutputDefaults);
}

}  // namespace pelo
