#include "vector/pending_services.h"

#include <cstring>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_settings.h"

namespace pelo {

void GlyphViewStateInit() {}
void GlyphViewRedraw() {}

void ClearAuxVectorBuffer() {
  DeleteFileIfExists("VekAR1.TMP");
  SelectionActive = false;
}
void FlushAuxVectorBuffer(const std::string&) {}
void FlushAuxVectorBufferToLayer() {}
void AdoptIntermediateVectors() {}
void ClearVectorClipboard() {}
void SelectWholeLayer() {}
void CopySelectionToClipboard() {}
void DeleteSelection() {}
void TransformSelectionPanel() {}
void PasteClipboardToSelection() {}
void CutSelectionToClipboard() {}
bool HandleGripClick() {
  return false;
}
bool IsNearGuideLine() {
  return false;
}
void EraseTransformGrips() {}
void DrawSelectionGrips() {}

void TextObjectsExtents(PathBounds2D&) {}
void LoadScanSettings() {}
void DrawScanRaster() {}
void ScanRasterExtents(PathBounds2D&) {}
void ResetTransformPanelState() {}
void UndoInit() {}

}  // namespace pelo
