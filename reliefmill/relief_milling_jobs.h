#pragma once
// The relief milling jobs: the working relief into the tool-path layers of
// one tool (PLayer0.TMP) or of a roughing, a pre-finishing and a finishing
// tool (PLayer2.TMP, PLayer1.TMP, PLayer0.TMP). The dialogs live in the ui
// library and are reached through ReliefMillingDialogs.
#include <cstdint>
#include <string>

#include "platform/tool_record.h"
#include "relief/relief_header.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

inline constexpr const char* kMillingContourFile = "VekArZw.TMP";

// Exit codes of the dialogs.
inline constexpr std::uint8_t kMillingDialogCancelled = 3, kMillingDialogConfirmed = 8;

// Filled by the ui library at start-up. An empty dialog slot answers as a
// cancelled dialog, so no job runs; an empty caption slot shows nothing.
struct ReliefMillingDialogSlots {
  std::uint8_t (*threeTools)(ParReliefMilling& settings, ToolRecord (&tools)[3],
                             bool contourMode) = nullptr;
  std::uint8_t (*singleTool)(ParReliefMilling& settings, ReliefMillingToolBlock& block,
                             ToolRecord& tool, bool contourMode, bool finishingColumn,
                             const std::string& title, std::int16_t helpNumber) = nullptr;
  // The relief layer job: edits the roughing block and loads its tool.
  std::uint8_t (*layerJob)(ReliefMillingToolBlock& block, ToolRecord& tool,
                           const ReliefHeader& header) = nullptr;
  // The tool caption in the message line while its driver runs.
  void (*showCaption)(const std::string& caption) = nullptr;
};

void ReliefMillingThreeTools();
void ReliefMillingSingleTool();

// Contour mode: the contour file holds at least 4 bytes. Deep line records
// are offered for repair and open contours are reported on the way.
bool ContourFileReady();

// The caption of a tool and the first of messages 1032 (no cutting radius),
// 1033 (no feed or plunge feed) and 1034 (no change station) that applies.
void ShowToolValueProblem(const std::string& caption, std::uint8_t problems);

// The working relief's extents with HeightsWithZOrigin as z-origin flag,
// and the depth range the jobs mill from it.
void ReliefMillingBox(ReliefBox& box);
void MillingDepthRangeFromBox(ReliefBox& box);

}  // namespace pelo

// The state this header's routines keep, which needs the types above.
#include "reliefmill/relief_milling_state.h"
