#pragma once

#include <cstdint>
#include <string_view>

namespace pelo {

// Work files of the joining in the program folder: the result of a pass;
// the source of the later passes and at the end the closed contours; the
// overflow of a long contour while the result is split.
inline constexpr std::string_view kJoinResultFile = "VekAR3.TMP";
inline constexpr std::string_view kJoinSourceFile = "VekAR2.TMP";
inline constexpr std::string_view kJoinSpillFile = "VekAR5.TMP";

// ErrorState codes of a pass: a source or result too short, a record
// transfer that moved fewer records than asked.
inline constexpr std::int32_t kJoinTooShort = 100;
inline constexpr std::int32_t kJoinTransferShort = 102;

// Tolerance of the first pass; each pass that leaves a chain open is
// followed by one at four times the tolerance while it stays at most 1.
inline constexpr double kJoinFirstTolerance = 0.01;
inline constexpr double kJoinLastTolerance = 1.0;

struct ContourJoinOptions {
  // Finds the nearest contour end through a grid over the ends instead of a
  // look at every contour; the chains are the same.
  bool indexed = true;
};

// Chains the loose pieces of a path file into as few contours as possible
// and rewrites the file: the open chains first, then the closed ones, each
// move marked outer (z -4) or inner (z -5). Whatever fails on the way, the
// file keeps its old content and ErrorState is 0 on return.
void JoinPictureContours(std::string_view name, const ContourJoinOptions& options = {});

// One pass: writes destination with the closed contours of source first and
// then every other contour extended, end to end, by the nearest free piece
// within tolerance. Returns the number of chains that stayed open. A
// failure sets ErrorState to kJoinTooShort or kJoinTransferShort unless it
// already holds a code.
std::int32_t JoinContoursPass(std::string_view source, std::string_view destination,
                              double tolerance, const ContourJoinOptions& options = {});

}  // namespace pelo
