/*
 * Supplies the quiet set of interface slots and access to the one shared set, so that the writer
 * can run with no screen or dialogs behind it.
 */
#include "nc/nc_ui_hooks.h"

#include "nc/nc_slots_state.h"
#include "platform/nc_output_record.h"
#include "platform/settings_image.h"

namespace pelo {

NcUiHooks NcQuietUiHooks() {
  NcUiHooks h;
  h.clearMessageArea = [] {};
  h.showMessageLine = [](int, const std::string&, int, int) {};
  h.runToolChangerForm = [](int&, int&) { return 3; };
  h.redrawView = [](const std::string&) {};
  // The name is cleared because an empty one means cancelled; a name left from before would pass
  // as chosen.
  h.selectFileName = [](const std::string&, const std::string&, std::int16_t, std::uint8_t,
                        std::string& name) { name.clear(); };
  h.editHeaderLines = [](const std::string&, ParNcUserText& lines) {
    ParGet(kParNcUserTextSection, &lines, sizeof lines);
  };
  h.rebuildScreen = [] {};
  h.dispatchExport = [](const std::string&, int) {};
  h.writeHpgl = [](const std::string&, const std::string&, int) {};
  h.editNcOutputSettings = [](std::int16_t& result) {
    ParNcOutput rec{};
    ParGet(kNcOutputSection, &rec, sizeof rec);
    result = rec.Dialect;
  };
  return h;
}

NcUiHooks& NcUi() {
  return NcUiSlots;
}

}  // namespace pelo
