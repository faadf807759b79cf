/*
 * Holds the positive-depth warning flag in memory and in the stored view settings, and refuses
 * depth ranges above 0 while it is on.
 */
#include "vector/depth_warning_flag.h"

#include <string>

#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"

namespace pelo {

void SetDepthWarningFlag(std::uint8_t on) {
  HeightsWithZOrigin = on;
  // The section is read first so that its other settings are written back unchanged.
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.DepthWarning = on;
  ParPutRecord(kParViewSection, view);
}

bool WarnPositiveDepth(float minZ, float maxZ) {
  // A bound of exactly 0 passes, and so does a NaN, since its comparison is false.
  if (HeightsWithZOrigin == 0 || (!(maxZ > 0) && !(minZ > 0))) return true;
  std::string text;
  for (int n = 2047; n <= 2050; ++n) {
    if (!text.empty()) text += '\n';
    text += GetMessageText(n, -39);
  }
  ShowMessageBox(text);
  return false;
}

}  // namespace pelo
