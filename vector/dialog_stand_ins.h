#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// The least form of the two dialog services that the contour commands call,
// until the dialog toolkit is built. Each stands for the routine of the same
// name outside this namespace.
namespace pelo::standin {

// Never sees an Esc: there is no key buffer to ask yet.
inline bool CheckEscAbort() {
  return false;
}

// The value in fixed-point notation with the given decimals, right-aligned
// to width when it is shorter, at most 20 characters.
inline void RealToStr(int width, int decimals, std::string& text, float value) {
  char buf[64];
  double v = value == 0.0f ? 0.0 : double(value);  // no "-0"
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  text = buf;
  if (text.size() > 20) text.resize(20);
}

}  // namespace pelo::standin
