#pragma once
// The text objects of the drawing: the work file HS01.TMP (a drawing
// header, then each object's 160-byte record and its 59-byte frame), the
// current text object, their checks and repairs, and drawing them, turning
// them into layer vectors and counting them per layer.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "vector/sld_header.h"
#include "vector/text_layout.h"
#include "vector/text_params.h"

namespace pelo {

constexpr int kMaxTextObjects = 4000;
constexpr int kMaxTextLayer = 50;

TextObjectRecord TextObjectFromBytes(const std::uint8_t* bytes);
void TextObjectToBytes(const TextObjectRecord& t, std::uint8_t* bytes);

// Unusable for layout (the ranges beyond which the layout cannot work).
bool TextObjectInvalid(const TextObjectRecord& t);
// The text is empty or the object is invalid.
bool TextObjectUnusable(const std::uint8_t* object);
// Cuts the text of a text object to 100 characters; true when it was not
// empty.
bool ClampTextLength(std::uint8_t* object);
// Replaces every field outside its range by its repair value; the number of
// fields replaced.
int RepairTextObject(TextObjectRecord& t);

// Byte offset of object index (0-based) behind the header. An index beyond
// the objects plus one is reported and replaced by the count plus one.
std::int32_t TextObjectOffset(int index);
// Object numbers beyond the file's room are refused with a message; true
// when number may be written.
bool TextObjectNumberAllowed(int number);

// Reads the header of HS01.TMP, which is created (with the defaults of a
// new drawing) when missing or shorter than a header.
void ReadTextObjectHeader(SldHeaderRecord& header);
void LoadTextObjectHeader();
void ClearHeaderNotes();
void ClearTextObjects();
void ClearTextCompanion(std::uint8_t* frame);
void ClearTextCompanion();

// A new object from the stored text parameters, placed at the top middle of
// the work area on the current layer, with an empty text.
void NewTextObject(TextObjectRecord& t);
void NewTextObject();
// Settings section 38 is reset to its defaults when it holds an invalid
// object.
void CheckStoredTextParams();
void LogTextSettings();

bool TextFrameOutsideView(const TextFrame& frame);
// Draws the objects of HS01.TMP on shown layers; invalid objects and objects
// on layers above 50 are passed over.
void DrawAllTextObjects();
void DrawVisibleTextObjects();
// Draws the text objects of a drawing file (header, then 160-byte objects)
// through the current world view, for its preview: each frame in colour 3
// and, where the letters are large enough to read, the text in colour 274.
// Objects whose font file is missing are passed over; the file is only read.
void DrawTextObjectsOfFile(const std::string& fileName);
// Appends every object's outlines to the file of its layer; with clear set
// the text objects are removed afterwards.
void TextObjectsToLayers(bool clear);

struct TextLayerCounts {
  std::int32_t characters[kMaxTextLayer + 1];  // text characters above the space
  std::uint16_t objects[kMaxTextLayer + 1];    // objects with a text
};
void CountTextPerLayer(TextLayerCounts& counts);

// Repairs HS01.TMP in place (start-up); the number of repairs.
void RepairTextObjects(std::int32_t& repairs);

}  // namespace pelo
