/*
 * Fills, upgrades, checks and prints the packed 140-byte tool record. InitToolRecord sets the
 * defaults that ToolRecordIsDefault compares against and that kFloatFields repeats as fallbacks,
 * so a changed default has to change in all three places. CheckToolValues only reports what is
 * missing, while ReplaceNonFiniteToolValues and UpgradeToolRecord change the record in place.
 */
#include "platform/tool_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace pelo {

void InitToolRecord(ToolRecord& tool, std::int16_t color) {
  std::uint8_t reserved[4];
  // The reserved bytes are saved around the memset, which would otherwise clear them. The zero
  // fill also gives the empty name and the 0.0 floats.
  std::memcpy(reserved, tool.Reserved134, sizeof reserved);
  std::memset(&tool, 0, sizeof tool);
  std::memcpy(tool.Reserved134, reserved, sizeof reserved);
  tool.Version = kToolRecordVersion;
  tool.FlyHeight = 0.5f;
  tool.ShankRadius = 2.0f;
  tool.FeedXY = 2.0f;
  tool.PlungeFeed = 1.0f;
  tool.ToolColor = color;
}

bool ToolRecordIsDefault(const ToolRecord& t) {
  // Exact comparison works because 0.5, 1 and 2 have exact binary forms; a NaN in a compared field
  // makes the result false.
  return t.Name.len == 0 && t.PlungeDepth == 0.0f && t.FlyHeight == 0.5f && t.TipRadius == 0.0f &&
         t.FlankAngle == 0.0f && t.BallRadius == 0.0f && t.ShankRadius == 2.0f &&
         t.FeedXY == 2.0f && t.PlungeFeed == 1.0f && t.SpindleSpeed == 0.0f && t.ToolLife == 0.0f &&
         t.ChangeStation == 0 && t.StepDepth == 0.0f && t.ValueBrZ == 0.0f && t.ValueSof == 0.0f;
}

void UpgradeToolRecord(ToolRecord& tool) {
  // A record at 53 or above returns untouched, so a second call does nothing.
  if (tool.Version > 52) return;
  tool.Extra107 = 0;
  tool.PlungeAngle = 0.0f;
  tool.Extra128 = 0.0f;
  tool.Version = kToolRecordVersion;
}

std::uint8_t CheckToolValues(const ToolRecord& t, std::uint8_t checks) {
  // Written as !(v > 0) so that a value that is not a number is missing too.
  std::uint8_t missing = 0;
  if (!(t.PlungeDepth > 0.0f)) missing |= kToolCheckPlungeDepth;
  // One positive radius is enough, tip or ball. A tool fresh from InitToolRecord lacks depth,
  // cutter size and station: 1 + 2 + 16 = 19 with all checks on.
  if (!(t.TipRadius > 0.0f) && !(t.BallRadius > 0.0f)) missing |= kToolCheckCutterSize;
  if (!(t.FeedXY > 0.0f)) missing |= kToolCheckFeed;
  if (!(t.PlungeFeed > 0.0f)) missing |= kToolCheckPlungeFeed;
  if (t.ChangeStation == 0) missing |= kToolCheckChangeStation;
  return missing & checks;
}

bool ToolValuesComplete(const ToolRecord& tool) {
  return CheckToolValues(tool, kToolCheckAll) == 0;
}

