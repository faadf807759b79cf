#pragma once
// The .SLD drawing file: the header, the text objects, then the vectors,
// guide lines, tools, frame and properties sections whose offsets the
// header holds.
#include <cstdint>
#include <string>

namespace pelo {

enum SldContentMode : std::int16_t {
  kSldVectorsOnly = 1,         // the source file's bytes as the vectors
  kSldSourceWithSettings = 2,  // ... plus guide lines, tools, frame, properties
  kSldWholeDrawing = 255,      // text objects and all layers plus the rest
};

inline constexpr const char* kFrameFileName = "RAHMEN.TMP";

// Writes a drawing file through a scratch file that replaces the target
// only after a complete write; a failed write keeps the old file, shows
// message 8 and returns false.
bool WriteSldFile(const std::string& source, const std::string& target, std::int16_t mode);

// Reads a drawing file: mode 0 makes it the drawing, mode 1 adds its
// vectors, text objects and properties to the current one. False when the
// file cannot be read as a drawing or the user stopped at a missing font.
bool ReadSldFile(const std::string& name, std::uint8_t mode);

}  // namespace pelo
