#include <string>

#include "formats/dxf_reader.h"
#include "platform/message_texts.h"

namespace pelo {

std::string DxfReadingNotice(std::uint8_t flags, std::uint8_t result,
                             const std::vector<DxfSkippedKind>& skipped) {
  std::string text;
  auto line = [&text](const std::string& s) {
    if (!text.empty()) text += "\r\n";
    text += s;
  };
  if (result == kDxfOnlySkipped) {
    line(GetMessageText(4240, -39));
    line(GetMessageText(4241, -39));
    for (const DxfSkippedKind& k : skipped) line(k.name + ": " + std::to_string(k.count));
  } else if (result == kDxfOk && !skipped.empty()) {
    // A drawing imported without some of its entities says which kinds
    // were left out, and how many of each.
    line("Nicht gelesene Elemente:");
    for (const DxfSkippedKind& k : skipped) line(k.name + ": " + std::to_string(k.count));
  }
  // Only a drawing that is imported can be incomplete.
  if ((flags & kDxfInsertRefused) && result == kDxfOk) {
    line(GetMessageText(4242, -39));
    line(GetMessageText(4243, -39));
  }
  return text;
}

}  // namespace pelo
