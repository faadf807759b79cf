#pragma once
// The Kuhlmann driver's working record, made by the job's begin and dropped
// at its end or release.
#include <memory>

#include "machine/arc_point_buffer.h"

namespace pelo {

// LastX, LastY and LastZ of a job that has sent no move yet.
constexpr float kKuhlmannNoPosition = -10000.0f;

struct KuhlmannContext {
  float SpeedSent = 0.0f;    // m/min last sent with "V"
  float SpeedWanted = 1.0f;  // m/min of the next move
  float LastX = kKuhlmannNoPosition, LastY = kKuhlmannNoPosition, LastZ = kKuhlmannNoPosition;
  std::unique_ptr<ArcPointBuffer> Buffer;
};

}  // namespace pelo
