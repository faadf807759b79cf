/*
 * Provides the starting values of the relief milling settings, as a typed record and as raw bytes
 * for the settings image.
 */
#include "reliefmill/relief_mill_settings.h"

#include <algorithm>
#include <cstring>

namespace pelo {

void ReliefMillingDefaults(ParReliefMilling& settings) {
  ReliefMillingToolBlock block{};
  block.ToolNumber = -1;
  block.SurfaceMode = 2;
  block.StrategyLetter = 'R';
  block.Side = 'A';
  block.Stepover = 50;
  block.PrePassDepth = 0;
  block.Layers = 1;
  block.Option1 = 'J';
  block.Option2 = 'N';
  block.Option3 = 'J';
  block.LineAngle = 0.0f;
  block.StrategyDistance = 5.0f;
  block.Option4 = 'N';
  block.Allowance = 0.5f;
  block.SwitchByte1 = 1;
  block.SwitchByte2 = 1;
  // All three tools start from the same block; only SwitchByte1 is then set separately for each of
  // them.
  settings.Roughing = settings.PreFinishing = settings.Finishing = block;
  settings.Roughing.SwitchByte1 = 0;
  settings.PreFinishing.SwitchByte1 = 1;
  settings.Finishing.SwitchByte1 = 0;
}

void FillReliefMillingSectionDefaults(std::uint8_t* bytes, std::size_t size) {
  ParReliefMilling settings;
  ReliefMillingDefaults(settings);
  // A shorter buffer gets just the leading part of the record, and a longer one keeps its
  // remaining bytes untouched.
  std::memcpy(bytes, &settings, std::min(size, sizeof settings));
}

}  // namespace pelo
