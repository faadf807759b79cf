#pragma once

#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// The spindle word of the run's controller (its row's SpindleWord) for
// SpindleInEffect (clamped here).
void NcFormatSpindle(NcWriterState& st, std::string& text);
// The feed word of the run's controller (its row's FeedWord) for FeedInEffect
// (metres per minute).
void NcFormatFeed(NcWriterState& st, std::string& text);
// A dwell block chosen by the spindle speed.
void NcDwellBySpeed(NcWriterState& st);
// The dwell block of the chosen controller's settings when its time is positive.
void NcDwell(NcWriterState& st);
// The cycle block of the ANDRONIC controller.
void NcCycleG188(NcWriterState& st);

}  // namespace pelo
