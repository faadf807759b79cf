#include "toolpath/ui/tool_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  const ToolProfile p = LabelledToolProfile(kX1, kY1, kX2, kY2, t, 0);
  const ColorRef cutter = MakeRgb(250, 250, 0), material = MakeRgb(190, 190, 190);
  const int half = static_cast<int>(std::nearbyint(3 * p.scale));
  // Beside the axis, just above the baseline: cutter; beyond its edge:
  // material, from its top down to the box.
  EXPECT_EQ(screen.pixel(p.xc + half / 2, p.yb - 2), cutter);
  EXPECT_EQ(screen.pixel(p.xc + half + 4, p.yb - 2), material);
  EXPECT_EQ(screen.pixel(p.xc + half + 4, p.materialTop + 2), material);
  EXPECT_NE(screen.pixel(p.xc + half + 4, p.materialTop - 3), material);
}

TEST(ToolSymbol, TheLabelsStandBesideTheCutterNotOnIt) {
  // A wide end mill in the tool library's box, which would fill the box
  // from edge to edge.
  constexpr int x1 = 490, y1 = 150, x2 = 632, y2 = 362;
  test::HeadlessScreen screen{640, 480};
  ToolRecord t{};
  InitToolRecord(t, 3);
  t.Name.set("Schaftfr\xE4ser 2 mm");
  t.TipRadius = t.ShankRadius = 1;
  t.PlungeDepth = 2;
  const std::uint8_t yellow[] = {250, 250, 0};
  PaletteSetRGB(yellow, 11, 1);
  DrawToolProfile(x1, y1, x2, y2, t, 1);
  const ToolProfile p = LabelledToolProfile(x1, y1, x2, y2, t, 1);
  int left = p.pixels.front().x, top = y2;
  for (const ProfilePixel& q : p.pixels) {
    left = std::min(left, q.x);
    top = std::min(top, q.y);
  }
  // The cutter lies right of the labels' column and below the name.
  EXPECT_GE(left, x1 + 80);
  EXPECT_GE(top, y1 + 20);
  EXPECT_GT(Count(screen, MakeRgb(250, 250, 0), x1, y1, x2, y2), 1000);
  // A box too narrow for both keeps the cutter across its whole width.
  const ToolProfile narrow = LabelledToolProfile(10, 10, 110, 200, t, 1);
  EXPECT_EQ(narrow.xc, 60);
}

}  // namespace
}  // namespace pelo
