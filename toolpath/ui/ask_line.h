#pragma once
// A small panel that asks for one line of text, and the typed list of tool
// numbers built on it.
#include <cstdint>
#include <string>

#include "toolpath/tool_field_copy.h"

namespace pelo {

// position: 1..9 left, centre or right by top, middle or bottom of the
// drawing area; anything else centres the panel. result: 2 confirmed
// (Enter or OK), 3 cancelled (Esc, cancel, right button), where text is
// set back to what it held. A text with a character outside allowed (an
// empty set allows all) sounds the event sound and is edited again.
void AskLine(const std::string& title, const std::string& prompt, std::string& text,
             const std::string& allowed, int fieldWidth, int maxLength, int position,
             std::uint8_t& result);

// Asks for a list such as "1,3,7-11 15" and marks the tools it names.
// result 3 when cancelled or when the list was wrong (after a message).
void ParseToolNumberList(const std::string& title, const std::string& prompt, ToolFlags& flags,
                         std::uint8_t& result);

// Where AskLine puts its panel of that width.
void AskLinePlace(int fieldWidth, int position, int& x1, int& y1);

}  // namespace pelo
