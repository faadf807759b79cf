#include "machine/module_init.h"

#include "machine/digitise_settings.h"
#include "machine/kuhlmann_driver.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/vhf_driver.h"
#include "platform/settings_image.h"

namespace pelo {

void InitMachineModule() {
  ParRegisterDefaults(kParDigitiseSection, ParFillDefaults<ParDigitise, DigitiseDefaults>);
  ParRegisterDefaults(kMachineSection, FillMachineSectionDefaults);
  McgRegisterDriver();
  KuhlmannRegisterDriver();
  VhfRegisterDriver();
}

}  // namespace pelo
