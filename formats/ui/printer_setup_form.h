#pragma once
// The print set-up form: the printing system's queues as a list, the
// default one marked; the slot of the printer device layer.
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "host/printer.h"

namespace pelo {

// The list as the form shows it; the number of queues listed.
int BuildPrinterSetupList(const std::vector<HostPrinterDestination>& queues,
                          const std::string& chosen, SelectionList& list);

// Shows queues (the default marked, `chosen` preselected); true with the
// clicked queue in chosen, false on Esc or a click beside the list.
bool RunPrinterSetupForm(const std::vector<HostPrinterDestination>& queues, std::string& chosen);

}  // namespace pelo
