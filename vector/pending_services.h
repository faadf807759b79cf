#pragma once
// The least form of the drawing services that start-up, the command loop and
// the shutdown call before the drawing view, the selection, the text objects
// and the fonts are built. Each stands for the routine of the same name and
// does only what its callers rely on.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "vector/sld_header.h"

namespace pelo {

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

// The text objects of the visible layers drawn into the view, and their
// extents (nothing yet: the box stays as it is).
void DrawVisibleTextObjects();
void TextObjectsExtents(PathBounds2D& box);
void ClearHeaderNotes();
void ClearTextObjects();
// The text of a text object (the string at byte 57) is empty, or the object
// cannot be laid out.
bool TextObjectUnusable(const std::uint8_t* object);
// Cuts the text of a text object to 100 characters; true when it was not
// empty.
bool ClampTextLength(std::uint8_t* object);
// Lets the user choose an engraving font; the empty name when nothing was
// chosen.
std::string ChooseFontDialog(const std::string& current);
// The scan raster: its settings, its picture for the current window and its
// extents (none yet).
void LoadScanSettings();
void DrawScanRaster();
void ScanRasterExtents(PathBounds2D& box);
// The kept values of the transform panel.
void ResetTransformPanelState();
// The undo store starts empty.
void UndoInit();
// The text objects of a drawing file or of an HS01.TMP-style file (header,
// then the text objects) drawn through the current world view: each
// outline frame in colour 3 and, when large enough, its text in colour 274.
// Nothing yet.
void DrawTextObjectsOfFile(const std::string& fileName);
// The layer panel: mode 1 lets the user switch visibility too; true when a
// visibility flag was switched. Until it is built nothing changes.
bool LayerDialog(int mode, std::uint8_t* visible);

}  // namespace pelo
