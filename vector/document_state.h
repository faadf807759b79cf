#pragma once
// The drawing as a document: its header and current text object, the
// undo and redo stores, and the slot of the tool reset.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/undo_store.h"

namespace pelo {

// The header of the current drawing.
inline SldHeaderRecord SldHeader{};
// The text object being edited (1-based).
inline std::int16_t CurrentTextObjectNumber = 1;

// The object being edited and its frame, as they stand in HS01.TMP.
inline std::uint8_t CurrentTextObject[kTextObjectSize] = {};
inline std::uint8_t CurrentTextFrame[kTextFrameSize] = {};

// Generation 0 is the newest. Null before UndoInit and after UndoFree.
inline UndoGeneration* UndoStore = nullptr;
inline UndoGeneration* RedoStore = nullptr;
// The path file that part 64 holds.
inline std::string UndoScratchFileName = "VekArZw.TMP";
// Allocates a block of the store; null when memory is short. Tests replace
// it to run out of memory on purpose.
inline void* (*UndoBlockAlloc)(std::size_t bytes) = nullptr;

// The reset of the first fifty tools; the tool library fills it.
inline void (*ResetFirstFiftyToolsHook)() = nullptr;

// Reads a drawing of a foreign format (DXF, HP-GL, EPS or AI, WMF) that the
// import dialog offers into the layers, the current one given; false for a
// file of none of them. The formats fill it in.
inline bool (*ForeignDrawingReader)(const std::string& fileName,
                                    const std::string& layerFile) = nullptr;

}  // namespace pelo
