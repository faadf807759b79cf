/*
 * Builds a list of ready-made tools from a table of values. Each record starts as the default
 * tool, gets feeds, spindle speed and change station common to the whole list, and then the name
 * and geometry of its row. The row order is the preset order, so moving a row changes what an
 * index yields.
 */
#include "toolpath/tool_presets.h"

#include "platform/message_texts.h"

namespace pelo {

namespace {

// Rows fill these members by position: the first one means plunge depth 2, tip radius 1 and shank
// radius 3. Reordering members shifts the values without a compile error.
struct PresetValues {
  int nameMessage;
  float plungeDepth, tipRadius, flankAngle, ballRadius, shankRadius;
  float stepDepth, valueBrZ, valueSof;
};

constexpr PresetValues kPresets[kToolPresetCount] = {
    {2890, 2.0f, 1.0f, 0, 0, 3.0f, 1.0f, 1.0f, 10.0f},
    {2890, 3.0f, 1.5f, 0, 0, 3.0f, 1.5f, 1.0f, 10.0f},
    {2890, 4.0f, 2.0f, 0, 0, 3.0f, 2.0f, 1.0f, 10.0f},
    {2891, 3.0f, 0.05f, 59, 0, 1.5f, 3.0f, 1.0f, 10.0f},
    {2891, 3.0f, 0.05f, 59, 0, 2.0f, 3.0f, 1.0f, 10.0f},
    {2892, 0.2f, 0.1f, 20, 0, 2.0f, 0, 0, 0},
    {2892, 0.2f, 0.15f, 20, 0, 2.0f, 0, 0, 0},
    {2892, 0.2f, 0.2f, 20, 0, 2.0f, 0, 0, 0},
    {2892, 0.2f, 0.1f, 25, 0, 2.0f, 0, 0, 0},
    {2892, 0.2f, 0.15f, 25, 0, 2.0f, 0, 0, 0},
    {2893, 1.0f, 0.05f, 30, 0, 2.0f, 0, 0, 0},
    {2893, 1.0f, 0.1f, 30, 0, 2.0f, 0, 0, 0},
    {2893, 1.0f, 0.2f, 30, 0, 2.0f, 0, 0, 0},
    {2893, 1.0f, 0.4f, 30, 0, 2.0f, 0, 0, 0},
    {2893, 1.0f, 0.8f, 30, 0, 2.0f, 0, 0, 0},
    {2894, 0, 0, 25, 0.2f, 2.0f, 0, 0, 0},
    {2894, 0, 0, 20, 0.5f, 2.0f, 0, 0, 0},
    {2894, 0, 0, 10, 1.0f, 2.0f, 0, 0, 0},
    {2894, 0, 0, 0, 2.0f, 2.0f, 0, 0, 0},
    {2894, 0, 0, 0, 3.0f, 3.0f, 0, 0, 0},
};

}  // namespace

void BuildToolPresets(ToolRecord (&presets)[kToolPresetCount]) {
  for (int n = 0; n < kToolPresetCount; ++n) {
    const PresetValues& v = kPresets[n];
    ToolRecord& t = presets[n];
    // Clears what the caller's record held before, including members not set below.
    t = ToolRecord{};
    InitToolRecord(t, 0);
    t.FeedXY = 1.0f;
    t.PlungeFeed = 0.8f;
    t.SpindleSpeed = 40000.0f;
    t.ChangeStation = 1;
    t.Name.set(GetMessageText(v.nameMessage, -40));
    t.PlungeDepth = v.plungeDepth;
    t.TipRadius = v.tipRadius;
    t.FlankAngle = v.flankAngle;
    t.BallRadius = v.ballRadius;
    t.ShankRadius = v.shankRadius;
    t.StepDepth = v.stepDepth;
    t.ValueBrZ = v.valueBrZ;
    t.ValueSof = v.valueSof;
  }
}

}  // namespace pelo
