#pragma once
// The NC output settings form as the writer sees it, and what the form
// shows and stores that needs no window: the controller list, the colours
// of its rows and of the wrap diameter, the parameter page of a controller
// and the scaled values of the pages.
#include <cstdint>
#include <string>

#include "platform/nc_output_record.h"

namespace pelo {

// Runs the NC output settings form through the NC writer's dialog slot; the
// result is the chosen controller on OK, -1 when the form was left. The
// quiet slot takes the stored controller as chosen.
void EditNcOutputSettings(std::int16_t& result);

// The list shows 15 controllers; scrolling stops with the last 14 on the
// last page.
constexpr int kNcListRows = 15;
constexpr int kNcListLastFirstRow = 98;

// The first visible row when the form opens on a controller: the
// controller itself from 15 on, else 0 (also for a number outside the
// table).
int NcListOpeningRow(int dialect);

enum class NcListScroll : std::uint8_t { RowUp, PageUp, PageDown, RowDown };
int NcListScrolled(int first, NcListScroll how);

// The text of a controller's row: its number and its name.
std::string NcListEntryText(const ParNcOutput& rec, int dialect);
bool NcIsMultiAxis(const ParNcOutput& rec, int dialect);
// Colour 1 for a multi-axis controller, 274 for the others.
int NcListColour(const ParNcOutput& rec, int dialect);

// The label colour of the wrap diameter: 7 for a multi-axis controller, 274
// when no diameter is set, 5 when one is. A multi-axis controller and a
// diameter below 0.001 leave WrapDiameter at exactly 0.
int NcWrapLabelColour(ParNcOutput& rec);

// The texts of the block numbering modes 0 to 4.
std::string NcBlockNumberingText(int mode);

enum class NcParameterPage : std::uint8_t { None, MultiAxis, Lathe, Dialect };
NcParameterPage NcParameterPageOf(const ParNcOutput& rec, int dialect);

// The rotary scale of controllers 9 and 106 is edited in thousandths.
inline float NcIselScaleShown(float stored) {
  return stored * 1000.0f;
}
inline float NcIselScaleStored(float shown) {
  return shown / 1000.0f;
}
// An axis sign as stored from an entered value: +1 for 0 or more, else -1.
inline float NcAxisSign(float entered) {
  return entered >= 0.0f ? 1.0f : -1.0f;
}

// A chosen controller whose row numbers every block keeps only the modes 1
// and 3; any other mode becomes 1, and the result tells that the user is to
// be told.
bool NcFixBlockNumberingOnClose(ParNcOutput& rec);

}  // namespace pelo
