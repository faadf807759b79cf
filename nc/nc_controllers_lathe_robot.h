#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_head_hooks.h"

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
      .FileName = NcFileNameRule::DigitsOnly}},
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
      .Numbering = NcNumberingRule::Never}},
    {100,
     {.Name = "WinPC-NC Drehmaschine",
      .Extension = ".NC",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AbsoluteFourThenEnd,
      .YWord = NcYWordForm::Z,
      .Approach = NcApproachForm::AcrossFromAxis,
      .NoArcFitting = true,
      .SettingsPage = NcSettingsPage::Lathe}},
};

}  // namespace pelo
