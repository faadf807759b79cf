/*
 * Puts the program-wide variables behind the import and export dialogs back to their start values,
 * each named as a template argument of RestoreStartValues. The same function is handed to an
 * object built while the program loads, so the start values are taken for exactly this list. A
 * variable added to one of the included state headers has to be listed here, or it keeps its last
 * value through a reset.
 */
#include "formats/ui/state_reset.h"

#include "formats/ui/export_help_state.h"
#include "formats/ui/import_export_dispatch_state.h"
#include "formats/ui/import_file_state.h"
#include "formats/ui/kuhlmann_sor_state.h"
#include "formats/ui/lang_ldp_state.h"
#include "formats/ui/mastercam_state.h"
#include "formats/ui/nc_import_state.h"
#include "formats/ui/zei_command_state.h"
#include "formats/ui/zei_commands.h"
#include "platform/state_reset.h"

namespace pelo {

void ResetFormatsUiState() {
  RestoreStartValues<MastercamSelectFileName>();                         // mastercam_state.h
  RestoreStartValues<NcImportRunOptionsForm, NcImportSelectFileName>();  // nc_import_state.h
  RestoreStartValues<ImportSelectFileName>();                            // import_file_state.h
  RestoreStartValues<ImportExportRoutineSlots,
                     ImportExportServiceSlots>();  // import_export_dispatch_state.h
  RestoreStartValues<LangLdpUi>();                 // lang_ldp_state.h
  RestoreStartValues<KuhlmannSorUi>();             // kuhlmann_sor_state.h
  RestoreStartValues<ZeiSelectFileName>();         // zei_command_state.h
  RestoreStartValues<ExportHelpUi>();              // export_help_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetFormatsUiState);

}  // namespace pelo
