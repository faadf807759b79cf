#pragma once
// The serial line of a plotter or laser job, opened with the plotter
// settings.
#include "nc/plotter_output.h"

namespace pelo {

// Opens the port of `s` and waits for the device to report ready; false
// when it never does (the port stays open for the job to close).
bool OpenPlotterSerialLine(const ParPlotter& s);

}  // namespace pelo
