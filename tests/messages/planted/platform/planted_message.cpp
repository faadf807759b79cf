// Planted faults for the message checks: a message number that the planted
// message source lacks, a message read shorter than its text, and a button
// caption longer than the button message box shows.
#include "dialogs/key_menus.h"
#include "platform/message_boxes.h"

namespace pelo {
namespace {
constexpr int kMsgPresent = 10;
std::string Text(int n) {
  return GetMessageText(n, -39);
}
}  // namespace

void PlantedMessages() {
  ShowErrorNo(kMsgPresent);
  ShowErrorNo(10105);  // an I/O code, no message
  Text(10);
  Text(9999);
  ShowErrorNo(kMsgPresent > 0 ? 10 : 9998);
  GetMessageText(10, -5);
  int answer = 0;
  ShowButtonMessageBox(Text(10), Text(10), GetMessageText(11, 39), "OK", Text(10), "OK", "", "", 0,
                       0, answer);
}

}  // namespace pelo
