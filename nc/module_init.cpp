/*
 * Hooks the NC defaults into the settings store by section, so that layer needs no NC headers.
 */
#include "nc/module_init.h"

#include "nc/nc_output_settings.h"
#include "nc/plotter_output.h"
#include "platform/settings_image.h"

namespace pelo {

void InitNcModule() {
  ParRegisterDefaults(kParPlotterSection, ParFillDefaults<ParPlotter, PlotterDefaults>);
  ParRegisterDefaults(kNcOutputSection, FillNcOutputDefaults);
}

}  // namespace pelo
