#include "formats/pending_services.h"

#include "platform/message_boxes.h"

namespace pelo {

void FreeImportBuffer() {}

bool RawSpoolFile(const std::string&) {
  ShowMessageBox("Printer error!");
  return false;
}

}  // namespace pelo
