#pragma once
// The printer routines in use for the run.
#include "host/printer.h"

namespace pelo {

inline HostPrinterBackend PrinterBackend{};

}  // namespace pelo
