#include "formats/ui/export_help_volume.h"

#include "formats/ui/export_help_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "vector/element_queries.h"

namespace pelo {

void ExportHelpVolumeView() {
  const auto remembered = CommandNumber;
  CommandNumber = 1203;
  if (ElementFileHasToolRecords("VekAR1.TMP"))
    ExportHelpUi.volumeView("VekAR1.TMP");
  else
    ShowMessageBox(GetMessageText(508, -39));
  CommandNumber = remembered;
}

}  // namespace pelo
