#pragma once

#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// The coolant words of the run's dialect: the "on" words while coolant is
// wanted in the settings, the "off" words otherwise. The isel dialects give
// their word only when it changes the coolant state.
void NcFormatCoolant(NcWriterState& st, std::string& text);
// The coolant words of the Mitsubishi controller with its two extra outputs.
void NcExtraCoolantWords(const NcWriterState& st, bool on, std::string& text);
// The blocks "COOLANT ON" and "COOLANT OFF", each only when the state differs.
void NcCoolantOn(NcWriterState& st);
void NcCoolantOff(NcWriterState& st);
// While a tool's coolant is still due, its words as a block of their own (the
// rapid of dialect 12 goes out after them).
void NcWriteDueCoolant(NcWriterState& st);

}  // namespace pelo
