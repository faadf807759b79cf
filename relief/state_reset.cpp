/*
 * Lists the program-wide variables of this directory in one function and hands it to a static
 * object, through which the start values are taken during program load. The same list later serves
 * to put them back.
 */
#include "relief/state_reset.h"

#include "platform/state_reset.h"
#include "relief/file_preview_state.h"
#include "relief/mesh_import_state.h"
#include "relief/relief_display.h"
#include "relief/relief_filter_slots.h"
#include "relief/relief_limits_state.h"
#include "relief/relief_parallel.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"

namespace pelo {

// A variable missing from this list keeps its last value through a reset, so a new program-wide
// variable in these headers needs an entry here. The comment behind each line names the header
// concerned.
void ResetReliefState() {
  RestoreStartValues<MeshImportHooks, MeshRasterHook, StlDisplayFlags>();  // mesh_import_state.h
  RestoreStartValues<SorPreviewHook>();                                    // file_preview_state.h
  RestoreStartValues<ReliefLimitsHooks>();                                 // relief_limits_state.h
  RestoreStartValues<AuxLayerFileName>();                                  // relief_slot_state.h
  RestoreStartValues<PictureImportReportError>();                          // relief_slot_state.h
  RestoreStartValues<ClipboardShown, LastReliefPaint, ReliefObjectsShown,
                     ShadedReliefCache>();     // relief_view_state.h
  RestoreStartValues<ReliefFilterServices>();  // relief_slot_state.h
  RestoreStartValues<ReliefWorkerThreads>();   // relief_slot_state.h
  RestoreStartValues<ReliefServices>();        // relief_slot_state.h
  RestoreStartValues<PaletteButtonX>();        // relief_view_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetReliefState);

}  // namespace pelo
