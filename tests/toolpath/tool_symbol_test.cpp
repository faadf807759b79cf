#include "toolpath/ui/tool_symbol.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/drawing.h"
#include "tests/support/headless_screen.h"
#include "toolpath/tool_profile.h"

namespace pelo {
namespace {

constexpr int kX1 = 100, kY1 = 50, kX2 = 260, kY2 = 290;

int Count(test::HeadlessScreen& screen, ColorRef colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += screen.pixel(x, y) == colour;
  return n;
}

TEST(ToolSymbol, WithoutShankTheBoxStaysEmpty) {
  test::HeadlessScreen screen{640, 480};
  ToolRecord t{};
  InitToolRecord(t, 3);
  t.Name.set("Leer");
  t.ShankRadius = 0;
  DrawToolSymbol(kX1, kY1, kX2, kY2, t, 0);
  const int inside = (kX2 - kX1 - 7) * (kY2 - kY1 - 7);
  EXPECT_EQ(Count(screen, MakeRgb(255, 255, 255), kX1 + 4, kY1 + 4, kX2 - 4, kY2 - 4), inside);
}

TEST(ToolSymbol, ACylinderStandsInTheMaterialOnTheBaseline) {
  test::HeadlessScreen screen{640, 480};
  ToolRecord t{};
  InitToolRecord(t, 3);
  t.TipRadius = t.ShankRadius = 3;
  t.PlungeDepth = 4;
  const ToolRecord before = t;
  // The colours of the material (7) and of the cutter (11).
  const std::uint8_t grey[] = {190, 190, 190}, yellow[] = {250, 250, 0};
  PaletteSetRGB(grey, 7, 1);
  PaletteSetRGB(yellow, 11, 1);
  DrawToolProfile(kX1, kY1, kX2, kY2, t, 0);
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
  const ToolProfile p = ComputeToolProfile(kX1, kY1, kX2, kY2, t, 0);
  const ColorRef cutter = MakeRgb(250, 250, 0), material = MakeRgb(190, 190, 190);
  const int half = static_cast<int>(std::nearbyint(3 * p.scale));
  // Beside the axis, just above the baseline: cutter; beyond its edge:
  // material, from its top down to the box.
  EXPECT_EQ(screen.pixel(p.xc + half / 2, p.yb - 2), cutter);
  EXPECT_EQ(screen.pixel(p.xc + half + 4, p.yb - 2), material);
  EXPECT_EQ(screen.pixel(p.xc + half + 4, p.materialTop + 2), material);
  EXPECT_NE(screen.pixel(p.xc + half + 4, p.materialTop - 3), material);
}

}  // namespace
}  // namespace pelo
