#pragma once
// Loading the program's plain vector files (.LG1, .TMP, .H2R, .PLI) into
// the drawing's layer files.
#include <cstdint>
#include <string>

namespace pelo {

enum VectorLoadFlags : std::uint8_t {
  kLoadNewDrawing = 1,  // clear the work files, start in layer 0, fit the work area
  kLoadDrawRecords = 4,
  kLoadNoClosingMessage = 16,
};

// Raises the layer count to n (PenMaxIndex n - 1), creating the new layer
// files and storing n in settings section 3; never lowers it.
void SetLayerCount(std::int16_t n);

// A path file with a tool header block: a run of the types 1, 5, 6, 7,
// 150, 151, 152 starting at one of the first five records (after an
// optional leading type-132 record).
bool IsPathFileWithHeader(const std::string& name);

// Loads a vector file into the layer files (flags of VectorLoadFlags);
// false when the extension is unknown, the file cannot be read or a write
// failed (message 8 is shown then). A file with a coordinate that is no
// number or lies beyond any drawing is refused with a message before
// anything of the drawing changes.
bool LoadVectorFile(const std::string& name, std::uint8_t flags);

}  // namespace pelo
