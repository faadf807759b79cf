#pragma once
// The point buffer of the text-command drivers (Kuhlmann, vhf): feed points
// of one height are collected and, where consecutive points lie on a circle
// within the arc tolerance, sent as one arc instead of many short lines.
// buffer[0] is always the position the machine was last sent to.
#include <cstdint>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// BufferZ of a buffer that holds no feed run.
constexpr float kArcBufferNoZ = -99999.0f;
constexpr std::uint16_t kArcBufferCapacity = 1000;

// How a run is tested against its circle. Kuhlmann refines the reference
// point up to twice and tests segment midpoints against the tolerance
// itself; vhf tests once and divides the midpoint deviation by the step
// factor of the circle's radius.
enum class ArcFitCheck : std::uint8_t { Refined, StepFactor };

// An arc from p0 through a reference point to the run's last point.
struct FittedArc {
  float Radius = 0.0f;  // mm, at most 9999.999
  float Start = 0.0f;   // angle of p0 around the centre, radians 0..2pi
  float Sweep = 0.0f;   // signed, radians; positive counter-clockwise
  float CentreX = 0.0f, CentreY = 0.0f;
  float Ccw = 0.0f;  // 1.0 counter-clockwise, else 0.0
};

// Where the buffer sends what it decided: a straight move (rapid for a
// record of type 11) and an arc that ends at `end`.
class ArcPointSink {
 public:
  virtual ~ArcPointSink() = default;
  virtual void line(const PathRecord& point, bool rapid) = 0;
  virtual void arc(const FittedArc& arc, const PathRecord& end) = 0;
};

struct ArcPointBuffer {
  float BufferZ = kArcBufferNoZ;
  float ChordPrev = 0.0f;  // chord p0..p(n-2) of the last fitting test
  FittedArc Arc;
  float ArcTolerance = 0.0f;  // mm; 0 or less: no arc fitting
  std::vector<PathRecord> Points;
  std::uint16_t PointCount = 0;
  std::uint8_t FitOk = 0;
  std::uint8_t FitResult = 0;
  PathRecord RefPoint{};
  ArcFitCheck Check = ArcFitCheck::Refined;
  // For the step-factor test: upper bounds of the deviations of p1..p(n-1)
  // and of their segment midpoints from the circle of the last full test,
  // for the run of BoundCount points that passed. A run grown by one point
  // then needs only its new point tested, as long as the bounds moved by the
  // circle's shift stay inside the tolerance. 0: no bounds.
  std::uint16_t BoundCount = 0;
  double BoundCentreX = 0.0, BoundCentreY = 0.0, BoundRadius = 0.0;
  double BoundPoints = 0.0, BoundMidpoints = 0.0;
};

// An empty buffer for a job.
void ArcBufferStart(ArcPointBuffer& buffer, float tolerance, ArcFitCheck check);
// Forgets the points the buffer holds (a stop: they must not go out), and
// whether the point added last has been written (with arc fitting it waits
// until it is the buffer's only point). A missing buffer holds nothing.
void ArcBufferDrop(ArcPointBuffer* buffer);
bool ArcBufferLastPointWritten(const ArcPointBuffer* buffer);

// Takes one record: type 11 a rapid, type 12 a feed point, anything else
// (an empty record) empties the buffer.
void ArcBufferAdd(ArcPointBuffer& buffer, const PathRecord& record, ArcPointSink& sink);
// Sends what the buffer holds; the buffer is empty afterwards.
void ArcBufferFlushPending(ArcPointBuffer& buffer, ArcPointSink& sink);

// The parts of the fitting, for the tests.
// The point where the perpendicular bisector of p0..p(n-1) crosses the run,
// or p(n div 2) when it crosses nowhere or p0 and p(n-1) coincide.
PathRecord ArcReferencePoint(const PathRecord* points, std::size_t n);
// The arc from a through b to c; collinear points give radius 9999.99 and
// no sweep.
FittedArc ArcThroughThreePoints(const PathRecord& a, const PathRecord& b, const PathRecord& c);
// Whether the first n buffered points lie on one arc within the tolerance.
bool ArcBufferFits(ArcPointBuffer& buffer, std::size_t n);

}  // namespace pelo
