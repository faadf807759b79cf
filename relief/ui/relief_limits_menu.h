#pragma once
// The relief limits menu (command 1762), the border dialog (command 1786),
// the height picker and the choice between the two height cuts.
#include <cstdint>
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

void ReliefLimitsMenu(int mode);
void BuildReliefLimitsList(SelectionList& list, SelectionSideTexts& texts);

// Drag a rectangle and crop the working relief to it.
void ReliefExcerptByRectangle();

// The border panel's values: width in mm, mode 'J' (repeat the edges) or
// 'N' (fill with height), the height within low..high.
struct ReliefBorderValues {
  float width = 0;
  char mode = 'N';
  float height = 0, low = 0, high = 0;
};
// Runs the border panel; true when confirmed with a width above 0.
bool RunReliefBorderPanel(ReliefBorderValues& values);
void ReliefAddBorderDialog();

// Bit 0 of flags: a lower limit instead of an upper one; bit 1: work
// through the backup. True when a cut was applied.
bool ReliefPickZLimit(int flags);
// kind 0 previews an upper cut, 1 a lower one; code 2 OK, 3 cancel.
void HeightPickerDialog(float& height, int kind, const std::string& header, std::uint8_t& code,
                        float minimum, float maximum);
// 0 after either cut entry, 2 for the entry that goes on to saving, 3 when
// nothing was chosen.
int ReliefLimitChoice();
void BuildReliefLimitChoiceList(SelectionList& list);

}  // namespace pelo
