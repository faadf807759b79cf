#include "nc/nc_ui_hooks.h"

namespace pelo {

namespace {

NcUiHooks QuietHooks() {
  NcUiHooks h;
  h.ClearMessageArea = [] {};
  h.ShowMessageLine = [](int, const std::string&, int, int) {};
  h.RunToolChangerForm = [](int&, int&) { return 3; };
  h.RedrawView = [](const std::string&) {};
  return h;
}

NcUiHooks& Slots() {
  static NcUiHooks hooks = QuietHooks();
  return hooks;
}

}  // namespace

NcUiHooks& NcUi() {
  return Slots();
}

void NcUiResetHooks() {
  Slots() = QuietHooks();
}

}  // namespace pelo
