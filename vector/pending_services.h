#pragma once
// The least form of the drawing services that start-up, the command loop and
// the shutdown call before the drawing view, the selection, the text objects
// and the fonts are built. Each stands for the routine of the same name and
// does only what its callers rely on.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

void GlyphViewStateInit();
void GlyphViewRedraw();

inline bool SelectionActive = false;
// Deletes the selection buffer VekAR1.TMP.
void ClearAuxVectorBuffer();
void FlushAuxVectorBuffer(const std::string& layerFileName);
void FlushAuxVectorBufferToLayer();
void AdoptIntermediateVectors();
void ClearVectorClipboard();
void SelectWholeLayer();
void CopySelectionToClipboard();
void DeleteSelection();
void TransformSelectionPanel();
void PasteClipboardToSelection();
void CutSelectionToClipboard();
bool HandleGripClick();
bool IsNearGuideLine();
void EraseTransformGrips();
void DrawSelectionGrips();

// The extents of the text objects (nothing yet: the box stays as it is).
void TextObjectsExtents(PathBounds2D& box);
// The scan raster: its settings, its picture for the current window and its
// extents (none yet).
void LoadScanSettings();
void DrawScanRaster();
void ScanRasterExtents(PathBounds2D& box);
// The kept values of the transform panel.
void ResetTransformPanelState();
// The undo store starts empty.
void UndoInit();

}  // namespace pelo
