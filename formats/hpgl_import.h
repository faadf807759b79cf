#pragma once
// The HP-GL import: a plotter file's moves, lines, arcs, circles and
// rectangles appended as path records, in millimetres by the plotter
// resolution, to the target or, after a pen selection, to that pen's layer.
#include <cstddef>
#include <string>

namespace pelo {

// Command 3008: asks the file in the import folder and reads it.
void ImportHpgl(const std::string& target);
// Reads fileName and appends its drawing to target. A number that cannot
// be read stops the reading with message 58 and ErrorState 1; what was
// written before stays.
void ReadHpglFile(const std::string& target, const std::string& fileName);

// Read window of the file, and the bytes a token may need at its end.
inline constexpr std::size_t kHpglWindow = 3000;
inline constexpr std::size_t kHpglTokenRoom = 80;
// The longest list of skipped mnemonics kept.
inline constexpr std::size_t kHpglSkippedListLength = 253;

}  // namespace pelo
