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

// The rotatable 3D preview of the tool-path layers. Until it is built it
// only counts the requests, so that callers can be seen to open it.
void Show3DPathPreview(int mode);
inline int PathPreviewRequests = 0;

// With the depth warning on (HeightsWithZOrigin) a depth range that reaches
// above 0 is refused with messages 2047 to 2050; true when it may be milled.
bool WarnPositiveDepth(float minZ, float maxZ);

}  // namespace pelo
