#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_program_end.h"
#include "nc/nc_setup_gcode.h"
#include "nc/nc_setup_special.h"
#include "nc/nc_tool_change_general.h"
#include "nc/nc_tool_change_special.h"

namespace pelo {

// isel formats: the intermediate format in micrometres and the node-point
// format.
inline constexpr NcControllerRow kIselControllers[] = {
    {9,
     {.Name = "isel-Zwischenformat",
      .Extension = ".NCP",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 999999,
      .Number = NcNumberForm::Micrometres,
      .Arc = NcArcForm::AbsoluteThenEnd,
      .ArcWord = NcArcWord::CwAbs,
      .Comment = {";", ""},
      .Setup = NcSetupIsel,
      .CoolantWords = NcCoolantWords::OnChangeOnly,
      .SpindleWord = NcSpindleWord::SpindleCw,
      .FeedWord = NcFeedWord::Velocity,
      .MoveSpindle = NcMoveSpindle::Block,
      .MoveFeed = NcMoveFeed::Block,
      .MoveCoolant = NcMoveCoolant::Block,
      .FeedMove = NcFeedMoveForm::MoveAbs,
      .ToolCallWord = NcToolCallWord::GetTool,
      .ArcEndSteps = 1000,
      .ToolChange = NcToolChangeFamily::Special,
      .ToolChangeBlocks = NcChangeIsel,
      .ChangeForgetsFeed = true,
      .Approach = NcApproachForm::FastAbs,
      .EndStopHook = NcEndStopsCoolantWords,
      .EndBlocks = "SPINDLE CW RPM0 TIME2000|PROGEND"}},
    {56,
     {.Name = "isel-Knotenpkt.MM2000",
      .Extension = ".NC",
      .ToolChangeCode = 3,
      .Setup = NcSetupIselMm2000,
      .FeedWord = NcFeedWord::MetresPerMinute,
      .MoveSpindle = NcMoveSpindle::BlockWithM03,
      .MoveCoolant = NcMoveCoolant::BlockWhenOn,
      .ToolChangeBlocks = NcChangeIselNodes,
      .ChangeForgetsFeed = true,
      .Approach = NcApproachForm::ForgetFeedG0,
      .EndStopsAfterRetract = "M9",
      .EndBlocks = "S0 M5|M30"}},
    {106,
     {.Name = "isel-Zwi-Spec.COOLANT",
      .Extension = ".NCP",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 999999,
      .Number = NcNumberForm::Micrometres,
      .Arc = NcArcForm::AbsoluteThenEnd,
      .ArcWord = NcArcWord::CwAbs,
      .Comment = {";", ""},
      .Setup = NcSetupIselCoolant,
      .CoolantWords = NcCoolantWords::OnChangeOnly,
      .SpindleWord = NcSpindleWord::SpindleCw,
      .FeedWord = NcFeedWord::Velocity,
      .MoveCoolant = NcMoveCoolant::Elsewhere,
      .FeedMove = NcFeedMoveForm::CoolantOnMoveAbs,
      .ToolCallWord = NcToolCallWord::GetTool,
      .ArcEndSteps = 1000,
      .ToolChange = NcToolChangeFamily::Special,
      .ToolChangeBlocks = NcChangeIselCoolant,
      .ChangeForgetsFeed = true,
      .Approach = NcApproachForm::CoolantOffFastAbs,
      .EndStopHook = NcEndStopsCoolantWords,
      .EndBlocks = "SPINDLE CW RPM0 TIME2000|PROGEND"}},
};

}  // namespace pelo
