#include "dialogs/toolkit_stand_ins.h"

#include <cstdio>

#include "host/clock.h"

namespace pelo::dlgstandin {

bool CentisecondTimerElapsed(std::int16_t& last, int interval) {
  const auto h = static_cast<std::int16_t>((Clock().NowMs() / 10) % 100);
  int d = h - last;
  if (d < 0) d += 100;
  if (d < interval) return false;
  last = h;
  return true;
}

void Calculator(std::string& result) {
  result.clear();
}

void RealToStr(int width, int decimals, std::string& text, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  text = buffer;
}

}  // namespace pelo::dlgstandin
