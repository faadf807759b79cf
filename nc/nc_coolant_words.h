#pragma once

#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The coolant words of the run's controller (its row's CoolantWords): the
// "on" words while coolant is wanted in the settings, the "off" words
// otherwise. Some give their words only when they change the coolant state.
void NcFormatCoolant(NcWriterState& st, std::string& text);
// The same words where they are fixed texts of the row and the settings;
// false for the forms that build them or change the state.
bool NcFixedCoolantWords(const NcWriterState& st, std::string_view& words);
// M8 / M9 with the words of the two extra outputs the settings entry turns on.
void NcExtraCoolantWords(const NcWriterState& st, bool on, std::string& text);
// The blocks "COOLANT ON" and "COOLANT OFF", each only when the state differs.
void NcCoolantOn(NcWriterState& st);
void NcCoolantOff(NcWriterState& st);
// While a tool's coolant is still due, its words as a block of their own (the
// rapid of dialect 12 goes out after them).
void NcWriteDueCoolant(NcWriterState& st);

}  // namespace pelo
