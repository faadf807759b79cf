#include "machine/module_init.h"

#include "machine/digitising_settings.h"
#include "machine/machine_record.h"
#include "platform/settings_image.h"

namespace pelo {

void InitMachineModule() {
  ParRegisterDefaults(kParDigitisingSection, ParFillDefaults<ParDigitising, DigitisingDefaults>);
  ParRegisterDefaults(kMachineSection, FillMachineSectionDefaults);
}

}  // namespace pelo
