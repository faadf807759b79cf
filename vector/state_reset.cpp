/*
 * Returns the program-wide variables of vector/ to the values they had at program start. One
 * function names their types in groups of RestoreStartValues calls, and the constant at the end
 * hands that same function to StartValuesTaken while the program loads. A single list therefore
 * serves both the taking of the start values and their return, and a variable missing from it is
 * not covered by this function.
 */
#include "vector/state_reset.h"

#include "platform/state_reset.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/font_list.h"
#include "vector/font_state.h"
#include "vector/glyph_view.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/lg1_state.h"
#include "vector/scan_raster.h"
#include "vector/scan_state.h"
#include "vector/selection_grips.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/text_redraw_state.h"
#include "vector/transform_panel.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"
#include "vector/zei_file.h"

namespace pelo {

// Must stay callable during static initialisation, because kStartValuesTaken is built from it.
void ResetVectorState() {
  RestoreStartValues<SelectionGripsPending, ViewFitState>();          // view_state.h
  RestoreStartValues<Check3DPointsOption, CheckToolRecordsOption>();  // view_state.h
  RestoreStartValues<ChooseFontHook>();                               // font_state.h
  RestoreStartValues<Lg1FormSlots, Lg1FreeSpaceQuery>();              // lg1_state.h
  RestoreStartValues<GlyphView>();                                    // view_state.h
  RestoreStartValues<HzeCurrentFont, HzeHeader>();                    // font_state.h
  RestoreStartValues<ResetFirstFiftyToolsHook>();                     // document_state.h
  RestoreStartValues<ForeignDrawingReader>();
  RestoreStartValues<ScanDpi, ScanHeight, ScanResolution, ScanTraceMode, ScanTraceTolerance,
                     ScanWidth, ScanZoomReduce, ScanZoomSteps>();           // scan_state.h
  RestoreStartValues<GripsEnabled, SelectionBox, SelectionGrips>();         // selection_state.h
  RestoreStartValues<CurrentTextObjectNumber, SldHeader>();                 // document_state.h
  RestoreStartValues<CurrentTextFrame, CurrentTextObject>();                // document_state.h
  RestoreStartValues<TransformPanelState>();                                // view_state.h
  // These three belong together: TextRedrawCalls is the running sum of the calls held in
  // TextRedrawCache, and a stamp that still matched would vouch for entries that are gone.
  RestoreStartValues<TextRedrawCache, TextRedrawCalls, TextRedrawStamp>();  // text_redraw_state.h
  RestoreStartValues<RedoStore, UndoBlockAlloc, UndoScratchFileName,
                     UndoStore>();                            // document_state.h
  RestoreStartValues<SelectionActive>();                      // selection_state.h
  RestoreStartValues<ZeiImage, ZeiImageLength, ZeiLoaded>();  // font_state.h
  // During a redraw this points at the call list inside a TextRedrawCache entry, so it belongs in
  // the same reset as the cache.
  RestoreStartValues<GlyphDrawRecording>();                   // font_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetVectorState);

}  // namespace pelo
