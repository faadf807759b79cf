/*
 * Draws a tool panel from back to front: the field, the material, the pass lines, the cutter, its
 * axis and last the labels. The geometry comes ready in pixels from the computed profile, so the
 * code here only picks the area for it and paints. The order matters, since each filled shape
 * covers what lies under it.
 */
#include "toolpath/ui/tool_symbol.h"

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "platform/drawing.h"

namespace pelo {

namespace {

constexpr ColorCode kMaterialColour = 7, kMaterialOutline = 274, kCutterColour = 11,
                    kCutterOutline = 1, kPassColour = 9, kAxisColour = 12;

std::vector<ScreenPoint> Screen(const std::vector<ProfilePixel>& pixels) {
  std::vector<ScreenPoint> pts;
  pts.reserve(pixels.size());
  for (const ProfilePixel& p : pixels) pts.push_back({p.x, p.y});
  return pts;
}

void DrawLabels(int x1, int y1, int x2, const ToolProfile& p, int mode) {
  const ToolRecord& t = p.tool;
  const int xl = x1 + 6;
  int y = y1 + 4;
  SetColor(kColorBlack);
  // A name too wide for the box loses characters from its end until it fits.
  std::string name = t.Name.str();
  while (!name.empty() && TextWidthUI(name) > x2 - xl) name.pop_back();
  TextOutSmall(xl, y, name);
  // Steps down before writing, so the first value stands 16 pixels below the name; values end
  // flush right 74 pixels after the label's start.
  auto line = [&](const char* label, double value) {
    y += 16;
    TextOutSmall(xl, y, label);
    // Three decimals, trailing zeros dropped.
    const std::string v = ToolRealText(value);
    TextOutSmall(xl + 74 - TextWidthUI(v), y, v);
  };
  line("FrS:", t.TipRadius);
  line("FWi:", t.FlankAngle);
  line("FrK:", t.BallRadius);
  line("FEt:", t.PlungeDepth);
  if (mode == 3) return;
  line("Off:", t.FlyHeight);
  // Taken from the computed profile, while the other values come straight from the record.
  line("Res:", p.cuttingRadius);
  if (mode != 2) return;
  // Leaves one empty row before the step values.
  y += 16;
  line("STi:", t.StepDepth);
  line("BrZ:", t.ValueBrZ);
  line("Sof:", t.ValueSof);
}

// The labels' column (74 pixels of values after a 6-pixel margin, and a
// gap) and the name's row; the profile keeps its own 10-pixel margin inside
// its part.
constexpr int kLabelColumn = 90, kNameRow = 16, kLeastCutterWidth = 40;

}  // namespace

ToolProfile LabelledToolProfile(int x1, int y1, int x2, int y2, const ToolRecord& tool, int mode) {
  // Boxes under 130 pixels wide give the cutter their full width; a preset box, 88 - 6 = 82 wide,
  // is such a case.
  if (x2 - (x1 + kLabelColumn) < kLeastCutterWidth)
    return ComputeToolProfile(x1, y1, x2, y2, tool, mode);
  // The profile's own 10-pixel margin is taken off here, so the drawing starts 90 pixels from x1,
  // not 100.
  return ComputeToolProfile(x1 + kLabelColumn - 10, y1 + kNameRow, x2, y2, tool, mode);
}

void DrawToolProfile(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     const ToolRecord& tool, std::uint8_t mode) {
  DrawInputFieldBox(x1, y1, x2, y2, 0);
  const ToolProfile p = LabelledToolProfile(x1, y1, x2, y2, tool, mode);
  // Without a cutter the field stays empty, with no labels either.
  if (!p.hasCutter) return;

  const int ym = p.materialTop;
  const ScreenPoint material[5] = {
      {x1 + 2, ym}, {x2 - 2, ym}, {x2 - 2, y2 - 2}, {x1 + 2, y2 - 2}, {x1 + 2, ym}};
  SetLineStyle(0, 0, 1);
  SetFillStyle(1, kMaterialColour);
  SetColor(kMaterialOutline);
  DrawPolygon(5, material);

  SetColor(kPassColour);
  for (int y : p.passLines) DrawLine(x1 + 2, y, x2 - 2, y);

  const std::vector<ScreenPoint> outline = Screen(p.pixels);
  SetFillStyle(1, kCutterColour);
  SetColor(kCutterOutline);
  DrawPolygon(static_cast<int>(outline.size()), outline.data());

  SetColor(kAxisColour);
  // A dashed pattern for the axis alone; the solid style is set again right after it.
  SetLineStyle(4, 0xF18F, 1);
  DrawLine(p.xc, y2, p.xc, y1);
  SetLineStyle(0, 0, 1);

  DrawLabels(x1, y1, x2, p, mode);
}

void DrawToolSymbol(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    const ToolRecord& tool, std::uint8_t mode) {
  DrawToolProfile(x1, y1, x2, y2, tool, mode);
}

}  // namespace pelo
