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
#include "vector/transform_panel.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"
#include "vector/zei_file.h"

namespace pelo {

void ResetVectorState() {
  RestoreStartValues<SelectionGripsPending, ViewFitState>();          // drawing_view.h
  RestoreStartValues<Check3DPointsOption, CheckToolRecordsOption>();  // element_queries.h
  RestoreStartValues<ChooseFontHook>();                               // font_list.h
  RestoreStartValues<Lg1FormSlots, Lg1FreeSpaceQuery>();              // lg1_state.h
  RestoreStartValues<GlyphView>();                                    // glyph_view.h
  RestoreStartValues<HzeCurrentFont, HzeHeader>();                    // hze_font.h
  RestoreStartValues<ResetFirstFiftyToolsHook>();                     // layer_sets.h
  RestoreStartValues<ForeignDrawingReader>();
  RestoreStartValues<ScanDpi, ScanHeight, ScanResolution, ScanTraceMode, ScanTraceTolerance,
                     ScanWidth, ScanZoomReduce, ScanZoomSteps>();    // scan_raster.h
  RestoreStartValues<GripsEnabled, SelectionBox, SelectionGrips>();  // selection_grips.h
  RestoreStartValues<CurrentTextObjectNumber, SldHeader>();          // sld_header.h
  RestoreStartValues<CurrentTextFrame, CurrentTextObject>();         // text_objects.h
  RestoreStartValues<TransformPanelState>();                         // transform_panel.h
  RestoreStartValues<RedoStore, UndoBlockAlloc, UndoScratchFileName, UndoStore>();  // undo_store.h
  RestoreStartValues<SelectionActive>();                      // vector_clipboard.h
  RestoreStartValues<ZeiImage, ZeiImageLength, ZeiLoaded>();  // zei_file.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetVectorState);

}  // namespace pelo
