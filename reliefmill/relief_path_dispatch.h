#pragma once

#include <cstdint>
#include <string>

#include "platform/clearing_params_record.h"

namespace pelo {

inline constexpr const char* kOutlineFile = "VekAR1.TMP";
inline constexpr const char* kDrapedFile = "VekAR2.TMP";

// The block values a strategy dispatcher works with.
struct ReliefStrategyValues {
  float allowance = 0;  // roughing dispatcher only
  float rampAngle = 0;  // degrees
  std::int32_t layers = 1;
  float millingLineAngle = 0;  // radians
  float strategyDistance = 0;  // mm
  float blockLineAngle = 0;    // degrees
  bool topPlane = false;       // finishing dispatcher only
  ClearingParameters clearing{};
  float tolerance = 0.01f;
};

// Builds the planar outline of a strategy letter into VekAR1.TMP, drapes it
// onto the tool-centre surface into VekAR2.TMP, joins the rows of b, h and v
// into one zigzag and appends the path, cut into depth layers, to the
// tool's layer file. The letters r and s never get ramped entries. The
// roughing dispatcher (roughing and pre-finishing tools) samples at the
// stepover and leaves the allowance; the finishing dispatcher samples at the
// grid step, reads R as S, builds the pattern letters G, Q, U, q, u and may
// start at the top plane.
//
// Nothing happens while OperationState is above 0. A letter without a
// builder, and a builder that fails (ErrorState or OperationState set), end
// the dispatch before draping, so no outline left from an earlier step is
// ever draped into this tool's layer.
void RoughingPathDispatch(const std::string& surfaceFile, const std::string& layerFile,
                          const std::string& contourFile, char side, char letter, float tipRadius,
                          float ballRadius, float stepover, const ReliefStrategyValues& values);
void FinishingPathDispatch(const std::string& surfaceFile, const std::string& layerFile,
                           const std::string& contourFile, char side, char letter, float tipRadius,
                           float ballRadius, float stepover, const ReliefStrategyValues& values);

// Rewrites a path file in place as one zigzag: every second piece (from a
// move to the next) runs backwards, and every piece after the first is
// joined to the one before it without its move.
void AlternatePieceDirections(const std::string& pathFile);

}  // namespace pelo
