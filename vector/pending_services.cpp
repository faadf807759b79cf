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

void DrawVisibleTextObjects() {}
void TextObjectsToLayers(bool) {}
void LayOutTextFrame(const SldHeaderRecord&, const std::uint8_t*, std::uint8_t*) {}
void TextObjectGlyphVectors(const SldHeaderRecord&, const std::uint8_t*, const std::uint8_t* frame,
                            std::vector<PathRecord>& out) {
  // Corners 1 to 4 from byte 24 of the frame, closed back to corner 1.
  for (int i = 0; i <= 4; ++i) {
    float xy[2];
    std::memcpy(xy, frame + 24 + 8 * (i % 4), sizeof xy);
    out.push_back(PathRecord{i == 0 ? kPathMove : kPathDraw, xy[0], xy[1], 0});
  }
}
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
bool LayerDialog(int, std::uint8_t*) {
  return false;
}

void Show3DPathPreview(int) {
  ++PathPreviewRequests;
}

bool WarnPositiveDepth(float minZ, float maxZ) {
  if (HeightsWithZOrigin == 0 || (!(maxZ > 0) && !(minZ > 0))) return true;
  std::string text;
  for (int n = 2047; n <= 2050; ++n) {
    if (!text.empty()) text += '\n';
    text += GetMessageText(n, -39);
  }
  ShowMessageBox(text);
  return false;
}

}  // namespace pelo
