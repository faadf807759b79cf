/*
 * Offers three ways of choosing the height zero of the working relief and carries out the chosen
 * one. The first two are done by ReliefSetZOrigin alone. The third lets the user pick a point and
 * type the height it is to have.
 */
#include "relief/ui/relief_zzero_menu.h"

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "platform/number_format.h"
#include "platform/view_cursor.h"
#include "relief/relief_header.h"
#include "relief/relief_limits.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_placement.h"
#include "relief/ui/relief_point_pick.h"

namespace pelo {

void BuildReliefZZeroList(SelectionList& list, SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY);
  list.title = ReliefMessageText(2333, 20);
  texts = {};
  texts[0] = ReliefMessageText(2332, 20);
  texts[1] = ReliefMessageText(777, 20) + ".";
  list.sideTexts = &texts;
  // The position in this list is the number the switch in ReliefZZeroMenu tests, so both must keep
  // the same order.
  SetSelectionEntries(list, {
                                {ReliefMessageText(2334, 20), "GrenzeOben", 1},
                                {ReliefMessageText(2335, 20), "GrenzeUnten", 1},
                                {ReliefMessageText(2336, 20), "VerschiebeZ", 1},
                            });
  list.chosen = 1;
}

void ReliefZZeroMenu() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefZZeroList(list, texts);
  ShowSelectionList(list);
  // Left before the notice appears, so a closed list shows none.
  if (list.chosen < 1 || list.chosen > 3) return;
  ShowReliefNotice();
  switch (list.chosen) {
    case 1:
      // Argument and entry number run opposite ways: entry 1 passes 2 and entry 2 passes 1.
      ReliefSetZOrigin(2);
      break;
    case 2:
      ReliefSetZOrigin(1);
      break;
    default:
      ReliefShiftZ();
      break;
  }
}

void ReliefShiftZ() {
  int raw = 0, colour = 0;
  if (PickReliefPoint(raw, colour, true)) {
    ReliefHeader header{};
    ReadWorkReliefHeader(header);
    // Raw value to height: raw 200 with a step of 0.01 and an origin of -1 gives 1.
    const float h = static_cast<float>(raw * header.zStep + header.zOrigin);
    InputFormItems items{};
    SetFormLine(items[0], ReliefMessageText(2911, 29), RealRow(-9999, 9999), h);
    RunInputFormWithHelp(ReliefMessageText(2912, 29) + RealToStr(8, 3, h), items, 1, "", 0, 0);
    // An unchanged height would be a shift by nothing, so the relief is left alone, as on cancel.
    if (FormResult(items) != kFormCancelled && items[0].value != h)
      ReliefShiftZBy(h, items[0].value);
  }
  // Runs on each way out, also when no point was picked.
  ClearMessageAreaIdle();
}

}  // namespace pelo
