#include "vector/depth_warning_flag.h"

#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"

namespace pelo {

void SetDepthWarningFlag(std::uint8_t on) {
  HeightsWithZOrigin = on;
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.DepthWarning = on;
  ParPutRecord(kParViewSection, view);
}

}  // namespace pelo
