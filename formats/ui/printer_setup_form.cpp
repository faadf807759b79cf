/*
 * Shows the printer queues as a selection list near the cursor and returns the name of the one
 * picked. List entries count from 1 and the queues from 0, so building the list adds one and
 * reading the answer takes it off again.
 */
#include "formats/ui/printer_setup_form.h"

#include <algorithm>

#include "dialogs/selection_list.h"
#include "platform/message_texts.h"
#include "platform/view_cursor.h"

namespace pelo {

int BuildPrinterSetupList(const std::vector<HostPrinterDestination>& queues,
                          const std::string& chosen, SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = GetMessageText(3881, -39);
  // More queues than the list has room for are left out.
  const int count = std::min<int>(static_cast<int>(queues.size()), kSelectionEntries);
  // Entry 1 stays preselected when no listed queue bears the chosen name.
  list.chosen = 1;
  for (int i = 0; i < count; ++i) {
    const HostPrinterDestination& q = queues[i];
    list.captions[i] = q.name;
    if (q.isDefault) list.captions[i] += " (" + GetMessageText(3882, -20) + ")";
    // The cut comes after the default mark is added, so a long name can lose the mark.
    list.captions[i] = list.captions[i].substr(0, 49);
    list.iconNames[i] = "Printer16";
    if (q.name == chosen) list.chosen = static_cast<std::int16_t>(i + 1);
  }
  return count;
}

bool RunPrinterSetupForm(const std::vector<HostPrinterDestination>& queues, std::string& chosen) {
  if (queues.empty()) return false;
  SelectionList list;
  const int count = BuildPrinterSetupList(queues, chosen, list);
  ShowSelectionList(list);
  if (list.chosen < 1 || list.chosen > count) return false;
  // The name comes from the queue itself, because the caption may be cut or carry the mark.
  chosen = queues[list.chosen - 1].name;
  return true;
}

}  // namespace pelo
