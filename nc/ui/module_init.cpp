/*
 * Lets code such as the hand-over panels open these dialogs through NcUi() without including the
 * headers of the dialogs.
 */
#include "nc/ui/module_init.h"

#include "dialogs/file_dialog.h"
#include "nc/nc_ui_hooks.h"
#include "nc/ui/nc_header_lines_dialog.h"
#include "nc/ui/nc_settings_form_dialog.h"

namespace pelo {

void InitNcUiModule() {
  NcUiHooks& ui = NcUi();
  ui.selectFileName = SelectFileName;
  ui.editHeaderLines = EditNcHeaderLines;
  ui.editNcOutputSettings = NcOutputSettingsForm;
}

}  // namespace pelo
