#pragma once

#include "nc/nc_controller_row.h"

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
      .HeadBlocks = "IMF_PBL",
      .HeadTitles = NcHeadLines::Blocks,
      .HeadTools = NcHeadTools::Blocks,
      .BlockNumberDigits = 6,
      .PadsOnlyCounting = true,
      .SkipsStandingMove = true,
      .WritesEveryAxis = true,
      .RotaryRapid = NcRotaryRapidForm::FastAbs,
      .WrapSetUp = NcWrapSetUp::RotaryScaled}},
    {56,
     {.Name = "isel-Knotenpkt.MM2000",
      .Extension = ".NC",
      .ToolChangeCode = 3,
      .HeadEndLines = "%1000"}},
    {106,
     {.Name = "isel-Zwi-Spec.COOLANT",
      .Extension = ".NCP",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 999999,
      .Number = NcNumberForm::Micrometres,
      .Arc = NcArcForm::AbsoluteThenEnd,
      .ArcWord = NcArcWord::CwAbs,
      .Comment = {";", ""},
      .HeadBlocks = "IMF_PBL",
      .HeadTitles = NcHeadLines::Blocks,
      .HeadTools = NcHeadTools::Blocks,
      .BlockNumberDigits = 6,
      .PadsOnlyCounting = true,
      .SkipsStandingMove = true,
      .WritesEveryAxis = true,
      .RotaryRapid = NcRotaryRapidForm::FastAbsDry,
      .WrapSetUp = NcWrapSetUp::RotaryScaled}},
};

}  // namespace pelo
