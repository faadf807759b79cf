#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_head_hooks.h"
#include "nc/nc_program_end.h"
#include "nc/nc_setup_gcode.h"
#include "nc/nc_setup_siemens.h"
#include "nc/nc_setup_special.h"
#include "nc/nc_tool_change_general.h"
#include "nc/nc_tool_change_special.h"

namespace pelo {

// Lathes and robots: the Mazak lathe, the KUKA robot and the PC-NC lathe.
inline constexpr NcControllerRow kLatheRobotControllers[] = {
    {32,
     {.Name = "Mazak Drehm.Mark 1-3",
      .Extension = ".EIA",
      .ToolChangeCode = 1,
      .Point = NcPointMark::Point,
      .HeadLines = "O00000001",
      .HeadNote = WriteNcLatheFaceNote,
      .OwnState = NcOwnState::Lathe,
      .ZWord = NcZWordForm::LatheXOrZ,
      .FileName = NcFileNameRule::DigitsOnly,
      .Setup = NcSetupMazakLathe,
      .SpindleWord = NcSpindleWord::SInteger,
      .FeedWord = NcFeedWord::MmPerMinuteInteger,
      .ToolCallWord = NcToolCallWord::Turret,
      .ToolChange = NcToolChangeFamily::Special,
      .ToolChangeBlocks = NcChangeMazakLathe,
      .EndCoolantOff = "M9",
      .EndCoolantPlace = NcEndCoolantPlace::AfterRetract,
      .EndStopsAfterRetract = "M212",
      .EndCodes = NcEndLatheHome}},
    {44,
     {.Name = "KUKA Roboter",
      .Extension = ".TXT",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::ThroughMiddle,
      .ArcWord = NcArcWord::Circ,
      .HeadLines = "DEF TEST ( )\n",
      .HeadDiameter = NcHeadDiameter::None,
      .HeadTools = NcHeadTools::None,
      .HeadEndLines = "",
      .XWord = NcXWordForm::SpacedX,
      .YWord = NcYWordForm::SpacedY,
      .ZWord = NcZWordForm::SpacedZ,
      .CommaMoveWords = true,
      .Numbering = NcNumberingRule::Never,
      .Setup = NcSetupKukaRobot,
      .CoolantWords = NcCoolantWords::None,
      .SpindleWord = NcSpindleWord::None,
      .FeedWord = NcFeedWord::None,
      .MoveCoolant = NcMoveCoolant::Dropped,
      .FeedMove = NcFeedMoveForm::LinInBraces,
      .ToolCallWord = NcToolCallWord::None,
      .ToolChange = NcToolChangeFamily::Special,
      .ToolChangeBlocks = NcChangeKuka,
      .ToolAdoption = NcToolAdoption::Nothing,
      .CoolantAfterChange = NcCoolantAfterChange::Untouched,
      .Approach = NcApproachForm::Ptp,
      .EndCodes = NcEndRobotHome}},
    {100,
     {.Name = "WinPC-NC Drehmaschine",
      .Extension = ".NC",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AbsoluteFourThenEnd,
      .YWord = NcYWordForm::Z,
      .PieceApproach = NcPieceApproachForm::AcrossFromAxis,
      .NoArcFitting = true,
      .SettingsPage = NcSettingsPage::Lathe,
      .Setup = NcSetupWinPcNcLathe,
      .FeedWord = NcFeedWord::MmPerSecondInteger,
      .FeedMoveKeepsDepth = true,
      .ToolChangeBlocks = NcChangeWinPcNc,
      .EndCoolantOff = "M9",
      .EndStops = "M5",
      .EndPark = NcEndPark::XYBlock}},
};

}  // namespace pelo
