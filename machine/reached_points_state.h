#pragma once
// The points of the running job that went out over the serial line, each
// with the count of bytes written once its command was complete, and the
// point a run that did not end normally stored for the next start.
#include <cstdint>
#include <deque>

namespace pelo {

struct SentPoint {
  std::uint64_t endByte = 0;
  float x = 0, y = 0;
  bool operator==(const SentPoint&) const = default;
};

inline std::deque<SentPoint> SentPoints;

enum class ResumePointKind : std::uint8_t {
  None,       // the last run ended normally or sent nothing
  Confirmed,  // the controller answered after the point's bytes
  LeftPort,   // the point's bytes left the port; the protocol confirms nothing
  Start,      // nothing of the run is known to have arrived: where it began
};
struct ResumePoint {
  ResumePointKind kind = ResumePointKind::None;
  float x = 0, y = 0;
  std::uint16_t jobState = 0;  // what ended the run
  bool operator==(const ResumePoint&) const = default;
};
inline ResumePoint LastResumePoint;

}  // namespace pelo
