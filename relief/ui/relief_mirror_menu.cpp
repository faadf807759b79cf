#include "relief/ui/relief_mirror_menu.h"

#include "dialogs/help_texts.h"
#include "dialogs/selection_list.h"
#include "platform/main_window.h"
#include "platform/relief_backup.h"
#include "platform/view_cursor.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

void BuildReliefMirrorList(SelectionList& list) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.fillStyle = 3;
  list.title = ReliefMessageText(1007, 16);
  SetSelectionEntries(list, {
                                {ReliefMessageText(785, 20), "TeModZe", 1},
                                {ReliefMessageText(786, 20), "TeModMi", 1},
                                {ReliefMessageText(1210, 20), "SpiegelnZ", 1},
                                {ReliefMessageText(2454, 20), "SpiegelnZ", 1},
                                // The degree sign of the interface code page.
                                {ReliefMessageText(784, 20) + " +90\xF8", "drehep90", 1},
                                {ReliefMessageText(784, 20) + " -90\xF8", "drehem90", 1},
                                {ReliefMessageText(1154, 29), "HILFE_W", 34},
                            });
  list.chosen = 1;
}

void ReliefMirrorRotateMenu() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  SelectionList list;
  BuildReliefMirrorList(list);
  ShowSelectionList(list);
  const int chosen = list.chosen;
  if (chosen >= 1 && chosen <= 6) ReliefBackupSave();
  const std::string work = GetReliefWorkFileName();
  switch (chosen) {
    case 1:
      ReliefTransformFile(work, kReliefMirrorX);
      break;
    case 2:
      ReliefTransformFile(work, kReliefMirrorY);
      break;
    case 3:
      ReliefTransformFile(work, kReliefInvertZ);
      break;
    case 4:
      ReliefTransformFile(work, kReliefInvertMirrorX);
      break;
    case 5:
      ReliefRotateWork(true);
      break;
    case 6:
      ReliefRotateWork(false);
      break;
    case 7:
      HideCursor();
      CursorType = 4;
      ShowHelpTopic(1738);
      break;
    default:
      break;
  }
}

}  // namespace pelo
