/*
 * Runs the two relief milling jobs, one with up to three tools and one with a single finishing
 * tool. Both prepare the depth range and the contour file, let a dialog edit the settings, store
 * them, check tools and strategy letters, and only then remove old layer files and start the
 * drivers. DriverValues combines a tool's settings block with the values shared by the whole job,
 * and the job adds the switches that depend on the tool. A driver's outcome comes back through
 * ReliefTakeStateResult, and a result other than 0 keeps the later tools from running.
 */
#include "reliefmill/relief_milling_jobs.h"

#include <cmath>
#include <numbers>

#include "platform/clearing_params_record.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "reliefmill/relief_layer_drivers.h"
#include "reliefmill/relief_mill_reduction.h"
#include "reliefmill/relief_milling_rules.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/relief_tool_compensation.h"
#include "toolpath/contour_intersections.h"
#include "vector/depth_warning_flag.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/relief_projection.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

namespace {

constexpr std::uint8_t kJobToolChecks =
    kToolCheckCutterSize | kToolCheckFeed | kToolCheckPlungeFeed | kToolCheckChangeStation;
constexpr std::int16_t kJobToolColour = 274;

// The values every driver of one job shares, read once per job.
struct JobValues {
  float rampAngle = 30;
  float allowance = 0.1f;
  float tolerance = 0.001f;
  float millingLineAngle = 0;  // radians
  ClearingParameters clearing{};
};

JobValues ReadJobValues() {
  JobValues v;
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  v.rampAngle = general.MillingRampAngle;
  // A negative allowance is treated as none.
  v.allowance = general.MillingAllowance < 0 ? 0.0f : general.MillingAllowance;
  v.tolerance = general.MillingTolerance;
  const auto view3d = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  // Stored in degrees and needed in radians: 90 becomes about 1.571.
  v.millingLineAngle = static_cast<float>(view3d.MillingLineAngle * std::numbers::pi / 180.0);
  v.clearing = ParGetRecord<ClearingParameters>(kParClearingSection);
  return v;
}

ReliefDriverValues DriverValues(const ReliefMillingToolBlock& block, const ToolRecord& tool,
                                const JobValues& job) {
  // The fields gridReduction, topPlane and prePass keep their default of false here; each job sets
  // those its driver needs.
  ReliefDriverValues v;
  v.contourFile = kMillingContourFile;
  v.tool = tool;
  v.stepover = block.Stepover;
  v.heightsWithZOrigin = HeightsWithZOrigin;
  // Fixed at 2 whatever the block's SurfaceMode says, so the tool grows by one grid step and not
  // by two.
  v.surfaceMode = 2;
  v.letter = block.StrategyLetter;
  v.side = block.Side;
  v.prePassDepth = block.PrePassDepth;
  v.allowance = job.allowance;
  v.rampAngle = job.rampAngle;
  v.layers = block.Layers;
  v.millingLineAngle = job.millingLineAngle;
  v.strategyDistance = block.StrategyDistance;
  // Stays in degrees, unlike millingLineAngle above.
  v.blockLineAngle = block.LineAngle;
  v.clearing = job.clearing;
  v.tolerance = job.tolerance;
  return v;
}

void ShowCaption(int message) {
  if (ReliefMillingDialogs.showCaption)
    ReliefMillingDialogs.showCaption(GetMessageText(message, -39));
}

// Steps shared by both jobs before the dialog: a relief with data and a
// depth range that may be milled.
bool PrepareBox(ReliefBox& box) {
  ErrorState = 0;
  if (!CheckWorkReliefExists()) return false;
  ReliefMillingBox(box);
  // The warning needs the heights as read; the next call turns them into depths.
  if (!WarnPositiveDepth(box.minZ, box.maxZ)) return false;
  MillingDepthRangeFromBox(box);
  return true;
}

bool ToolValuesUsable(const ToolRecord& tool, int captionMessage) {
  // Returns a bit set of the problems found among the requested checks, 0 meaning that the tool
  // can be used.
  const std::uint8_t problems = CheckToolValues(tool, kJobToolChecks);
  if (problems == 0) return true;
  ShowToolValueProblem(GetMessageText(captionMessage, -39), problems);
  return false;
}

// True when the job may go on: no letter needs contours without
// intersections, or the contours have none.
bool ContoursFitLetters(std::initializer_list<char> letters) {
  // The first of these letters decides for all of them, because every tool works from the same
  // contour file and one count is enough. With other letters the contours are not examined.
  for (char letter : letters)
    if (letter == 'D' || letter == 'E' || letter == 'F')
      return !CountContourIntersections(kMillingContourFile, false, true);
  return true;
}

// Called after the last check that can refuse the job, so a cancelled or refused job returns
// before the layer files of an earlier run are deleted.
JobValues StartDrivers() {
  RedrawCurrentView("", 7);
  MarkStartTime();
  DeletePLayerFiles(0);
  return ReadJobValues();
}

void FinishJob(const ReliefBox& box, std::uint8_t result) {
  ProgressClear();
  // The depth is stored whatever the result; for a result of 0 the notice below stays silent.
  SetReliefParamValue(box.maxZ);
  ShowReliefModeNotice(result);
}

}  // namespace

