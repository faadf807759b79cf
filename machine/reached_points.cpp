/*
 * Matches a queue of sent points against the byte counters of the serial layer. NoteSentPoint
 * fills the queue as commands are written; after a failed run LastReachedPoint or LastPointKept
 * looks up the newest point within the counter that applies, and TakeResumePoint keeps the answer.
 * The queue has to be emptied when SerialOpen restarts the counters, or old end counts would be
 * compared with new ones.
 */
#include "machine/reached_points.h"

#include <cstdio>

#include "machine/machine_dispatcher.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"

namespace pelo {
namespace {

// Beyond this many points the oldest are dropped: they are long confirmed
// or on the wire.
constexpr std::size_t kKeptPoints = 1 << 16;
// How long a failed run lets the port's queue drain before it counts what
// left.
constexpr int kDrainLimitMs = 1000;

std::uint64_t ReachedBytes(std::uint8_t type) {
  return MachineConfirmsTaken(type) ? SerialBytesConfirmed : SerialBytesOnWire();
}

bool LastPointUpTo(std::uint64_t reached, float& x, float& y) {
  // Searched from the newest, as end counts grow along the queue: with ends 10, 20 and 30 and 25
  // reached, the point ending at 20 is found.
  for (auto it = SentPoints.rbegin(); it != SentPoints.rend(); ++it) {
    if (it->endByte <= reached) {
      x = it->x;
      y = it->y;
      return true;
    }
  }
  return false;
}

}  // namespace

bool MachineConfirmsTaken(std::uint8_t type) {
  return type == kMachineLangMcg || type == kMachineKuhlmann;
}

void ForgetSentPoints() {
  SentPoints.clear();
}

void NoteSentPoint(std::uint8_t type, float x, float y) {
  if (!SerialPortOpen) return;
  SentPoints.push_back({SerialBytesWritten, x, y});
  // The points before the last one reached can go; they are never asked.
  if (MachineConfirmsTaken(type)) {
    // Looks at the second point, so that the newest confirmed one stays: with 20 confirmed, ends
    // 10, 20 and 30 become 20 and 30.
    while (SentPoints.size() > 1 && SentPoints[1].endByte <= SerialBytesConfirmed)
      SentPoints.pop_front();
  }
  if (SentPoints.size() > kKeptPoints) SentPoints.pop_front();
}

bool LastReachedPoint(std::uint8_t type, float& x, float& y) {
  if (!MachineConfirmsTaken(type)) SerialDrain(kDrainLimitMs);
  return LastPointUpTo(ReachedBytes(type), x, y);
}

bool LastPointKept(float& x, float& y) {
  while (!SentPoints.empty() && SentPoints.back().endByte > SerialBytesHanded)
    SentPoints.pop_back();
  return LastPointUpTo(SerialBytesHanded, x, y);
}

ResumePoint TakeResumePoint(std::uint8_t type, float startX, float startY) {
  // The lookup leaves x and y untouched when it finds nothing, so the start position then stands.
  ResumePoint p{ResumePointKind::Start, startX, startY, MachineJobState};
  if (LastReachedPoint(type, p.x, p.y))
    p.kind = MachineConfirmsTaken(type) ? ResumePointKind::Confirmed : ResumePointKind::LeftPort;
  LastResumePoint = p;
  return p;
}

std::vector<std::string> ResumePointLines(const ResumePoint& point) {
  if (point.kind == ResumePointKind::None) return {};
  char where[48];
  std::snprintf(where, sizeof where, "X %.3f Y %.3f", static_cast<double>(point.x),
                static_cast<double>(point.y));
  const char* how = point.kind == ResumePointKind::Confirmed  ? "von Maschine best\xE4tigt"
                    : point.kind == ResumePointKind::LeftPort ? "an Maschine gesendet"
                                                              : "Anfang des Laufs";
  return {"Zuletzt erreicht:", std::string(where).substr(0, 22), how};
}

}  // namespace pelo
