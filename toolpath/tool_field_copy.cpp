/*
 * Copies one value or a whole tool between entries of a tool table, and turns a typed number list
 * into flags that pick the destinations. MarkToolNumbers fills the flags, CopyFieldToListedTools
 * passes them to CopyWhere as a test, and CopyWhere calls CopyToolField for each entry that
 * passes. The table is changed in place; storing it is left to the caller.
 */
#include "toolpath/tool_field_copy.h"

#include <algorithm>
#include <optional>
#include <string>

namespace pelo {

void CopyToolField(const ToolRecord& s, ToolRecord& d, int selector, int page) {
  switch (selector) {
    case kCopyWholeTool: {
      // The record assignment below would overwrite the destination's colour, so it is saved first
      // and put back.
      const std::int16_t colour = d.ToolColor;
      d = s;
      d.ToolColor = colour;
      break;
    }
    case 9:
      d.Name = s.Name;
      break;
    case 10:
      d.ShankRadius = s.ShankRadius;
      break;
    case 11:
      d.TipRadius = s.TipRadius;
      break;
    case 12:
      d.FlankAngle = s.FlankAngle;
      break;
    case 13:
      d.BallRadius = s.BallRadius;
      break;
    case 14:
      d.PlungeDepth = s.PlungeDepth;
      break;
    case 15:
      d.FlyHeight = s.FlyHeight;
      break;
    case 16:
      d.FeedXY = s.FeedXY;
      break;
    case 17:
      d.PlungeFeed = s.PlungeFeed;
      break;
    case 18:
      d.SpindleSpeed = s.SpindleSpeed;
      break;
    case 19:
      d.ToolLife = s.ToolLife;
      break;
    case 20:
      d.ChangeStation = s.ChangeStation;
      break;
    case 21:
      if (page == 2 || page == 3) d.StepDepth = s.StepDepth;
      break;
    case 22:
      if (page == 2) d.ValueBrZ = s.ValueBrZ;
      if (page == 3) d.PlungeAngle = s.PlungeAngle;
      break;
    case 23:
      if (page == 2) d.ValueSof = s.ValueSof;
      break;
    default:
      break;
  }
}

namespace {

// The upper limit is cut to the table size, so wanted never sees an index that ToolFlags does not
// have. A current index outside the table copies nothing and gives 0.
template <typename Wanted>
int CopyWhere(ToolRecord* tools, int current, int highest, int selector, int page, Wanted wanted) {
  highest = std::min(highest, kToolCount - 1);
  if (current < 0 || current >= kToolCount) return 0;
  int written = 0;
  for (int n = 0; n <= highest; ++n) {
    if (n == current || !wanted(n)) continue;
    CopyToolField(tools[current], tools[n], selector, page);
    ++written;
  }
  return written;
}

}  // namespace

int CopyFieldToAllTools(ToolRecord* tools, int current, int highest, int selector, int page) {
  return CopyWhere(tools, current, highest, selector, page, [](int) { return true; });
}

int CopyFieldToListedTools(ToolRecord* tools, const ToolFlags& flags, int current, int highest,
                           int selector, int page) {
  return CopyWhere(tools, current, highest, selector, page,
                   [&](int n) { return flags[static_cast<std::size_t>(n)]; });
}

bool MarkToolNumbers(const std::string& text, ToolFlags& flags) {
  flags.fill(false);
  bool error = false;
  // Digits gather here until a separator shows the number is complete. In "7-11 15" the dash moves
  // 7 to rangeStart, and the 1 of 15, coming after a blank, makes finish mark 7..11.
  std::string number;
  // -1: no range start pending.
  int rangeStart = -1;
  char previous = 0;

  auto mark = [&](int n) {
    if (n >= 0 && n < kToolCount)
      flags[static_cast<std::size_t>(n)] = true;
    else
      error = true;
  };
  auto markRange = [&](int from, int to) {
    if (to < from) error = true;
    for (int n = from; n <= to; ++n) mark(n);
  };
  // The pending digits as a signed 16-bit number; nothing on overflow.
  auto value = [&]() -> std::optional<int> {
    // At most five digits keeps std::stoi within int; 99999 still converts and fails the next
    // test.
    if (number.size() > 5) return std::nullopt;
    const int v = std::stoi(number);
    if (v > 32767) return std::nullopt;
    return v;
  };
  auto finish = [&] {
    if (number.empty()) return;
    if (const auto v = value()) {
      if (rangeStart >= 0)
        markRange(rangeStart, *v);
      else
        mark(*v);
    } else {
      error = true;
    }
    rangeStart = -1;
    number.clear();
  };

  std::size_t i = text.find_first_not_of(' ');
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (previous != '-') previous = c;
      continue;
    }
    if (c == ',') {
      finish();
    } else if (c == '-') {
      if (!number.empty()) {
        if (const auto v = value()) {
          // In a chain such as "3-5-8" the second dash marks 3..5 first, then 5 starts the next
          // range.
          if (rangeStart >= 0) markRange(rangeStart, *v);
          rangeStart = *v;
        } else {
          error = true;
        }
        number.clear();
      }
    } else if (c >= '0' && c <= '9') {
      // A blank alone does not end a number, so "7 -11" is still a range; only a digit after the
      // blank does.
      if (previous == ' ') finish();
      number += c;
    } else {
      error = true;
    }
    previous = c;
  }
  finish();
  return !error;
}

}  // namespace pelo