void ShowToolValueProblem(const std::string& caption, std::uint8_t problems) {
  // Several bits may be set, but one message is shown: the cutter size comes first, then either
  // feed, then the change station. A tool lacking both size and feed is reported for its size.
  int message = 0;
  if (problems & kToolCheckCutterSize)
    message = 1032;
  else if (problems & (kToolCheckFeed | kToolCheckPlungeFeed))
    message = 1033;
  else if (problems & kToolCheckChangeStation)
    message = 1034;
  if (message == 0) return;
  ShowMessageBox(caption + "\n" + GetMessageText(message, -39));
}

void ReliefMillingBox(ReliefBox& box) {
  GetWorkReliefExtents(box, HeightsWithZOrigin != 0);
}

void MillingDepthRangeFromBox(ReliefBox& box) {
  // With a z origin the heights change sign and the limits swap: -5 to -1 becomes 1 to 5. Without
  // one the range is moved to start at 0: 2 to 7 becomes 0 to 5. Either way maxZ ends up as the
  // greatest depth.
  if (HeightsWithZOrigin != 0) {
    // Kept aside because box.minZ is overwritten before box.maxZ is computed from it.
    const float minZ = box.minZ;
    box.minZ = -box.maxZ;
    box.maxZ = -minZ;
  } else {
    box.maxZ = box.maxZ - box.minZ;
    box.minZ = 0;
  }
}

bool ContourFileReady() {
  // Below 4 bytes the file counts as holding no contours, and the dialog is told so through
  // contourMode.
  if (FileSizeByName(kMillingContourFile) < 4) return false;
  // The call with 0 decides whether the user is asked; the call with 2 follows only on a yes.
  if (FixDeepLineRecords(kMillingContourFile, 0) != 0 && AskYesNo(GetMessageText(2240, -39) + "?"))
    FixDeepLineRecords(kMillingContourFile, 2);
  // Contours that are not closed bring up a message but do not stop the job.
  if (!AllContoursClosed(kMillingContourFile)) ShowMessageBox(GetMessageText(1395, -39));
  return true;
}

