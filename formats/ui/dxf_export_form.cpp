/*
 * Asks for the number of decimals and the element style of a DXF export in a form of two rows.
 */
#include "formats/ui/dxf_export_form.h"

#include <cmath>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "platform/message_texts.h"

namespace pelo {

// Both parameters supply the form's starting values and take its answers. After a cancel they
// still hold what the caller passed in.
bool RunDxfExportOptionsForm(int& decimals, int& style) {
  InputFormItems items{};
  SetFormLine(items[0], 1890, IntegerRow(3, 8, 2), static_cast<float>(decimals));
  SetFormLine(items[1], 1891, ChoiceRow(2), static_cast<float>(style));
  SetFormChoices(items[1], {"LINE/CIR", "POLYLINE"});
  RunInputFormWithHelp(GetMessageText(1892, -39), items, 2, "", 0, 0);
  if (FormResult(items) == kFormCancelled) return false;
  decimals = static_cast<int>(std::lround(items[0].value));
  style = static_cast<int>(std::lround(items[1].value));
  return true;
}

}  // namespace pelo
