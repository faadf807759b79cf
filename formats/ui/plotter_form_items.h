#pragma once
// The plotter settings as the forms read and store them, and the serial
// line group that the plotter and laser forms both show: port, baud rate,
// parity, stop bits, data bits and handshake.
#include "dialogs/form_lines.h"
#include "nc/plotter_output.h"

namespace pelo {

ParPlotter StoredPlotter();
void StorePlotter(const ParPlotter& p);

// The six serial line lines from items[first] on; the baud rate goes up to
// maxBaud.
void SetPlotterSerialItems(InputFormItems& items, int first, const ParPlotter& p, float maxBaud);
// Takes them back; a parity other than E, N or O keeps the stored one.
void TakePlotterSerialItems(const InputFormItems& items, int first, ParPlotter& p);

}  // namespace pelo
