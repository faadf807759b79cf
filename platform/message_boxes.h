#pragma once

#include <string>
#include <string_view>

namespace pelo {

inline constexpr const char* kProductName = "PELO";

// One message box as the program asks for it: caption, text and buttons. All
// boxes are modal over the main window with the exclamation icon.
struct MessageBoxRequest {
  enum class Buttons { Ok, YesNo };
  std::string caption;
  std::string text;  // lines separated by CR LF
  Buttons buttons = Buttons::Ok;
};

// Shows a box and returns true for OK or Yes, false for No or a closed box.
// Empty, boxes are drawn over the main window while it is open; without a
// window an OK box counts as answered and a question as declined. Tests put
// a recorder here.
inline bool (*MessageBoxPresenter)(const MessageBoxRequest& request) = nullptr;

bool ShowMessageBox(std::string_view text);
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
