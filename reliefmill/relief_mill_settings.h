#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

#pragma pack(push, 1)

// The settings of one tool of a relief milling job.
struct ReliefMillingToolBlock {
  std::int16_t ToolNumber;   // index into the tool table, -1 = tool not used
  std::uint8_t SurfaceMode;  // compensation mode of the tool-centre surface
  char StrategyLetter;
  char Side;                  // 'A' or 'I'
  std::int16_t Stepover;      // percent of the tool size
  std::int16_t PrePassDepth;  // percent of the tool size
  std::int16_t Layers;
  char Option1;
  char Option2;            // relief layer job: border of the tool's width
  char Option3;            // relief layer job: slice contours in hatch mode too
  float LineAngle;         // degrees
  float StrategyDistance;  // mm
  char Option4;            // relief layer job: 'J' offset, 'N' hatch, 'S' contours
  float Allowance;         // mm
  std::uint8_t SwitchByte1;
  std::uint8_t SwitchByte2;
};

// Settings section 25: roughing, pre-finishing and finishing tool; the
// finishing block is also the block of the one-tool job.
struct ParReliefMilling {
  ReliefMillingToolBlock Roughing;
  ReliefMillingToolBlock PreFinishing;
  ReliefMillingToolBlock Finishing;
};

#pragma pack(pop)

static_assert(sizeof(ReliefMillingToolBlock) == 29);
static_assert(offsetof(ReliefMillingToolBlock, SurfaceMode) == 2);
static_assert(offsetof(ReliefMillingToolBlock, StrategyLetter) == 3);
static_assert(offsetof(ReliefMillingToolBlock, Side) == 4);
static_assert(offsetof(ReliefMillingToolBlock, Stepover) == 5);
static_assert(offsetof(ReliefMillingToolBlock, PrePassDepth) == 7);
static_assert(offsetof(ReliefMillingToolBlock, Layers) == 9);
static_assert(offsetof(ReliefMillingToolBlock, Option1) == 11);
static_assert(offsetof(ReliefMillingToolBlock, LineAngle) == 14);
static_assert(offsetof(ReliefMillingToolBlock, StrategyDistance) == 18);
static_assert(offsetof(ReliefMillingToolBlock, Option4) == 22);
static_assert(offsetof(ReliefMillingToolBlock, Allowance) == 23);
static_assert(offsetof(ReliefMillingToolBlock, SwitchByte1) == 27);
static_assert(offsetof(ReliefMillingToolBlock, SwitchByte2) == 28);
static_assert(sizeof(ParReliefMilling) == 87);
static_assert(offsetof(ParReliefMilling, PreFinishing) == 29);
static_assert(offsetof(ParReliefMilling, Finishing) == 58);

constexpr int kReliefMillingSection = 25;

// The defaults of a new settings image: no tool in any block.
void ReliefMillingDefaults(ParReliefMilling& settings);

// Settings filler of section 25 (registered by InitReliefmillModule).
void FillReliefMillingSectionDefaults(std::uint8_t* bytes, std::size_t size);

}  // namespace pelo
