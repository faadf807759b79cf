/*
 * Hooks the machine code into the rest of the program: two settings sections get the functions
 * that fill their defaults, then the driver modules register themselves. A new driver needs its
 * register call added to this list.
 */
#include "machine/module_init.h"

#include "machine/digitise_settings.h"
#include "machine/din_file_driver.h"
#include "machine/kuhlmann_driver.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mimaki_driver.h"
#include "machine/pcnc_driver.h"
#include "machine/plotter_driver.h"
#include "machine/vhf_driver.h"
#include "platform/settings_image.h"

namespace pelo {

void InitMachineModule() {
  ParRegisterDefaults(kParDigitiseSection, ParFillDefaults<ParDigitise, DigitiseDefaults>);
  ParRegisterDefaults(kMachineSection, FillMachineSectionDefaults);
  McgRegisterDriver();
  KuhlmannRegisterDriver();
  VhfRegisterDriver();
  IsoRegisterDriver();
  PcNcRegisterDriver();
  IselCpmRegisterDriver();
  MimakiRegisterDriver();
  PlotterRegisterDrivers();
}

}  // namespace pelo
