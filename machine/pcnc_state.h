#pragma once
// The PC-NC driver's working record, behind MachineDriverContext from a
// job's begin to its end.
#include <cstdint>
#include <string>

namespace pelo {

struct PcNcContext {
  float LastX = 0, LastY = 0, LastZ = 0;  // position last sent, mm
  // 1 until the job's first feed move went out in absolute form.
  std::uint8_t AbsolutePending = 1;
  // 1 when the next relative move line must begin with "V9,".
  std::uint8_t PrefixPending = 1;
  // The controller's answer to "$Hzxy" at the begin, without its CR; the
  // driver does not use it.
  std::string HomeAnswer;
};

}  // namespace pelo
