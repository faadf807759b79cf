#pragma once
// The dialogs of the relief milling jobs: three columns for a roughing, a
// pre-finishing and a finishing tool, or one column for the one-tool job,
// and the parameter form of the values they share.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tool_record.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

// Exit code 3 cancelled, 8 confirmed; on confirmation each used tool's
// record is copied from the tool table into tools.
std::uint8_t ReliefMillingThreeToolsDialog(ParReliefMilling& settings, ToolRecord (&tools)[3],
                                           bool contourMode);
std::uint8_t ReliefMillingSingleToolDialog(ParReliefMilling& settings,
                                           ReliefMillingToolBlock& block, ToolRecord& tool,
                                           bool contourMode, bool finishingColumn,
                                           const std::string& title, std::int16_t helpNumber);

// Ramp angle, allowance, spiral angle step, the three tool switches and the
// tolerance; stores sections 0 and 5 when confirmed.
void ReliefMillingParameterForm(std::uint8_t& roughingSwitch1, std::uint8_t& preFinishingSwitch1,
                                std::uint8_t& finishingSwitch1, std::uint8_t& roughingSwitch2);

// The strategy and side lists of a cell at (column, row); a cancelled list
// changes nothing.
void ChooseStrategyLetter(int col, int row, ReliefMillingToolBlock& block, bool finishingColumn,
                          bool contourMode);
void ChooseOffsetSide(int col, int row, char& side);

// A message the dialogs show in a field of fixed width (in text cells).
struct MillingDialogTextField {
  int message;
  int width;
};
std::vector<MillingDialogTextField> MillingDialogTextFields();

}  // namespace pelo
