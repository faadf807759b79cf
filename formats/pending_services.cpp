#include "formats/pending_services.h"

#include "platform/message_boxes.h"

namespace pelo {

bool RawSpoolFile(const std::string&) {
  ShowMessageBox("Printer error!");
  return false;
}

}  // namespace pelo
