#include "machine/module_init.h"

#include "machine/machine_record.h"
#include "platform/settings_image.h"

namespace pelo {

void InitMachineModule() {
  ParRegisterDefaults(kMachineSection, FillMachineSectionDefaults);
}

}  // namespace pelo
