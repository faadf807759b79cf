#pragma once
// How readable a selection list's captions are as the list draws them on
// the headless screen. Within an entry's area the background is the colour
// most of its pixels have, the caption the pixel farthest from it in
// luminance; their ratio is the contrast of WCAG (1 to 21).
#include <algorithm>
#include <cmath>
#include <map>

#include "dialogs/selection_list.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "tests/support/headless_screen.h"

namespace pelo::test {

inline double RelativeLuminance(ColorRef c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
}

inline double ContrastRatio(ColorRef a, ColorRef b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest caption contrast of the list's entries with a caption, read
// while the list is open (an Esc then closes it). Icons are left out of the
// sampled part of each entry.
inline double LowestCaptionContrast(HeadlessScreen& screen, SelectionList list) {
  SelectionList laidOut = list;
  const SelectionListLayout layout = LayOutSelectionList(laidOut, 21, 2, 0);
  bool icons = false;
  for (const auto& name : list.iconNames) icons = icons || !name.empty();
  double lowest = 21;
  // The first idle may come before the list is drawn; the second is within
  // its loop.
  int idles = 0;
  screen.window().onIdle = [&](HeadlessWindow&) {
    if (++idles != 2) return;
    for (int n = 0; n < layout.count; ++n) {
      const std::string& caption = list.captions[static_cast<std::size_t>(n)];
      if (caption.empty() || caption == "\x01") continue;
      const ClickArea& a = layout.entryAreas[static_cast<std::size_t>(n)];
      std::map<ColorRef, int> seen;
      for (int y = a.y1 + 2; y < a.y2 - 1; ++y)
        for (int x = a.x1 + (icons ? 30 : 4); x < a.x2 - 2; ++x) ++seen[screen.pixel(x, y)];
      if (seen.empty()) continue;
      const ColorRef back =
          std::max_element(seen.begin(), seen.end(), [](const auto& l, const auto& r) {
            return l.second < r.second;
          })->first;
      double best = 1;
      for (const auto& [colour, count] : seen) best = std::max(best, ContrastRatio(colour, back));
      lowest = std::min(lowest, best);
    }
    KeyBufferPut(kEsc);
  };
  ShowSelectionList(list);
  screen.window().onIdle = nullptr;
  return lowest;
}

}  // namespace pelo::test
