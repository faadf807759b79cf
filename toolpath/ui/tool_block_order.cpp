#include "toolpath/ui/tool_block_order.h"

#include "platform/message_texts.h"
#include "toolpath/tool_blocks.h"

namespace pelo {
namespace {

std::string Message(int n) {
  return GetMessageText(n, -39);
}

}  // namespace

void FillToolBlockOrderList(SelectionList& list) {
  struct Entry {
    int caption;
    const char* icon;
  };
  static constexpr Entry kEntries[] = {
      {2623, "_WZTYPAUSW"}, {2624, "_WZTYPAUSW"}, {542, "WerkzNam"},  {2901, "WERKZSNR"},
      {2902, "WerkzFrS"},   {2903, "WerkzFrK"},   {2904, "WerkzFWi"}, {2905, "WerkzOff"},
      {2906, "WerkzFEt"},   {2907, "WerkzVXY"},   {2908, "WerkzEVZ"}, {2909, "WerkzSpd"},
      {2910, "WerkzStZ"},   {1502, "SchiebeXY"}};
  InitSelectionList(list);
  list.title = Message(2622);
  int k = 0;
  for (const Entry& e : kEntries) {
    list.captions[k] = Message(e.caption);
    list.iconNames[k] = e.icon;
    ++k;
  }
}

int ChooseToolBlockOrder() {
  SelectionList list;
  FillToolBlockOrderList(list);
  ShowSelectionList(list);
  return list.chosen >= kSortByStation && list.chosen <= kSortReversed ? list.chosen : 0;
}

void SortPathFileToolBlocks(const std::string& name) {
  const int key = ChooseToolBlockOrder();
  if (key != 0) SortPathFileToolBlocksByKey(name, key);
}

}  // namespace pelo
