/*
 * Works out what the NC output settings form shows for a controller and corrects the values it may
 * not keep. The answers come from the settings record and kNcDialectTable; only the dialog call
 * goes out through NcUi(). NcWrapLabelColour and NcFixBlockNumberingOnClose also change the record
 * they are given.
 */
#include "nc/nc_settings_form.h"

#include <algorithm>
#include <cmath>

#include "nc/nc_output_settings.h"
#include "nc/nc_ui_hooks.h"
#include "platform/message_texts.h"

namespace pelo {

void EditNcOutputSettings(std::int16_t& result) {
  NcUi().editNcOutputSettings(result);
}

int NcListOpeningRow(int dialect) {
  return dialect >= kNcListRows && dialect < kNcDialectCount ? dialect : 0;
}

int NcListScrolled(int first, NcListScroll how) {
  switch (how) {
    case NcListScroll::RowUp:
      return std::max(0, first - 1);
    case NcListScroll::RowDown:
      return std::min(kNcListLastFirstRow, first + 1);
    case NcListScroll::PageUp:
      // The limits 16 and 82 keep a page step within 0 to 98: up from 16 gives 1 and from 15 gives
      // 0, down from 82 gives 97 and from 83 gives 98.
      return first < 16 ? 0 : first - kNcListRows;
    case NcListScroll::PageDown:
      return first > 82 ? kNcListLastFirstRow : first + kNcListRows;
  }
  return first;
}

std::string NcListEntryText(const ParNcOutput& rec, int dialect) {
  std::string number = std::to_string(dialect);
  // Pads to three characters so the names line up: 7 gets two spaces. The min keeps the unsigned
  // subtraction from wrapping on a longer number.
  number.insert(0, 3 - std::min<std::size_t>(3, number.size()), ' ');
  return number + " " + NcDialectName(rec, dialect).substr(0, 20);
}

bool NcIsMultiAxis(const ParNcOutput& rec, int dialect) {
  return dialect >= 0 && dialect < kNcDialectSlots && rec.DialectSettings[dialect].MultiAxis == 1;
}

int NcListColour(const ParNcOutput& rec, int dialect) {
  return NcIsMultiAxis(rec, dialect) ? 1 : 274;
}

int NcWrapLabelColour(ParNcOutput& rec) {
  if (NcIsMultiAxis(rec, rec.Dialect)) {
    rec.WrapDiameter = 0;
    return 7;
  }
  const float wrap = rec.WrapDiameter;
  if (std::fabs(wrap) < 0.001f) {
    rec.WrapDiameter = 0;
    return 274;
  }
  return 5;
}

std::string NcBlockNumberingText(int mode) {
  static constexpr const char* kModes[] = {"1,2,3,..", "G0:1,2,.", "10,20,..", "TOOL:1,2"};
  if (mode >= 1 && mode <= 4) return kModes[mode - 1];
  return GetMessageText(269, -8);
}

NcParameterPage NcParameterPageOf(const ParNcOutput& rec, int dialect) {
  if (dialect < 0 || dialect >= kNcDialectCount) return NcParameterPage::None;
  const NcSettingsPage page = kNcDialectTable[dialect].SettingsPage;
  // Tested before the multi-axis flag, so a row without a settings page gets none even with the
  // flag set. A multi-axis lathe row gets the multi-axis page.
  if (page == NcSettingsPage::None) return NcParameterPage::None;
  if (NcIsMultiAxis(rec, dialect)) return NcParameterPage::MultiAxis;
  if (page == NcSettingsPage::Lathe) return NcParameterPage::Lathe;
  return NcParameterPage::Dialect;
}

bool NcFixBlockNumberingOnClose(ParNcOutput& rec) {
  const int d = rec.Dialect;
  if (d < 0 || d >= kNcDialectCount || !kNcDialectTable[d].NumbersEveryBlock) return false;
  if (rec.BlockNumbering == 1 || rec.BlockNumbering == 3) return false;
  rec.BlockNumbering = 1;
  return true;
}

}  // namespace pelo
