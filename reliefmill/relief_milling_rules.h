#pragma once
// The rules the relief milling dialogs and jobs share: the strategy letters
// each mode allows and their repair, the captions and cell colours that a
// letter gives, the tool size and the check of the tool sizes.
#include <cstdint>

#include "platform/tool_record.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

// Contour mode clears inside the contours, line mode covers the whole relief.
inline constexpr const char* kClearingLetters = "AaZzDEFGQqU";
inline constexpr const char* kLineLetters = "RKLBYMNOPTC";

// Letters of the other mode that have a counterpart: in contour mode C, H to
// P, R, T and V to X become 'A'; in line mode A, D, Z, a and z become 'R'.
void MapStrategyLetterForMode(bool contourMode, char& letter);
// A letter outside the set of the mode becomes 'A' (contours) or 'B'.
void ValidateStrategyLetter(bool contourMode, char& letter);
void ValidateStrategyLetters(bool contourMode, ParReliefMilling& settings);

// The message whose first 12 characters name the letter in a column; 0 for
// a letter without caption. H and V are shown, and rewritten, as B.
int StrategyCaptionMessage(char& letter, bool finishingColumn);
// The message naming a side, 0 for any other side.
int OffsetSideCaptionMessage(char side);

inline constexpr std::uint16_t kCellWhite = 261, kCellGrey = 260, kCellText = 274;
// Background of the side cell: white where the letter has a side.
std::uint16_t StrategyButtonState(char letter, bool finishingColumn);
// Background of the pre-pass cell: white where the letter can run a
// pre-pass and the side is 'A'.
std::uint16_t FinishStrategyButtonState(char letter, char side, bool contourMode,
                                        bool finishingColumn);

// Tip radius plus ball radius of a table entry; 0 for a number outside the
// table (-1: tool not used).
float ToolSizeOfTool(const ToolTable& table, std::int16_t number);

// Which tools may be combined and whether each follows the previous one in
// size: roughing alone or finishing alone with a size above 0, roughing and
// finishing with the finishing tool not larger, all three with the sizes
// not growing. Everything else is refused.
bool ToolSizeOrderAllowed(const ParReliefMilling& settings, const ToolTable& table);

// The finishing tool runs its own layers only without a roughing tool.
std::int32_t FinishingLayerCount(const ParReliefMilling& settings);

// At program start with no tool in any block: a working finishing block
// (tool 8, letter 'H'). True when it changed the settings.
bool ReliefMillingDefaultsAtStart(ParReliefMilling& settings);

// The three values of the dialog's info box: the depth of one layer, that
// depth in percent of the tool size and the stepover in mm.
struct MillingDerivedValues {
  float layerDepth = 0;
  float layerPercent = 0;
  float stepoverMm = 0;
};
MillingDerivedValues ComputeMillingDerivedValues(float reliefDepth, float toolSize,
                                                 std::int16_t stepover, std::int16_t layers);

}  // namespace pelo