namespace {

// Every float field of the record with its default value.
struct FloatField {
  std::size_t offset;
  float fallback;
};

// A float added to ToolRecord needs a row here, or ReplaceNonFiniteToolValues passes over it;
// PassDepths takes five rows, 4 bytes apart.
constexpr FloatField kFloatFields[] = {
    {offsetof(ToolRecord, PlungeDepth), 0.0f},     {offsetof(ToolRecord, FlyHeight), 0.5f},
    {offsetof(ToolRecord, TipRadius), 0.0f},       {offsetof(ToolRecord, FlankAngle), 0.0f},
    {offsetof(ToolRecord, BallRadius), 0.0f},      {offsetof(ToolRecord, ShankRadius), 2.0f},
    {offsetof(ToolRecord, FeedXY), 2.0f},          {offsetof(ToolRecord, PlungeFeed), 1.0f},
    {offsetof(ToolRecord, SpindleSpeed), 0.0f},    {offsetof(ToolRecord, ToolLife), 0.0f},
    {offsetof(ToolRecord, PassDepths) + 0, 0.0f},  {offsetof(ToolRecord, PassDepths) + 4, 0.0f},
    {offsetof(ToolRecord, PassDepths) + 8, 0.0f},  {offsetof(ToolRecord, PassDepths) + 12, 0.0f},
    {offsetof(ToolRecord, PassDepths) + 16, 0.0f}, {offsetof(ToolRecord, JobPathLength), 0.0f},
    {offsetof(ToolRecord, StepDepth), 0.0f},       {offsetof(ToolRecord, ValueBrZ), 0.0f},
    {offsetof(ToolRecord, ValueSof), 0.0f},        {offsetof(ToolRecord, PlungeAngle), 0.0f},
    {offsetof(ToolRecord, Extra128), 0.0f},
};

}  // namespace

bool ReplaceNonFiniteToolValues(ToolRecord& tool) {
  auto* bytes = reinterpret_cast<unsigned char*>(&tool);
  bool replaced = false;
  for (const FloatField& f : kFloatFields) {
    float v;
    // The record is packed, so a float can sit at an unaligned offset such as 42; copying its
    // bytes avoids a misaligned access. Infinity matters here because it passes the v > 0 tests of
    // CheckToolValues.
    std::memcpy(&v, bytes + f.offset, sizeof v);
    if (!std::isfinite(v)) {
      std::memcpy(bytes + f.offset, &f.fallback, sizeof v);
      replaced = true;
    }
  }
  return replaced;
}

std::uint32_t ToolPenColorToRGB(std::int16_t color) {
  // Colours 1..14 and their repeats 15 places higher; 15 itself is white so
  // that the colour reads back as 15 from the header record.
  static constexpr std::uint32_t kBase[15] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x000080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
  };
  // This range keeps the table index valid: 31 reads entry 3, and 0 or 32 gives black.
  if (color < 1 || color > 31) return 0x000000;
  if (color == 15) return 0xFFFFFF;
  if (color <= 14) return kBase[color];
  if (color <= 28) return kBase[color - 14];
  return kBase[color - 28];
}

std::string ToolRealText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  std::string s(buf);
  // Zeros are stripped only behind a point: 25 goes from "25.000" to "25." to "25", while "inf"
  // has no point and stays as it is.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

namespace {

std::string Fixed(double value, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.3f", width, value);
  return buf;
}

}  // namespace

void FormatToolSummary(ToolRecord& tool, std::string& text) {
  std::string s = "T" + std::to_string(tool.ChangeStation);
  s += " FrS=" + Fixed(tool.TipRadius, 5);
  if (tool.BallRadius > 0.0f) s += " FrK=" + ToolRealText(tool.BallRadius);
  s += " FWi=" + Fixed(tool.FlankAngle, 5);
  s += " SnR=" + Fixed(tool.ShankRadius, 5);
  s += " FEt=" + Fixed(tool.PlungeDepth, 6);
  // The stored length is capped to the capacity so that the loop and the append stay inside chars;
  // a name of blanks ends with length 0.
  std::size_t len = std::min<std::size_t>(tool.Name.len, tool.Name.capacity);
  while (len > 0 && tool.Name.chars[len - 1] == ' ') --len;
  tool.Name.len = static_cast<std::uint8_t>(len);
  s += "  ";
  s.append(tool.Name.chars, len);
  if (s.size() > 255) s.resize(255);
  text = s;
}

}  // namespace pelo
