/*
 * Repairs strategy letters, turns them into caption messages and cell colours, and checks and
 * derives tool values, working on its arguments alone and keeping no state between calls. Mapping
 * gives a letter of the other mode its counterpart, while validation replaces whatever lies
 * outside the mode's set with a default. Mapping therefore has to run before validation, which
 * leaves it nothing to map. Asking for a caption can change the letter passed in.
 */
#include "reliefmill/relief_milling_rules.h"

#include <cstring>

namespace pelo {

namespace {

bool InSet(const char* set, char letter) {
  // strchr also finds the zero that ends the set, so without the first test a letter of 0 would
  // count as a member.
  return letter != 0 && std::strchr(set, letter) != nullptr;
}

}  // namespace

void MapStrategyLetterForMode(bool contourMode, char& letter) {
  if (contourMode) {
    if (letter == 'C' || (letter >= 'H' && letter <= 'P') || letter == 'R' || letter == 'T' ||
        (letter >= 'V' && letter <= 'X'))
      letter = 'A';
  } else if (InSet("ADZaz", letter)) {
    // E, F, G, Q, q and U have no counterpart and stay as they are; ValidateStrategyLetter turns
    // them into 'B'.
    letter = 'R';
  }
}

void ValidateStrategyLetter(bool contourMode, char& letter) {
  if (!InSet(contourMode ? kClearingLetters : kLineLetters, letter))
    letter = contourMode ? 'A' : 'B';
}

void ValidateStrategyLetters(bool contourMode, ParReliefMilling& settings) {
  for (ReliefMillingToolBlock* block :
       {&settings.Roughing, &settings.PreFinishing, &settings.Finishing}) {
    char letter = block->StrategyLetter;
    ValidateStrategyLetter(contourMode, letter);
    block->StrategyLetter = letter;
  }
}

int StrategyCaptionMessage(char& letter, bool finishingColumn) {
  switch (letter) {
    case 'H':
    case 'V':
      letter = 'B';
      return 3776;
    case 'B':
      return 3776;
    case 'R':
      return finishingColumn ? 3772 : 3773;
    case 'A':
      return 3784;
    case 'C':
      return 3783;
    case 'D':
      return 3788;
    case 'E':
      return 3789;
    case 'F':
      return 3790;
    case 'G':
      return 3791;
    case 'K':
      return 3774;
    case 'L':
      return 3775;
    case 'M':
      return 3778;
    case 'N':
      return 3779;
    case 'O':
      return 3780;
    case 'P':
      return 3781;
    case 'Q':
      return 3792;
    case 'T':
      return 3782;
    case 'U':
      return 3794;
    case 'Y':
      return 3777;
    case 'Z':
      return 3786;
    case 'a':
      return 3785;
    case 'q':
      return 3793;
    case 'z':
      return 3787;
    default:
      return 0;
  }
}

int OffsetSideCaptionMessage(char side) {
  if (side == 'A') return 3770;
  if (side == 'I') return 3771;
  return 0;
}

std::uint16_t StrategyButtonState(char letter, bool finishingColumn) {
  if (letter == 'C' || (letter >= 'K' && letter <= 'P') || letter == 'T') return kCellWhite;
  // In the finishing column 'R' has another caption (3772 instead of 3773) and no side to choose.
  if (letter == 'R' && !finishingColumn) return kCellWhite;
  return kCellGrey;
}

std::uint16_t FinishStrategyButtonState(char letter, char side, bool contourMode, bool) {
  if (contourMode) return kCellGrey;
  if (InSet("BCKLMNOPRTY", letter)) return side == 'A' ? kCellWhite : kCellGrey;
  return kCellGrey;
}

float ToolSizeOfTool(const ToolTable& table, std::int16_t number) {
  if (number < 0 || number >= kToolCount) return 0;
  const ToolRecord& tool = table.tools[number];
  return tool.TipRadius + tool.BallRadius;
}

// The negated comparisons let equal sizes pass: 3, 2, 2 is allowed, while 3, 2, 2.5 is refused
// because the finishing tool would be larger than the pre-finishing one.
bool ToolSizeOrderAllowed(const ParReliefMilling& settings, const ToolTable& table) {
  const std::int16_t t1 = settings.Roughing.ToolNumber, t2 = settings.PreFinishing.ToolNumber,
                     t3 = settings.Finishing.ToolNumber;
  const bool u1 = t1 >= 0, u2 = t2 >= 0, u3 = t3 >= 0;
  const float s1 = ToolSizeOfTool(table, t1), s2 = ToolSizeOfTool(table, t2),
              s3 = ToolSizeOfTool(table, t3);
  if (u1 && !u2 && !u3) return s1 > 0;
  if (!u1 && !u2 && u3) return s3 > 0;
  if (u1 && !u2 && u3) return !(s3 > s1);
  if (u1 && u2 && u3) return !(s2 > s1) && !(s3 > s2);
  return false;
}

std::int32_t FinishingLayerCount(const ParReliefMilling& settings) {
  return settings.Roughing.ToolNumber < 0 ? settings.Finishing.Layers : 1;
}

bool ReliefMillingDefaultsAtStart(ParReliefMilling& settings) {
  if (settings.Roughing.ToolNumber >= 0 || settings.PreFinishing.ToolNumber >= 0 ||
      settings.Finishing.ToolNumber >= 0)
    return false;
  // The finishing block is replaced as a whole; the other two keep their values except for
  // SwitchByte1.
  ParReliefMilling fresh;
  ReliefMillingDefaults(fresh);
  settings.Finishing = fresh.Finishing;
  settings.Finishing.ToolNumber = 8;
  settings.Finishing.StrategyLetter = 'H';
  settings.Finishing.SwitchByte1 = 0;
  settings.Finishing.SwitchByte2 = 1;
  settings.Roughing.SwitchByte1 = 0;
  settings.PreFinishing.SwitchByte1 = 1;
  return true;
}

// A depth of 10 in 4 layers with tool size 5 and stepover 20 gives 2.5 per layer, 50 percent and 1
// mm. Without layers the whole depth counts as one, and a tool size of 0 gives 0 percent instead
// of a division by zero.
MillingDerivedValues ComputeMillingDerivedValues(float reliefDepth, float toolSize,
                                                 std::int16_t stepover, std::int16_t layers) {
  MillingDerivedValues v;
  v.layerDepth = layers > 0 ? reliefDepth / layers : reliefDepth;
  v.layerPercent = toolSize > 0 ? v.layerDepth * 100 / toolSize : 0;
  v.stepoverMm = stepover * toolSize / 100;
  return v;
}

}  // namespace pelo
