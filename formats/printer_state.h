#pragma once
// The printer choice of the run and the slot of the print set-up form.
#include <memory>
#include <string>
#include <vector>

#include "formats/printer_device.h"
#include "host/printer.h"

namespace pelo {

// The queue the user chose last (or the default one, taken on the first
// print); empty at program start. It lives to the end of the run and is
// never stored in the settings.
struct KeptPrinterChoice {
  bool known = false;
  std::string name;
};
inline KeptPrinterChoice PrinterChoice{};

// The print set-up form: lists the queues with the default marked, `chosen`
// preselected; true with the confirmed queue in chosen, false when
// cancelled. Filled by the formats' dialogs at start-up; while it is empty
// every dialog counts as cancelled.
using PrinterSetupForm = bool (*)(const std::vector<HostPrinterDestination>& queues,
                                  std::string& chosen);
inline PrinterSetupForm PrinterSetupFormSlot = nullptr;

// The open one-page document, if any.
inline std::unique_ptr<PrinterPageDocument> OpenPrinterDocument;

}  // namespace pelo
