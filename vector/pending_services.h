#pragma once
// The least form of the drawing services that start-up, the command loop and
// the shutdown call before the drawing view, the selection, the text objects
// and the fonts are built. Each stands for the routine of the same name and
// does only what its callers rely on.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// The header of drawing files and of the text-object work file HS01.TMP;
// the text-object count is the 16-bit value at byte 35.
struct SldHeaderRecord {
  std::uint8_t bytes[379];
};
inline SldHeaderRecord SldHeader{};
std::int16_t SldHeaderTextObjectCount();

inline constexpr const char* kTextObjectFileName = "HS01.TMP";
inline std::int16_t CurrentTextObjectNumber = 1;
inline std::uint8_t CurrentTextObject[160] = {};
inline std::uint8_t CurrentTextFrame[59] = {};

// Reads the header of HS01.TMP into SldHeader (zeroed when the file is
// missing or short).
void LoadTextObjectHeader();
// Byte offset of text object index (0-based) behind the header.
std::int32_t TextObjectOffset(int index);
void NewTextObject();
void ClearTextCompanion();
void LogTextSettings();
void CheckStoredTextParams();

void BuildFontList(int mode);
void FreeFontList();
void HzeFontFree();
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

bool AnyLayerFileHasData(int family);
void DeleteWorkTempFiles(std::uint32_t kinds);
bool SaveDrawingAs(int mode);

// The view's redraws; each records the display type that it shows.
void RedrawCurrentView(const std::string& fileName, int displayType);
void RedrawView(const std::string& fileName, const PathBounds2D& box, int displayType);
void ZoomOut(const std::string& fileName, int displayType);
void ZoomWindow(const std::string& fileName, int displayType);
void ZoomToDisplayExtents(const std::string& fileName, int displayType);
void ZoomPresetMenu(const std::string& fileName, int displayType, int mode);
void RedrawByMode();
void Show3DPathPreview(int mode);
// Stores the work area and its frame settings in the view settings.
void SaveViewSettings();

}  // namespace pelo
