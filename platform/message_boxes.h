#pragma once

#include <string>
#include <string_view>

#include "platform/slot_state.h"

namespace pelo {

inline constexpr const char* kProductName = "PELO";

bool ShowMessageBox(std::string_view text);
// An OK box that can be left: true for OK, false for Esc or "Abbrechen".
bool AskOkCancel(std::string_view text);
bool AskYesNo(std::string_view text);
bool AskYesNoMsg(int n, bool& answer);
bool AskYesNoTwoLines(std::string_view line1, std::string_view line2, bool& answer);
// Message n up to 10000; from 10001 on " File-Error IOResult=" and n - 10000
// in three places. Cut to 40 characters, in a box captioned "Error".
bool ShowErrorNo(int n);
bool ShowErrorBox(std::string_view text);
bool ShowTextBufferBox(const char* buffer);

// The text ShowErrorNo shows for n.
std::string ErrorNoText(int n);

}  // namespace pelo
