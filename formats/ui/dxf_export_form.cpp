#include "formats/ui/dxf_export_form.h"

#include <cmath>

#include "dialogs/input_form.h"
#include "platform/message_texts.h"

namespace pelo {

bool RunDxfExportOptionsForm(int& decimals, int& style) {
  InputFormItems items{};
  InputFormItem& d = items[0];
  d.label.set(GetMessageText(1890, -39));
  d.kind = 'I';
  d.width = 2;
  d.decimals = 0;
  d.max = 8;
  d.min = 3;
  d.value = static_cast<float>(decimals);
  InputFormItem& e = items[1];
  e.label.set(GetMessageText(1891, -39));
  e.kind = 'A';
  e.width = 8;
  e.decimals = 0;
  e.max = 2;
  e.min = 1;
  e.value = static_cast<float>(style);
  NewChoiceList(e.choices);
  e.choices->entries[0].set("LINE/CIR");
  e.choices->entries[1].set("POLYLINE");
  RunInputFormWithHelp(GetMessageText(1892, -39), items, 2, "", 0, 0);
  if (FormResult(items) == kFormCancelled) return false;
  decimals = static_cast<int>(std::lround(items[0].value));
  style = static_cast<int>(std::lround(items[1].value));
  return true;
}

}  // namespace pelo