void ReliefMillingThreeTools() {
  ReliefBox box{};
  if (!PrepareBox(box)) return;
  ToolRecord tools[3];
  for (ToolRecord& tool : tools) InitToolRecord(tool, kJobToolColour);
  auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  const bool contourMode = ContourFileReady();

  // The dialog fills both the settings and the tool records; without a registered dialog the job
  // ends as cancelled and stores nothing.
  const std::uint8_t code = ReliefMillingDialogs.threeTools
                                ? ReliefMillingDialogs.threeTools(settings, tools, contourMode)
                                : kMillingDialogCancelled;
  if (code == kMillingDialogCancelled) {
    ErrorState = 1;
    return;
  }
  // Stored before the tools are checked, so the user's entries are kept even if a tool is refused
  // below.
  ParPutRecord(kReliefMillingSection, settings);

  const ReliefMillingToolBlock* blocks[3] = {&settings.Roughing, &settings.PreFinishing,
                                             &settings.Finishing};
  const bool used[3] = {blocks[0]->ToolNumber >= 0, blocks[1]->ToolNumber >= 0,
                        blocks[2]->ToolNumber >= 0};
  bool flankWarned = false, toolsUsable = true;
  // The loop goes on after a bad tool, so that the user learns about all of them in one run.
  // Messages 688 to 690 name the roughing, pre-finishing and finishing tool in the order of the
  // array.
  for (int i = 0; i < 3; ++i) {
    if (!used[i]) continue;
    if (!ToolValuesUsable(tools[i], 688 + i)) toolsUsable = false;
    // A finishing tool with a wider flank than the tool before it leaves
    // steps that it cannot reach; the user is told once.
    if (i < 2 && used[2] && !flankWarned && tools[i].FlankAngle < tools[2].FlankAngle) {
      ShowMessageBox(GetMessageText(2614, -39) + "\n" + GetMessageText(2615, -39) + "\n" +
                     GetMessageText(2616, -39));
      flankWarned = true;
    }
  }
  if (!toolsUsable) return;
  if (!ContoursFitLetters(
          {blocks[0]->StrategyLetter, blocks[1]->StrategyLetter, blocks[2]->StrategyLetter}))
    return;

  const JobValues job = StartDrivers();
  // Carries the outcome from tool to tool. It starts at 0, so the first tool in use runs even when
  // the ones before it are switched off.
  std::uint8_t result = 0;
  if (used[0]) {
    ShowCaption(688);
    ReliefDriverValues v = DriverValues(settings.Roughing, tools[0], job);
    v.gridReduction = settings.Roughing.SwitchByte2 != 0;
    RoughingLayerDriver(v);
    result = ReliefTakeStateResult();
  }
  if (used[1] && result == 0) {
    ShowCaption(689);
    ReliefDriverValues v = DriverValues(settings.PreFinishing, tools[1], job);
    v.gridReduction = settings.PreFinishing.SwitchByte2 != 0;
    PrefinishingLayerDriver(v);
    result = ReliefTakeStateResult();
  }
  if (used[2] && result == 0) {
    ShowCaption(690);
    ReliefDriverValues v = DriverValues(settings.Finishing, tools[2], job);
    // The finishing tool's smoothing switch is kept in the PreFinishing block; SwitchByte1 of its
    // own block holds the top plane switch.
    v.gridReduction = settings.PreFinishing.SwitchByte1 != 0;
    v.topPlane = settings.Finishing.SwitchByte1 != 0;
    // The finishing tool takes over the pre-pass when there is no roughing tool to do it.
    v.prePass = !used[0];
    // Replaces the block's own layer count set by DriverValues with one worked out from the
    // settings of all three tools.
    v.layers = FinishingLayerCount(settings);
    FinishingLayerDriver(v);
    result = ReliefTakeStateResult();
  }
  FinishJob(box, result);
}

void ReliefMillingSingleTool() {
  ReliefBox box{};
  if (!PrepareBox(box)) return;
  ToolRecord tool;
  InitToolRecord(tool, kJobToolColour);
  auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  // The dialog edits a copy, which goes back into the Finishing block only after it was confirmed.
  ReliefMillingToolBlock block = settings.Finishing;
  const bool contourMode = ContourFileReady();

  const std::uint8_t code =
      ReliefMillingDialogs.singleTool
          ? ReliefMillingDialogs.singleTool(settings, block, tool, contourMode, true,
                                            GetMessageText(3795, -39), 1787)
          : kMillingDialogCancelled;
  if (code == kMillingDialogCancelled) {
    ErrorState = 1;
    return;
  }
  settings.Finishing = block;
  ParPutRecord(kReliefMillingSection, settings);

  // Without a tool the check and the driver are skipped, while StartDrivers and FinishJob still
  // run.
  const bool used = block.ToolNumber >= 0;
  if (used && !ToolValuesUsable(tool, 690)) return;
  if (!ContoursFitLetters({block.StrategyLetter})) return;

  const JobValues job = StartDrivers();
  if (used) {
    ShowCaption(690);
    ReliefDriverValues v = DriverValues(block, tool, job);
    v.gridReduction = settings.PreFinishing.SwitchByte1 != 0;
    v.topPlane = block.SwitchByte1 != 0;
    // No other tool goes before this one, so it does the pre-pass itself, and its layer count
    // stays the one from its block.
    v.prePass = true;
    FinishingLayerDriver(v);
  }
  FinishJob(box, ReliefTakeStateResult());
}

}  // namespace pelo
