/*
 * Keeps one list of the formats/ state to restore, RestoreFormatsStartValues, and uses it twice:
 * it is handed to a StartValuesTaken object while static objects are built, and ResetFormatsState
 * calls it on demand.
 */
#include "formats/state_reset.h"

#include "formats/baublys_state.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/hpgl_state.h"
#include "formats/import_buffer_state.h"
#include "formats/import_export_state.h"
#include "formats/nill_ritz_log_state.h"
#include "formats/printer_state.h"
#include "platform/state_reset.h"

namespace pelo {

namespace {

void RestoreFormatsStartValues() {
  RestoreStartValues<ExportFreeSpaceQuery>();    // baublys_state.h
  RestoreStartValues<ExportFileChooserSlot>();   // export_state.h
  RestoreStartValues<ImportBuffer>();            // import_buffer_state.h: freed
  RestoreStartValues<HpglOptionFormSlot>();      // hpgl_state.h
  RestoreStartValues<NillRitzUnknownPauseMs>();  // nill_ritz_log_state.h
  RestoreStartValues<PrinterChoice, PrinterSetupFormSlot>();
  RestoreStartValues<DxfExportOptionsSlot, HpglImportSkipped,
                     ImportFileChooserSlot>();  // import_export_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreFormatsStartValues);

}  // namespace

void ResetFormatsState() {
  // The printer document is not in that list, so it is released here, before the printer choice
  // and setup form slot are restored.
  OpenPrinterDocument.reset();  // printer_state.h
  RestoreFormatsStartValues();
}

}  // namespace pelo
