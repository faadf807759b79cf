#pragma once

#include <string>

namespace pelo {

struct NcWriterState;

// The tool-change blocks of the Heidenhain controllers, named for the
// controller whose row takes them: the DIN/ISO dialect and the
// conversational ones, which position with "L" blocks at rapid feed and
// several of which declare the tool with "TOOL DEF" before calling it. Each
// returns true when it ended with the approach to the target.
bool NcChangeHeidenhainIso(NcWriterState& st, const std::string& target);
bool NcChangeHeidenhainDialog(NcWriterState& st, const std::string& target);
bool NcChangeTnc407(NcWriterState& st, const std::string& target);
bool NcChangeHermleC800(NcWriterState& st, const std::string& target);
bool NcChangeItnc530(NcWriterState& st, const std::string& target);
bool NcChangeTnc426(NcWriterState& st, const std::string& target);
bool NcChangeTnc150(NcWriterState& st, const std::string& target);
// Its "M13" starts spindle and coolant together: its row leaves no coolant
// words due for the feed moves.
bool NcChangeTnc426Auto(NcWriterState& st, const std::string& target);
// Without Z moves: writes no approach and leaves it to the frame.
bool NcChangeTnc320(NcWriterState& st, const std::string& target);
bool NcChangeItnc530Dmu50(NcWriterState& st, const std::string& target);
bool NcChangeTnc426One(NcWriterState& st, const std::string& target);

}  // namespace pelo
