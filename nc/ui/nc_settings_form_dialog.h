#pragma once
// The NC output settings form: the list of the 112 controllers, the nine
// options all controllers share, and the parameter page of the selected
// controller.
#include <array>
#include <cstdint>
#include <functional>

#include "dialogs/input_form.h"
#include "platform/nc_output_record.h"

namespace pelo {

// Runs the form on a copy of the stored settings, which is stored again on
// OK and on Esc alike; the result is the chosen controller on OK, -1 on Esc.
void NcOutputSettingsForm(std::int16_t& result);

// Where the form lays out its parts on the current screen.
struct NcSettingsFormLayout {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  int listX1 = 0, listX2 = 0, listTop = 0, listBottom = 0;
  // The first row's top; row j spans 16 pixels below firstRowY + 16 j.
  int firstRowY = 0;
  int labelCol = 0, valueCol = 0;
  int parameterX = 0, okX = 0, escX = 0, buttonY1 = 0, buttonY2 = 0;
  // Text row of option line n (1 to 10).
  int lineRow(int n) const { return listTop / 16 + n; }
};
NcSettingsFormLayout NcSettingsFormLayOut();

// A parameter page as the generic input form shows it, and how each line
// goes back into the record copy on OK: a line the user left as it was
// keeps the stored value as it stands (also one outside the line's choices
// or not exactly what the line shows), unless it is to be stored always.
struct NcParameterPageForm {
  InputFormItems items{};
  int count = 0;
  std::array<std::function<void(const InputFormItem&)>, kInputFormItems> store{};
  std::array<bool, kInputFormItems> always{};
};

// The pages of the controllers. They work on the record copy of the form;
// the entry of the controller is rec.DialectSettings[dialect].
void BuildDialectParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page);
void BuildLatheParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page);
void BuildMultiAxisParameterPage(ParNcOutput& rec, int dialect, NcParameterPageForm& page);
void EditDialectParameters(ParNcOutput& rec, int dialect);
void EditLatheParameters(ParNcOutput& rec, int dialect);
void EditMultiAxisParameters(ParNcOutput& rec, int dialect);

}  // namespace pelo
