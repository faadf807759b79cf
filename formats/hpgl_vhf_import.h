#pragma once
// The HP-GL import with tool comments: rebuilds a tool-path file from the
// 3D plotter dialect of the tool-changing devices (micrometre moves "GA"
// and "PA", tool calls "T" and "/T" comment lines with the cutting data).
#include <cstddef>
#include <string>

namespace pelo {

// Command 3030: asks the file in the import folder and reads it.
void ImportHpglVhf(const std::string& targetB, const std::string& targetA);
// Reads fileName into the two targets (both emptied first; "GA,,,18000"
// switches the output to A, "GA,,,0" to B; output starts in A).
void ReadHpglVhfFile(const std::string& fileName, const std::string& targetB,
                     const std::string& targetA);

// The longest command kept.
inline constexpr std::size_t kVhfCommandLength = 255;

}  // namespace pelo
