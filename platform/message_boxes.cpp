/*
 * Offers the program's message and question boxes, which all pass through Show with a caption, a
 * text and a set of buttons. Show prefers an installed presenter, then the drawn box, and
 * otherwise answers by itself.
 */
#include "platform/message_boxes.h"

#include <cstdio>
#include <cstring>

#include "platform/message_box_window.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

bool Show(const char* caption, std::string_view text, MessageBoxRequest::Buttons buttons) {
  // A click that opened the box must not reach it.
  WaitMouseButtonsReleased();
  MessageBoxRequest request{caption, std::string(text), buttons};
  if (MessageBoxPresenter) return MessageBoxPresenter(request);
  if (MessageBoxWindowAvailable()) return DrawnMessageBox(request);
  // With nothing to show the box on, a question counts as declined and the other kinds as
  // accepted.
  return buttons != MessageBoxRequest::Buttons::YesNo;
}

}  // namespace

bool ShowMessageBox(std::string_view text) {
  return Show(kProductName, text, MessageBoxRequest::Buttons::Ok);
}

bool AskOkCancel(std::string_view text) {
  return Show(kProductName, text, MessageBoxRequest::Buttons::OkCancel);
}

bool AskYesNo(std::string_view text) {
  return Show(kProductName, text, MessageBoxRequest::Buttons::YesNo);
}

bool AskYesNoMsg(int n, bool& answer) {
  answer = AskYesNo(GetMessageText(n, -39));
  return answer;
}

bool AskYesNoTwoLines(std::string_view line1, std::string_view line2, bool& answer) {
  answer = AskYesNo(std::string(line1) + "\r\n" + std::string(line2));
  return answer;
}

std::string ErrorNoText(int n) {
  // Folded to 16 bits, so -1 becomes 65535 and is shown as file error 55535.
  unsigned number = static_cast<std::uint16_t>(n);
  std::string text;
  if (number <= 10000) {
    text = GetMessageText(static_cast<int>(number), -39);
  } else {
    char digits[16];
    // The number is padded to three places: 10002 gives "  2" after the equals sign.
    std::snprintf(digits, sizeof digits, "%3u", number - 10000);
    text = std::string(" File-Error IOResult=") + digits;
  }
  if (text.size() > 40) text.resize(40);
  return text;
}

bool ShowErrorNo(int n) {
  return Show("Error", ErrorNoText(n), MessageBoxRequest::Buttons::Ok);
}

bool ShowErrorBox(std::string_view text) {
  return Show("Error", text, MessageBoxRequest::Buttons::Ok);
}

bool ShowTextBufferBox(const char* buffer) {
  // The length search stops at kTextBufSize, so a buffer without a terminator is not read past its
  // end.
  return Show(kProductName, std::string_view(buffer, strnlen(buffer, kTextBufSize)),
              MessageBoxRequest::Buttons::Ok);
}

}  // namespace pelo
