// A message number that the planted message source below lacks; the check
// must name this line.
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
}

}  // namespace pelo
