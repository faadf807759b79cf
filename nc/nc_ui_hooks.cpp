#include "nc/nc_ui_hooks.h"

#include "nc/nc_slots_state.h"
#include "platform/nc_output_record.h"
#include "platform/settings_image.h"

namespace pelo {

NcUiHooks NcQuietUiHooks() {
  NcUiHooks h;
  h.ClearMessageArea = [] {};
  h.ShowMessageLine = [](int, const std::string&, int, int) {};
  h.RunToolChangerForm = [](int&, int&) { return 3; };
  h.RedrawView = [](const std::string&) {};
  h.SelectFileName = [](const std::string&, const std::string&, std::int16_t, std::uint8_t,
                        std::string& name) { name.clear(); };
  h.EditHeaderLines = [](const std::string&, ParNcUserText& lines) {
    ParGet(kParNcUserTextSection, &lines, sizeof lines);
  };
  h.RebuildScreen = [] {};
  h.DispatchExport = [](const std::string&, int) {};
  h.WriteHpgl = [](const std::string&, const std::string&, int) {};
  h.EditNcOutputSettings = [](std::int16_t& result) {
    ParNcOutput rec{};
    ParGet(kNcOutputSection, &rec, sizeof rec);
    result = rec.Dialect;
  };
  return h;
}

NcUiHooks& NcUi() {
  return NcUiSlots;
}

void NcUiResetHooks() {
  NcUiSlots = NcQuietUiHooks();
}

}  // namespace pelo
