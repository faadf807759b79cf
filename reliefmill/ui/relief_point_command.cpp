#include "dialogs/message_area.h"
#include "platform/message_boxes.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "relief/relief_header.h"
#include "relief/ui/relief_point_pick.h"
#include "reliefmill/ui/relief_view_commands.h"

namespace pelo {

void ReliefPointCommand() {
  if (!WorkReliefHasData()) {
    ShowErrorNo(42);
    return;
  }
  // Heights are read with or without the relief's z origin as the relief
  // display shows them.
  const bool withZOrigin = ParGetRecord<ParViewSettings>(kParViewSection).DepthWarning != 0;
  int raw = 0, colour = 0;
  PickReliefPoint(raw, colour, withZOrigin);
  ClearMessageAreaIdle();
}

}  // namespace pelo
