#include "nc/module_init.h"

#include "nc/nc_output_settings.h"

#if __has_include("platform/settings_image.h")
#include "platform/settings_image.h"
#define PELO_NC_HAS_SETTINGS_IMAGE 1
#endif

namespace pelo {

void InitNcModule() {
#ifdef PELO_NC_HAS_SETTINGS_IMAGE
  ParRegisterDefaults(kNcOutputSection, FillNcOutputDefaults);
#endif
}

}  // namespace pelo
