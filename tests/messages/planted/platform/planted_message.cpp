// Planted faults for the message checks: a message number that the planted
// message source lacks, and a message read shorter than its text.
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
}

}  // namespace pelo
