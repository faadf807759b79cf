#include "vector/recent_drawings.h"

#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"

namespace pelo {

void RecentDrawingsAdd(const std::string& name, bool mustExist) {
  std::string upper = name;
  UpperCaseDE(upper);
  const auto dot = upper.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : upper.substr(dot);
  if (ext != ".SLD" && ext != ".LG1" && ext != ".H2R") return;
  if (mustExist && !FileExistsEx(name)) return;
  auto list = ParGetRecord<ParRecentDrawings>(kParRecentDrawingsSection);
  int slot = kRecentDrawingSlots - 1;
  for (int i = 0; i < kRecentDrawingSlots - 1; ++i) {
    if (list.Files[i].len == 0 || list.Files[i].view() == name) {
      slot = i;
      break;
    }
  }
  for (int i = slot; i > 0; --i) list.Files[i] = list.Files[i - 1];
  list.Files[0].set(name);
  ParPutRecord(kParRecentDrawingsSection, list);
}

}  // namespace pelo
