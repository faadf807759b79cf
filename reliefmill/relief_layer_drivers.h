#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clearing_params_record.h"
#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

inline constexpr const char* kToolCentreSurfaceFile = "SRELAR1.TMR";
inline constexpr const char* kReducedSurfaceFile = "SRELAR1.BAK";

// What a relief milling job hands one tool's layer driver.
struct ReliefDriverValues {
  std::string workRelief = "RELAR0.TMR";
  std::string contourFile = "VekArZw.TMP";
  ToolRecord tool{};
  float stepover = 50;         // percent of the tool size
  bool gridReduction = false;  // finishing driver: smoothing
  bool topPlane = false;       // finishing driver only
  std::uint8_t heightsWithZOrigin = 0;
  std::uint8_t surfaceMode = 2;
  bool prePass = false;  // finishing driver only
  char letter = 'H';
  char side = 'A';
  std::int32_t prePassDepth = 0;  // percent of the tool size
  float allowance = 0;
  float rampAngle = 90;  // degrees
  std::int32_t layers = 1;
  float millingLineAngle = 0;  // radians
  float strategyDistance = 0;
  float blockLineAngle = 0;  // degrees
  ClearingParameters clearing{};
  float tolerance = 0.01f;
};

// One tool's paths into its layer file: the roughing tool into PLayer2.TMP
// (with the pre-pass), the pre-finishing tool into PLayer1.TMP, over the
// working relief reduced to a quarter of the stepover (when switched on) for
// a tool grown by one grid step; the finishing tool into PLayer0.TMP over
// the full relief, optionally smoothed. Each layer file starts with the
// tool's 12 header records. When the tool-centre surface fails no layer file
// is left for the tool and OperationState keeps the failure; the scratch
// reliefs SRELAR1.TMR and SRELAR1.BAK are gone afterwards in every case.
void RoughingLayerDriver(const ReliefDriverValues& values);
void PrefinishingLayerDriver(const ReliefDriverValues& values);
void FinishingLayerDriver(const ReliefDriverValues& values);

// The tool-centre surface of SRELAR1.BAK into SRELAR1.TMR for a copy of the
// tool grown by one grid step (two when the surface mode is below 2).
void CompensateWithGridAllowance(const ToolRecord& tool, std::uint8_t surfaceMode);

// The pre-pass of a roughing tool: for side 'A' and a pre-pass depth of 10
// to 998 % of the tool size, the outline of the letter's pre-pass drapes
// onto the surface and goes into the layer file in as many layers of that
// depth as the greatest depth needs.
void ReliefLayerPrepare(const std::string& reliefFile, const std::string& layerFile,
                        std::int32_t prePassDepth, char side, char letter, float tipRadius,
                        float ballRadius, float stepover, float allowance, float rampAngle,
                        float tolerance);

// trunc(greatest depth / layer depth) + 1 with the layer depth p % of the
// tool size.
std::int32_t PrePassLayerCount(float greatestDepth, float toolSize, std::int32_t prePassDepth);

// The pre-pass outline over the rectangle into a new outline file.
void PrePassOutline(char letter, char side, const std::string& outlineFile,
                    const PathBounds2D& rect, float d);

}  // namespace pelo
