#pragma once
// The relief filter menu: the height filters on the working relief, the
// two filters built on the tool-centre surface (growing under a rolling
// ball and the correction filter that closes the relief with a cutter), and
// help. Every filter reads the backup RELAR0.BAK and writes a new
// RELAR0.TMR.
#include <cstdint>
#include <string>

#include "dialogs/input_form.h"
#include "dialogs/selection_list.h"
#include "relief/relief_filter_slots.h"

namespace pelo {

// Command 1741 and the filter step of the relief workflow.
void ReliefFilterMenu();
// The menu's list at the mouse position; texts holds its side lines.
void BuildReliefFilterList(SelectionList& list, SelectionSideTexts& texts);
// Entry 8: the correction dialog, the run, and the working relief restored
// from its backup when the run failed.
void ReliefCorrectionFilter();
// The correction dialog; the values change only when the user confirmed.
bool ReliefCorrectionDialog(float& radius, std::int16_t& sweepType, std::uint8_t& shape);
// The form lines of the dialog, and the values taken back from them.
void ReliefCorrectionFormItems(float radius, std::int16_t sweepType, std::uint8_t shape,
                               InputFormItems& items);
void ReliefCorrectionTakeForm(const InputFormItems& items, float& radius, std::int16_t& sweepType,
                              std::uint8_t& shape);

// The ball filter through the backup, and the redraw when asked.
void ReliefBallFilterStep(bool redraw, float parameter);
// The number of changed heights in the message line, for half a second.
void ShowChangedHeightCount(std::int32_t count);

// The filter parameter of the ball filter and the ball radius of growing
// for a percentage v of the stepper.
float ReliefBallFilterParameter(float percent, float xStep);
float ReliefGrowRadius(float percent, float xStep);

// Spike thresholds the menu accepts, in mm.
inline constexpr float kSpikeThresholdMin = 0.01f, kSpikeThresholdMax = 10.0f;

}  // namespace pelo
