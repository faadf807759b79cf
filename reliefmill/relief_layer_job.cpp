/*
 * Cuts a relief with one tool as a stack of flat layers. ReliefLayerJob checks the relief and its
 * depth range, lets the dialog edit the stored settings, and then works on a reduced copy of the
 * relief: it computes the tool-centre surface from that copy and hands it to ReliefOutlinePaths,
 * which gets PLayer0.TMP as its layer file. The small functions before it hold the arithmetic and
 * the tool test. The steps pass their data on through RELAR1.TMR and RELAR1.BAK, so their order is
 * fixed; ErrorState 1 tells the caller that the job ended at the dialog or at the tool test.
 */
#include "reliefmill/relief_layer_job.h"

#include <algorithm>

#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_header.h"
#include "relief/relief_work_files.h"
#include "reliefmill/relief_mill_reduction.h"
#include "reliefmill/relief_mill_settings.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_outline_paths.h"
#include "reliefmill/relief_tool_compensation.h"
#include "toolpath/tool_table.h"
#include "vector/depth_warning_flag.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr const char* kReduced = "RELAR1.TMR";
constexpr const char* kReducedBackup = "RELAR1.BAK";
constexpr std::int16_t kLayerColour = 13;

}  // namespace

// The two branches meet at 0.2, so the result has no jump there. An allowance of 0.6 gives 0.4 *
// 0.25 + 0.2 = 0.3.
float LayerJobToolAllowance(float allowance) {
  return allowance <= 0.2f ? allowance : (allowance - 0.2f) * 0.25f + 0.2f;
}

float LayerJobTargetPitch(std::int16_t level, float tipRadius, float ballRadius,
                          std::int16_t stepover) {
  if (level == 1) return 0;
  // With a stepover of 50 % and radii of 1 and 2 this is 1.5 mm; level 4 then gives a pitch of
  // 0.15 mm.
  const float d = PercentOfSum(static_cast<float>(stepover), tipRadius, ballRadius);
  switch (level) {
    case 2:
      return d / 32;
    case 3:
      return d / 16;
    case 4:
      return d / 10;
    case 5:
      return d / 6;
    default:
      return d / 4;
  }
}

bool LayerJobToolUsable(const ToolRecord& tool) {
  return (tool.TipRadius > 0 || tool.BallRadius > 0) && tool.FeedXY > 0 && tool.PlungeFeed > 0 &&
         tool.ChangeStation != 0;
}

LayerJobDerived LayerJobDerivedValues(const ReliefHeader& header, std::int16_t layers,
                                      float allowance, std::int16_t stepover,
                                      std::int16_t toolNumber, const ToolRecord& tool) {
  LayerJobDerived v{};
  // A raw range of 1000 at a z step of 0.01 less an allowance of 0.5 leaves 9.5 mm; 4 layers make
  // 2.375 mm each, which is 59.375 % of a tool size of 4.
  const float range = static_cast<float>(header.rawMax - header.rawMin) * header.zStep - allowance;
  v.depthPerLayer = layers > 0 ? range / static_cast<float>(layers) : 0;
  const float size = tool.TipRadius + tool.BallRadius;
  const bool known = toolNumber >= 0 && toolNumber <= 199 && size != 0;
  v.depthPercent = known ? v.depthPerLayer * 100 / size : 0;
  v.stepoverMm = PercentOfSumB(static_cast<float>(stepover), tool.TipRadius, tool.BallRadius);
  return v;
}

void ReliefLayerJob() {
  ErrorState = 0;
  if (!CheckWorkReliefExists()) return;
  ReliefBox box{};
  ReliefMillingBox(box);
  if (!WarnPositiveDepth(box.minZ, box.maxZ)) return;
  // This overwrites minZ and maxZ with depths, so the warning above has to see the box first.
  MillingDepthRangeFromBox(box);

  auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  // A reference, so whatever the dialog changes in the block is already part of the record that
  // ParPutRecord stores.
  ReliefMillingToolBlock& block = settings.Roughing;
  // A stored "no tool" (-1) is shown and used as tool 0.
  block.ToolNumber = std::max<std::int16_t>(static_cast<std::int16_t>(+block.ToolNumber), 0);
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  ToolRecord tool{};
  GetToolRecord(tool, block.ToolNumber);
  // Without a registered dialog the job counts as cancelled.
  const std::uint8_t code = ReliefMillingDialogs.layerJob
                                ? ReliefMillingDialogs.layerJob(block, tool, header)
                                : kMillingDialogCancelled;
  // A cancelled dialog keeps the stored values as they were.
  if (code != kMillingDialogConfirmed) {
    ErrorState = 1;
    return;
  }
  if (!LayerJobToolUsable(tool)) {
    ShowErrorBox(GetMessageText(508, -39));
    ErrorState = 1;
    return;
  }
  // Mode 2 makes AddAllowance add one grid step instead of two. It is set before the record is
  // stored, so the stored block carries it too.
  block.SurfaceMode = 2;
  ParPutRecord(kReliefMillingSection, settings);

  RedrawCurrentView("", 7);
  DeletePLayerFiles(0);
  const float a = block.Allowance;
  const float grown = LayerJobToolAllowance(a);
  tool.TipRadius += grown;
  // The resolution is read now, after the dialog, so that a change made in
  // its parameter form applies to this run.
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  ReduceWorkRelief(LayerJobTargetPitch(general.ReliefLayerResolution, tool.TipRadius,
                                       tool.BallRadius, block.Stepover));
  ReliefHeader reduced{};
  ReadReducedReliefHeader(reduced);
  // The compensation reads the backup and writes RELAR1.TMR, so the backup has to exist before
  // that call.
  BackupReducedRelief();
  // The tool record is packed: the radii are widened in locals and put back.
  float shank = tool.ShankRadius, tip = tool.TipRadius;
  AddAllowance(shank, tip, block.SurfaceMode, reduced.xStep, reduced.yStep);
  tool.ShankRadius = shank;
  tool.TipRadius = tip;
  ReliefToolCompensation(kReducedBackup, kReduced, block.SurfaceMode, tool.TipRadius,
                         tool.FlankAngle, tool.BallRadius, tool.ShankRadius);
  const std::uint8_t result = ReliefTakeStateResult();
  if (result == 0) {
    if (block.Option2 == 'J') {
      // The border is built in the backup file and copied back, because ReliefOutlinePaths works
      // on the surface in RELAR1.TMR. The box grows by the same width on all four sides to stay in
      // step with the wider relief.
      const float w = ToolWidthAtDepth(tool);
      ReliefAddBorder('J', kReduced, kReducedBackup, w, 0);
      CopyFileBlocks(kReducedBackup, kReduced);
      box.minX -= w;
      box.minY -= w;
      box.maxX += w;
      box.maxY += w;
    }
    WriteLayerToolRecords(0, block.ToolNumber);
    // The share of the allowance that widened the tool is taken out again, so the allowance does
    // not stretch the stepover.
    const float s =
        PercentOfSumB(static_cast<float>(block.Stepover), tool.TipRadius - grown, tool.BallRadius);
    ReliefOutlineOptions o{"PLayer0.TMP",   block.Option3 == 'J',
                           block.Option4,   kLayerColour,
                           block.Layers,    a,
                           block.LineAngle, s};
    ReliefOutlinePaths(o, reduced, box);
  }
  // Reached after a failed compensation as well; maxZ is by now the greatest depth, not a height.
  SetReliefParamValue(box.maxZ);
  ShowReliefModeNotice(result);
  ProgressClear();
}

}  // namespace pelo
