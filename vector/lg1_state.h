#pragma once
// What the LG1 file operations ask of the dialogs and of the system; the
// vector dialogs fill the forms at start-up. An empty form slot answers as a
// cancelled form does (nothing changes), an empty free-space slot asks the
// file system.
#include <cstdint>
#include <string>

namespace pelo {

struct Lg1Forms {
  // The pen-record question: answer comes in as stored (0 or 1) and goes out
  // as chosen; false when the form was cancelled.
  bool (*askPenRemoval)(std::uint8_t& answer) = nullptr;
  // The LG1 export options: the 3D-move flag (0 or 1) and the move
  // distance; false when the form was cancelled.
  bool (*askExportOptions)(std::uint8_t& withMoves, float& distance) = nullptr;
};
inline Lg1Forms Lg1FormSlots;

// Free bytes in the folder of a target file (tests put a simulated medium
// here).
inline std::int64_t (*Lg1FreeSpaceQuery)(const std::string& folder) = nullptr;

}  // namespace pelo
