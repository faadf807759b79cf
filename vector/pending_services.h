#pragma once
// The least form of the drawing services that start-up, the command loop and
// the shutdown call before the drawing view, the selection, the text objects
// and the fonts are built. Each stands for the routine of the same name and
// does only what its callers rely on.
#include <cstdint>
#include <string>
#include <vector>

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

// The text objects of the visible layers drawn into the view.
void DrawVisibleTextObjects();
// Turns the text objects into layer vectors, with clear removing them
// afterwards. Until the fonts are built nothing is converted.
void TextObjectsToLayers(bool clear);
// Lays a text object out with the header's text settings and writes its
// frame anew. Until the fonts are built the frame stays as stored.
void LayOutTextFrame(const SldHeaderRecord& header, const std::uint8_t* object,
                     std::uint8_t* frame);
// Appends the glyph strokes of a laid-out text object. Until the fonts are
// built its frame's outline stands for them.
void TextObjectGlyphVectors(const SldHeaderRecord& header, const std::uint8_t* object,
                            const std::uint8_t* frame, std::vector<PathRecord>& out);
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
// The layer panel: mode 1 lets the user switch visibility too; true when a
// visibility flag was switched. Until it is built nothing changes.
bool LayerDialog(int mode, std::uint8_t* visible);

// The rotatable 3D preview of the tool-path layers. Until it is built it
// only counts the requests, so that callers can be seen to open it.
void Show3DPathPreview(int mode);
inline int PathPreviewRequests = 0;

// With the depth warning on (HeightsWithZOrigin) a depth range that reaches
// above 0 is refused with messages 2047 to 2050; true when it may be milled.
bool WarnPositiveDepth(float minZ, float maxZ);

}  // namespace pelo
