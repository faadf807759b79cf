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

void LoadTextObjectHeader() {
  std::memset(&SldHeader, 0, sizeof SldHeader);
  FileRec f;
  SysAssign(f, kTextObjectFileName);
  FileMode = 0;
  SysReset(f, 1);
  FileMode = 2;
  if (IOResult() != 0) return;
  std::int64_t got = 0;
  SysBlockRead(f, &SldHeader, sizeof SldHeader, got);
  if (got != static_cast<std::int64_t>(sizeof SldHeader))
    std::memset(&SldHeader, 0, sizeof SldHeader);
  SysClose(f);
  IOResult();
}

std::int32_t TextObjectOffset(int index) {
  if (index <= 0) return 0;
  return (index < 4000 ? index : 4000) * 219;
}

void NewTextObject() {
  std::memset(CurrentTextObject, 0, sizeof CurrentTextObject);
}
void ClearTextCompanion() {
  std::memset(CurrentTextFrame, 0, sizeof CurrentTextFrame);
}
void LogTextSettings() {}
void CheckStoredTextParams() {}

void BuildFontList(int) {}
void FreeFontList() {}
void HzeFontFree() {}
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

void DrawVisibleTextObjects() {}
void TextObjectsExtents(PathBounds2D&) {}
void ClearHeaderNotes() {
  for (int i = 0; i < kFileNoteLines; ++i) SldHeader.Note.lines[i].clear();
  CurrentFileNote = SldHeader.Note;
  WriteTextObjectHeader(SldHeader, CurrentTextObjectNumber);
}
// The header alone, with the current work area and frame margins.
void ClearTextObjects() {
  SldHeader.WorkArea = WorkArea;
  SldHeader.MarginLeft = FrameSettings.left;
  SldHeader.MarginTop = FrameSettings.top;
  SldHeader.MarginRight = FrameSettings.right;
  SldHeader.MarginBottom = FrameSettings.bottom;
  SldHeader.TextCount = 0;
  DeleteFileIfExists(kTextObjectFileName);
  WriteTextObjectHeader(SldHeader, 0);
  CurrentTextObjectNumber = 1;
  CreateEmptyFile("VekAR2.TMP");
  NewTextObject();
  ClearTextCompanion();
}
bool TextObjectUnusable(const std::uint8_t* object) {
  const std::uint8_t length = object[57];
  return length == 0 || length > 100;
}
bool ClampTextLength(std::uint8_t* object) {
  if (object[57] > 100) object[57] = 100;
  return object[57] != 0;
}
std::string ChooseFontDialog(const std::string&) {
  return {};
}
void LoadScanSettings() {}
void DrawScanRaster() {}
void ScanRasterExtents(PathBounds2D&) {}
void ResetTransformPanelState() {}
void UndoInit() {}
void DrawTextObjectsOfFile(const std::string&) {}
bool LayerDialog(int, std::uint8_t*) {
  return false;
}

}  // namespace pelo
